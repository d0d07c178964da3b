// The head box and the right-bottom corner on the local test server: default shortcuts
// until the role saves its own, two more buffs, the next-equipment preview, the pet
// summon and recall, the dark-hall boss list and a red packet.
#pragma once

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeCornerHudFeature();

}  // namespace devserver
