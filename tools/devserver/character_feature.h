// The own character on the local test server: attributes, experience, level, money and
// HP/MP per role, sent on enter-game and on the HP/MP refresh.
#pragma once

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeCharacterFeature();

}  // namespace devserver
