// Combat on the local test server: a status and a buff on the role, shortcuts kept
// between logins, relive, mount and the attack mode.
#pragma once

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeCombatFeature();

}  // namespace devserver
