// The treasure side of the local test server, per role and in memory: the treasure hunt
// (keys, points, fourteen prizes, draws that fill the treasure depot, a server-wide record
// seeded with other roles' lines, five milestone boxes at 10 to 50 draws, and the depot's
// recycling through the recycle script's "lotteryhuishou"), the three exchange shops
// (rows, purchases with their balances, records, one recorded name holding markup), and
// the three lucky wheels (prizes, draws left, a random winning sector, exchanges for
// draws, a refused draw answered without a spin). A scenario's `lottery_depot` fills
// that many depot cells.
#pragma once

#include <memory>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeTreasureFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
