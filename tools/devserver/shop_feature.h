// The shop and recharge side of the local test server, per role and in memory: the four
// balances (a money message after each change), the shop's goods by tab and purchases,
// the recharge prompt and its list, the first and daily recharge gifts, the three
// investment plans, the sponsor levels with perks, gifts and progress, the diamond
// recycling slots, and the day's activity schedule with its details.
#pragma once

#include <memory>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeShopFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
