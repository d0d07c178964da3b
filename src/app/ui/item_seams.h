// What the item cell, the item tips and the item dialogs read of the player's items,
// one seam per operation of the items layer of the network client. An uninstalled seam
// reads the network client; tests install fakes.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app::item_seams {

// The fields of an owned item that the cell and the tips read.
struct ItemView {
    int mTypeID = 0;
    int mLevel = 0;
    int mZLevel = 0;
    long long mNumber = 0;
    int mItemFlags = 0;
};

// The fields of an item definition that the cell and the tips read.
struct ItemDefView {
    std::string mIconID;  // checked before it becomes a path (see iconPath)
    std::string mName;
    int mEffectRes = 0;
    int mBagShow = 0;
    int mItemBg = 0;
    long long mPrice = 0;
    int SubType = 0;
    int mCanUse = 0;
    int mEquipLevel = 0;
    int mEquipType = 0;  // worn at Const::wornPosition(mEquipType)
};

struct Seams {
    std::function<std::optional<ItemView>(int pos)> getNetItem;
    // Requests a missing definition from the server and answers nothing meanwhile.
    std::function<std::optional<ItemDefView>(int typeId)> getItemDefByID;
    // Whether the item at the position (or the record) beats the worn one, levels unchecked.
    std::function<bool(int pos)> checkBetterAtPos;
    std::function<bool(int typeId, int level)> checkBetterRecord;
    std::function<void(int pos, int typeId, long long num)> BagUseItem;
    std::function<std::optional<int>()> mSortFlag;
    std::function<long long()> mVCoin;
};
Seams& seams();

std::optional<ItemView> getNetItem(int pos);
std::optional<ItemDefView> getItemDefByID(int typeId);
bool check_better_item(int pos);
bool check_better_item(int typeId, int level);
void BagUseItem(int pos, int typeId, long long num);
std::optional<int> mSortFlag();
long long mVCoin();

// Helpers on top of the seams, with the rules of the client's item helpers.
bool IsPosInBag(int pos);
bool IsPosInDepot(int pos);
bool canBatchUse(int typeId);
bool checkItemShowUse(int typeId);
std::optional<bool> IsEquipment(int typeId);

// "picicon/<id>.png" for an icon id of letters, digits, "_" and "-"; anything else is
// icon "10000000" (logged), so outside text never walks the file system.
std::string iconPath(const std::string& iconId);

}  // namespace app::item_seams
