// The fashion depot's scan that the character screen's wardrobe and the boss-look
// wardrobe share: the looks held for one worn position, in ascending depot position.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "src/app/net/item_records.h"

namespace app::avatar {

struct DepotLook {
    int position = 0;
    int typeId = 0;
    const ItemDef* def = nullptr;
};
using DefLookup = std::function<const ItemDef*(int typeId)>;

// Items at the depot's positions 5000 to 5099 whose definition (by `lookup`; absent
// leaves the item out) is worn at `wornPos` (equip type × −2). Walks the depot's range of
// the cache only, so the cost follows the depot, not the whole cache.
std::vector<DepotLook> depotLooks(const std::map<int, NetItem>& items, int wornPos, const DefLookup& lookup);

}  // namespace app::avatar
