// The world map and the pinch of the local test server: the town's teleporter on the
// world map, and the main quest brought to the step that allows the HUD pinch once the
// welcome is answered or after a minute in the world.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

// The main quest's state that allows the pinch (step 10055).
inline constexpr int kPinchQuestState = 100550;
inline constexpr double kPinchAfterMs = 60000;

std::unique_ptr<Feature> makeWorldMapScreenFeature();

}  // namespace devserver
