// Auto-pick of drops: the pick step (equipment first, then the nearest by weighted
// tile steps), the range pick, the stand-on-item test and the pick under the feet.
#pragma once

#include <string_view>

namespace app {

// Weights of one tile step across and up or down.
inline constexpr long long kPickWeightX = 48, kPickWeightY = 32;
// Delays of the pick under the feet after a walk to an item and after an action (ms).
inline constexpr double kPickDelayAfterWalk = 400, kPickDelayAfterAction = 300;
// Maps without the range pick.
inline constexpr std::string_view kNoRangePickMaps[] = {
    "xinshou",  "huayuan1", "huayuan2", "huayuan3",  "huayuan4",  "huayuan5", "huayuan6",
    "huayuan7", "huayuan8", "huayuan9", "huayuan10", "huayuan11", "baipiao",
};

}  // namespace app
