#include "src/app/ui/item_seams.h"

#include <cctype>

#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"

namespace app::item_seams {

Seams& seams() {
    static Seams s;
    return s;
}

std::optional<ItemView> getNetItem(int pos) {
    return seams().getNetItem ? seams().getNetItem(pos) : std::nullopt;
}

std::optional<ItemDefView> getItemDefByID(int typeId) {
    return seams().getItemDefByID ? seams().getItemDefByID(typeId) : std::nullopt;
}

bool check_better_item(int pos) { return seams().checkBetterAtPos && seams().checkBetterAtPos(pos); }

bool check_better_item(int typeId, int level) {
    return seams().checkBetterRecord && seams().checkBetterRecord(typeId, level);
}

void BagUseItem(int pos, int typeId, long long num) {
    if (seams().BagUseItem) seams().BagUseItem(pos, typeId, num);
    else plat::log::debug("items: no bag to use item " + std::to_string(typeId) + " from");
}

std::optional<int> mSortFlag() { return seams().mSortFlag ? seams().mSortFlag() : std::nullopt; }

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

std::optional<bool> IsEquipment(int typeId) {
    auto def = getItemDefByID(typeId);
    if (!def) return std::nullopt;
    return def->SubType == Const::ITEM_TYPE_EQUIP;
}

std::string iconPath(const std::string& iconId) {
    bool ok = !iconId.empty() && iconId.size() <= 64;
    for (unsigned char c : iconId) ok = ok && (std::isalnum(c) || c == '_' || c == '-');
    if (!ok) {
        plat::log::info("items: icon id \"" + iconId.substr(0, 64) + "\" refused");
        return "picicon/10000000.png";
    }
    return "picicon/" + iconId + ".png";
}

}  // namespace app::item_seams
