// The reward hall's side of the local test server, per role and in memory: daily sign-in
// by calendar day with rows for so many sign-ins this month, a fifteen-day login counter
// with one reward a day, online time counted from entering the game with boxes at 1, 5,
// 15, 30 and 60 minutes, and the week's totals of bound diamonds. Roles of a scenario
// start with some of each done, so the pages show claimable rows, days and boxes. Gift
// codes are answered by the test login backend (its gift address).
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeAwardHallFeature();

}  // namespace devserver
