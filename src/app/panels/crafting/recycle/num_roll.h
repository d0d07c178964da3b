// The digit roll shared by the recycling screen and the level-up popup: a row of ten digit
// cells ("num1", the ones digit at the right, to "num10") settles an amount one cell at a
// time, from the ones digit leftwards, ten ticks per digit.
#pragma once

#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::numroll {

inline constexpr int kCells = 10;
inline constexpr int kTicksPerDigit = 10;
inline constexpr float kTickSeconds = 0.015f;
inline constexpr long long kMaxAmount = 9999999999LL;  // ten digits; more shows ten nines
// The action tag of a running roll on its row.
inline constexpr int kRollTag = 0x6e52;

// A whole amount from outside: a number above 0 (fractions dropped), capped at ten
// digits; nothing for anything else.
std::optional<long long> amountOf(const plat::Value& v);
int digitCount(long long amount);

struct Row {
    std::string prefix;      // digit images prefix0 .. prefix9
    float fullX = 0;         // the row's x with all ten cells shown
    float stepPerHidden = 0; // how far the row moves right for each hidden cell
};

// Shows cells 1..n of the amount's n digits, hides the others, places the row and, when
// `resetImages`, shows prefix0 in every cell. Returns n.
int prepare(plat::Widget& numBox, const Row& row, long long amount, bool resetImages);
// Starts the roll after `delay` seconds; the roll is an action of `numBox`, so it ends
// with the row (or when the row is prepared again).
void start(plat::Widget& numBox, const std::string& prefix, long long amount, float delay = 0);

}  // namespace app::numroll
