/*
 * Points the item seams at lambdas that read this object's maps and sets, so a test changes an
 * answer by editing a field after install.
 */
#include "tests/support/fake_items.h"

namespace test {

void FakeItems::install() {
    auto& s = app::item_seams::seams();
    // The lambdas capture this, so the object must outlive its installation and stay at the same
    // address.
    s.getNetItem = [this](int pos) -> std::optional<app::item_seams::ItemView> {
        auto it = items.find(pos);
        return it == items.end() ? std::nullopt : std::optional(it->second);
    };
    s.getItemDefByID = [this](int typeId) -> std::optional<app::item_seams::ItemDefView> {
        auto it = defs.find(typeId);
        if (it != defs.end()) return it->second;
        // Only a miss is recorded, once per call, so repeated lookups leave duplicates.
        requestedDefs.push_back(typeId);
        return std::nullopt;
    };
    s.checkBetterAtPos = [this](int pos) { return betterPositions.count(pos) > 0; };
    s.checkBetterRecord = [this](int typeId, int) { return betterTypes.count(typeId) > 0; };
    s.BagUseItem = [this](int pos, int typeId, long long num) { used.emplace_back(pos, typeId, num); };
    s.mSortFlag = [this] { return sortFlag; };
    s.mVCoin = [this] { return vcoin; };
}

app::item_seams::ItemDefView FakeItems::def(const std::string& icon, int itemBg, int subType) {
    app::item_seams::ItemDefView d;
    d.mIconID = icon;
    d.mName = "物品" + icon;
    d.mItemBg = itemBg;
    d.SubType = subType;
    return d;
}

}  // namespace test
