// The world map and the pinch of the local test server: the town's teleporter on the
// world map, the world map's teleport buttons, and the main quest brought to the step
// that allows the HUD pinch once the welcome is answered or after a minute in the world.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

// The main quest's state that allows the pinch (step 10055).
inline constexpr int kPinchQuestState = 100550;
inline constexpr double kPinchAfterMs = 60000;

// The warehouse, forge and recycling buttons all lead to this town tile (the test server
// has none of those NPCs); the random stone to a random walkable field tile.
inline constexpr const char* kTeleportTown = "v001";
inline constexpr const char* kTeleportField = "v002";
inline constexpr int kTeleportTownX = 33, kTeleportTownY = 27;

std::unique_ptr<Feature> makeWorldMapScreenFeature();

}  // namespace devserver
