// Skills on the local test server: each job's skills with their descriptions, cooldowns
// enforced per role, the warrior's switch skills toggled and charge skills armed.
#pragma once

#include <functional>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeSkillsFeature();
// With the server's clock in milliseconds given (tests step their own).
std::unique_ptr<Feature> makeSkillsFeatureWithClock(std::function<double()> nowMs);

}  // namespace devserver
