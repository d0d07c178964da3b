// The castle screens on the local test server: the castle siege with its lord (a
// scenario role that leads the castle guild), the worship of the lord with its stages and
// daily award, and the merit screen with its boxes, tasks, big-box lines and the daily
// clear of the log; each answered from a small state per role.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeKingCityFeature();

}  // namespace devserver
