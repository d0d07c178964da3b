// The item shortcut bar beside the skill wheel: four item buttons that use one item of
// their slot's type with a radial cooldown, the hang-up toggle and its state image, the
// nearby-player picker, the drawer toggle and the fire-sword buff countdown.
#pragma once

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::UIPropModel {

inline constexpr int kButtons = 4;
inline constexpr float kMarkScale = 0.8f;
inline constexpr float kCoolExtra = 0.5f;
inline constexpr float kDrawerOpenX = -15, kDrawerClosedX = 285;
inline constexpr float kDrawerCloseSeconds = 5;
inline constexpr float kPlayerRowWidth = 160, kPlayerRowHeight = 33;

// Builds the bar inside the host widget; nothing without one.
void init(const plat::WidgetPtr& propModel);
// Called every tenth frame; the bar has nothing to poll.
void update();
// Cooldown seconds of an item definition's mDC: kept when strictly between 0 and 8, else 1.
double coolSecondsOf(double mDC);
// Refreshes the four buttons from the item slots and the bag.
void updatePropIcon();
bool isCooling(int button);
bool isDrawerOpen();
// The fire-sword buff countdown of a buff id (EVENT_SHOW_LIEHUO).
void showLiehuoTime(const plat::Value& event);

}  // namespace app::UIPropModel
