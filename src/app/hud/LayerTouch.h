// The gesture layer over the whole game scene: a two-finger pinch switches the HUD
// between its complete and simplified modes once the main quest is far enough, and the
// end of every touch tells the HUD the screen was touched. It takes no touch away.
#pragma once

#include <string>

#include "platform/core/node.h"

namespace app::LayerTouch {

inline constexpr float kGestureThreshold = 50;  // px of change in the horizontal spacing
inline constexpr int kMainQuest = 1000;
inline constexpr int kGestureStep = 10055;      // the main quest's first step allowing it

plat::NodePtr init();

// The gesture waiting for the last finger to lift: "", "slideIn" or "slideOut".
std::string pendingGesture();
size_t trackedFingers();

}  // namespace app::LayerTouch
