// The inheritance prompt: when a piece without a strengthen level is put on over a worn
// piece that has one, it offers to move the level across for the row's cost. Either
// answer ends with the new piece worn: "是" once the server has moved the level, "否" at
// once. One hidden dialog per game scene, at z-order 51, above the screens.
#pragma once

#include <optional>

#include "platform/core/node.h"

namespace app::UIQuickSuccession {

inline constexpr int kZOrder = 51;

// The cost of moving a level; levels 1 to 20 have a row.
struct ShiftRow {
    double needMoney = 0, needVcion = 0;
};
std::optional<ShiftRow> shiftRow(double level);

// The figures the confirm button carries; level 0 while nothing is offered, and again
// after an offer check that got past the ring rule without offering.
struct Offer {
    int level = 0;
    int oldPos = 0, oldTypeid = 0, newPos = 0, newTypeid = 0;
};

// Builds the dialog for a game scene (nothing without one) and puts the offer check
// behind item use.
void init(const plat::NodePtr& scene);
// True when the dialog is offered for the bag piece at `newPos`: the caller then sends no
// use request.
bool useCheckJiCheng(int newPos);
// The worn slot a new piece of type 5 or 6 (bracelets, rings) replaces.
int twoSlotTarget(int equipType);

void pressConfirm();
void pressCancel();

// For tests: the offer on the confirm button and the pending pair.
const Offer& offer();
bool pending();
plat::NodePtr dialog();

}  // namespace app::UIQuickSuccession
