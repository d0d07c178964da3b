// Puts on pending better equipment by itself: entries of the notification store's
// "tip_equip" list that the player has left alone for ten seconds are worn, and all of
// them at once when the equipment screen closes. The right-bottom part calls init once
// with its root and update from its own update (every tenth frame).
#pragma once

#include "platform/core/node.h"

namespace app::UIBottomTipManager {

inline constexpr const char kPendingKey[] = "tip_equip";
inline constexpr int kWaitSeconds = 10;
inline constexpr int kCallsPerPass = 10;

void init(const plat::NodePtr& root);
void update();

}  // namespace app::UIBottomTipManager
