// The map requests of the local test server that the world leaves (turning, direct
// flights) and the town's mini-map NPC.
#pragma once

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeWorldMapFeature();

}  // namespace devserver
