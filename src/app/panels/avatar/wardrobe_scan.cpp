/*
 * Reads one stretch of the ordered item map and keeps the entries whose definition fits the worn
 * position; map order becomes result order.
 */
#include "src/app/panels/avatar/wardrobe_scan.h"

#include "src/app/const.h"

namespace app::avatar {

std::vector<DepotLook> depotLooks(const std::map<int, NetItem>& items, int wornPos, const DefLookup& lookup) {
    std::vector<DepotLook> out;
    const int first = Const::ITEM_FASHIONDEPOT_BEGIN, end = first + Const::ITEM_FASHIONSIZEE;
    for (auto it = items.lower_bound(first); it != items.end() && it->first < end; ++it) {
        const ItemDef* def = lookup ? lookup(it->second.mTypeID) : nullptr;
        // Equip type 3 matches wornPos -6, for example.
        if (def && def->mEquipType * -2 == wornPos) out.push_back({it->first, it->second.mTypeID, def});
    }
    return out;
}

}  // namespace app::avatar
