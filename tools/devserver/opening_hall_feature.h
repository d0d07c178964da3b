// The server-opening activity hall's side of the local test server, per role and in
// memory: the ten tabs and their red dots, four offer packs bought once each, four boss
// groups, consecutive and cumulative recharge rows whose claims move them to claimed,
// four races with rank rows, milestone stock and claims, their five leading names, and a
// seven-day recharge ranking.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeOpeningHallFeature();

}  // namespace devserver
