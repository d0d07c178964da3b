// The celebration, server-merge and festival halls on the local test server, per role and
// in memory: their tab lists (the merge hall with its title and red dots, the festival's
// ten tabs and dots), every page's data with countdowns (one at 0, one over a day),
// claims that move the rows' states, five flash-sale goods (one sold out, two money
// kinds), seven return rows about the threshold, two siege days, the mystery shop's eight
// offers with a refresh two minutes ahead and the paid refresh, the cumulative recharge
// and spending rows about their thresholds. The festival's wheel page is the treasure
// feature's "福利转盘" (same script and reply type). A scenario's `smsd_past` puts the
// mystery shop's refresh moment in the past and never moves it.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeCelebrationFeature();

}  // namespace devserver
