// The map's side data on the local test server (options, exits, the map graph, mini-map
// NPCs, monster generators), a collectable object, and the monster search.
#pragma once

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeWorldMapFeature();

}  // namespace devserver
