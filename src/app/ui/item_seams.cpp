/*
 * Serves item reads and actions for the UI by trying a replaceable function in one shared Seams
 * object first, then the global NetClient, with a neutral answer when that pointer is null.
 * canBatchUse and IsEquipment go through getItemDefByID, so installing that one seam steers them
 * too. iconPath stands apart and turns the icon id text of a definition into an image path.
 */
#include "src/app/ui/item_seams.h"

#include <cctype>

#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"

namespace app::item_seams {

// The object is built on the first call and shared by all callers, so an installed function stays
// in force until it is replaced or emptied.
Seams& seams() {
    static Seams s;
    return s;
}

// Without an installed seam (tests install fakes) each operation reads the network
// client's items.
std::optional<ItemView> getNetItem(int pos) {
    if (seams().getNetItem) return seams().getNetItem(pos);
    const NetItem* item = NetClient ? NetClient->getNetItem(pos) : nullptr;
    if (!item) return std::nullopt;
    // The values follow the declaration order of ItemView; neighbouring int fields swapped here
    // would still compile.
    return ItemView{item->mTypeID, item->mLevel, item->mZLevel, item->mNumber, item->mItemFlags};
}

std::optional<ItemDefView> getItemDefByID(int typeId) {
    if (seams().getItemDefByID) return seams().getItemDefByID(typeId);
    const ItemDef* def = NetClient ? NetClient->getItemDefByID(typeId) : nullptr;
    if (!def) return std::nullopt;
    ItemDefView v;
    v.mIconID = std::to_string(def->mIconID);
    v.mName = def->mName;
    v.mEffectRes = def->mEffectRes;
    v.mBagShow = def->mBagShow;
    v.mItemBg = def->mItemBg;
    v.mPrice = def->mPrice;
    v.SubType = def->SubType;
    v.mCanUse = def->mCanUse;
    v.mEquipLevel = def->mEquipLevel;
    v.mEquipType = def->mEquipType;
    return v;
}

bool check_better_item(int pos) {
    if (seams().checkBetterAtPos) return seams().checkBetterAtPos(pos);
    return NetClient && NetClient->check_better_item(pos).has_value();
}

bool check_better_item(int typeId, int level) {
    if (seams().checkBetterRecord) return seams().checkBetterRecord(typeId, level);
    if (!NetClient) return false;
    // Only type and level are filled in; the other fields keep what NetItem starts with.
    NetItem record;
    record.mTypeID = typeId;
    record.mLevel = level;
    return NetClient->check_better_item(record).has_value();
}

void BagUseItem(int pos, int typeId, long long num) {
    if (seams().BagUseItem) return seams().BagUseItem(pos, typeId, num);
    if (!NetClient) return plat::log::debug("items: no bag to use item " + std::to_string(typeId) + " from");
    NetClient->BagUseItem(pos, typeId, plat::Value(static_cast<double>(num)).asInt());
}

std::optional<int> mSortFlag() {
    if (seams().mSortFlag) return seams().mSortFlag();
    return NetClient ? NetClient->mSortFlag : std::nullopt;
}

long long mVCoin() {
    if (seams().mVCoin) return seams().mVCoin();
    return NetClient ? NetClient->mCharacter.mVCoin : 0;
}

bool IsPosInBag(int pos) { return pos >= Const::ITEM_BAG_BEGIN && pos < Const::ITEM_BAG_MAX; }

bool IsPosInDepot(int pos) { return pos >= Const::ITEM_DEPOT_BEGIN && pos < Const::ITEM_DEPOT_END; }

bool canBatchUse(int typeId) {
    auto def = getItemDefByID(typeId);
    return def && def->mCanUse == 2;
}

// No bag item shows the use pulse yet; the rule has one place to change.
bool checkItemShowUse(int) { return false; }

// Nothing means the definition is not available, which differs from false. Callers must look at
// the value inside, since a known item that is not equipment still gives a filled optional.
std::optional<bool> IsEquipment(int typeId) {
    auto def = getItemDefByID(typeId);
    if (!def) return std::nullopt;
    return def->SubType == Const::ITEM_TYPE_EQUIP;
}

std::string iconPath(const std::string& iconId) {
    bool ok = !iconId.empty() && iconId.size() <= 64;
    // The unsigned char matters: std::isalnum is undefined for negative values, which bytes above
    // 127 can be as plain char. An id such as "a/b" fails on the slash.
    for (unsigned char c : iconId) ok = ok && (std::isalnum(c) || c == '_' || c == '-');
    if (!ok) {
        plat::log::info("items: icon id \"" + iconId.substr(0, 64) + "\" refused");
        return "picicon/10000000.png";
    }
    return "picicon/" + iconId + ".png";
}

}  // namespace app::item_seams
