/*
 * Decides which bag equipment can be recycled by filtering the network client's items by position,
 * type definition, tab and tick boxes. bagCandidates is the common base: oneKeySelection starts
 * from it and adds the box and better-item tests. Chosen items are kept as position and type
 * pairs, and heldItem compares them with the live bag, so holdsUpgraded and sendable leave out
 * entries whose item has gone or been replaced.
 */
#include "src/app/panels/crafting/recycle/recycle_rules.h"

#include <algorithm>

#include "src/app/const.h"
#include "src/app/net/net_client.h"

namespace app::recycle {

namespace {

const ItemDef* defOf(const NetItem& item) { return NetClient ? NetClient->getItemDefByID(item.mTypeID) : nullptr; }

bool tabTakes(int tab, const ItemDef& def) {
    // The two branches split at equip type 11, so a definition belongs to one side; a tab value
    // other than kTabSecondary takes the lower side.
    return tab == kTabSecondary ? def.mEquipType >= kSecondaryEquipType : def.mEquipType < kSecondaryEquipType;
}

bool better(int pos, bool skipLevel) { return NetClient && NetClient->check_better_item(pos, skipLevel).has_value(); }

}  // namespace

int bagEnd() {
    const int add = NetClient ? NetClient->mBagSlotAdd : 0;
    // The server's extra slots are clamped so that a negative count adds nothing and a large one
    // stops at ITEM_DEPOT_BEGIN.
    return Const::ITEM_BAG_SIZE + std::clamp(add, 0, Const::ITEM_DEPOT_BEGIN - Const::ITEM_BAG_SIZE);
}

bool isInBag(int pos) { return pos >= 0 && pos < bagEnd(); }

const NetItem* heldItem(const Entry& e) {
    const NetItem* item = NetClient ? NetClient->getNetItem(e.pos) : nullptr;
    return item && item->mTypeID == e.typeId ? item : nullptr;
}

bool contains(const List& list, const Entry& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

std::vector<int> bagCandidates(int tab, const List& list) {
    std::vector<int> out;
    if (!NetClient) return out;
    const int end = bagEnd();
    // The walk starts at position 0, which leaves out items stored under negative positions, and
    // the map's key order makes the result ascending.
    for (auto it = NetClient->mItems.lower_bound(0); it != NetClient->mItems.end() && it->first < end; ++it) {
        const NetItem& item = it->second;
        const ItemDef* def = defOf(item);
        // A chosen position whose item changed offers the new item again.
        if (!def || contains(list, {it->first, item.mTypeID})) continue;
        if (item.mLevel >= kMaxLevel || def->mNeedZsLevel >= kMaxRebirthNeed) continue;
        if (def->mEquipGroup < kFirstGroup || def->mEquipGroup > kLastGroup) continue;
        if (tabTakes(tab, *def)) out.push_back(it->first);
    }
    return out;
}

int listCells(size_t n) {
    const size_t shown = std::max<size_t>(n, kMinCells);
    // Rounds up to whole rows: 5 entries are raised to 20 cells, and 21 give (21 + 3) / 4 * 4 =
    // 24.
    return int((shown + kPerRow - 1) / kPerRow * kPerRow);
}

bool boxesAllow(const NetItem& item, const ItemDef& def, Boxes boxes, int playerJob) {
    if (!boxes.qiangHua && item.mLevel >= 1) return false;
    return boxes.job || def.mJob != playerJob;
}

List oneKeySelection(int tab, Boxes boxes, int playerJob) {
    List out;
    // An empty list is passed so that earlier choices are offered again; the result is a complete
    // new selection. Without a client there are no candidates, so the loop body can use NetClient
    // directly.
    for (int pos : bagCandidates(tab, {})) {
        const NetItem* item = NetClient->getNetItem(pos);
        const ItemDef* def = item ? defOf(*item) : nullptr;
        if (!def) continue;
        if (!boxes.qiangHua && item->mLevel >= 1) continue;
        if (!boxes.job && def->mJob == playerJob) continue;
        // With both boxes unticked an item the player cannot wear yet is not "better".
        const bool skipLevel = boxes.qiangHua || boxes.job;
        if (better(pos, skipLevel)) continue;
        out.push_back({pos, item->mTypeID});
    }
    return out;
}

void dropRefused(List& list, Boxes boxes, int playerJob) {
    // Going backwards keeps the indexes still to be visited valid after an erase.
    for (size_t i = list.size(); i-- > 0;) {
        const NetItem* item = NetClient ? NetClient->getNetItem(list[i].pos) : nullptr;
        if (!item) continue;  // a gone item stays until the list is emptied
        const ItemDef* def = defOf(*item);
        const bool refused = (!boxes.qiangHua && item->mLevel > 0) || (!boxes.job && def && def->mJob == playerJob);
        if (refused) list.erase(list.begin() + long(i));
    }
}

bool holdsUpgraded(const List& list) {
    return std::any_of(list.begin(), list.end(), [](const Entry& e) {
        const NetItem* item = heldItem(e);
        return item && (item->mLevel > 0 || item->mZLevel > 0);
    });
}

std::vector<int> sendable(const List& list) {
    std::vector<int> out;
    for (const Entry& e : list)
        if (heldItem(e)) out.push_back(e.pos);
    return out;
}

}  // namespace app::recycle
