// The item records the server sends (definitions, upgrade rows, plus descriptions, the
// own items, another player's worn items, shop entries) and the state of the items, bag
// and shop message groups. Field names and orders are the wire's.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/value.h"

namespace app {

// Every ItemDef field in wire order: S for a string, I for an int.
#define APP_ITEM_DEF_FIELDS(S, I)                                                                      \
    S(mName) S(mDesp) I(mTypeID) I(mIconID) I(mPrice) I(mWeight) I(mLastTime) I(mDurationMax)         \
    I(mNeedType) I(mNeedParam) I(mNeedReinLv) I(mColor) I(mNotips) I(mResMale) I(mResFeMale) I(mAC)   \
    I(mACMax) I(mMAC) I(mMACMax) I(mDC) I(mDCMax) I(mMC) I(mMCMax) I(mSC) I(mSCMax) I(mLuck)          \
    I(mCurse) I(mAccuracy) I(mDodge) I(mAntiMagic) I(mAntiPoison) I(mHpRecover) I(mMpRecover)        \
    I(mPoisonRecover) I(SubType) I(HPChange) I(MPChange) I(ZipType) I(ZipNumber) I(mMabiProb)        \
    I(mMabiDura) I(mDixiaoPres) I(mFuyuanCd) I(mFuyuanPres) I(mMaxHp) I(mMaxMp) I(mMaxHpPres)        \
    I(mMaxMpPres) I(mNeedZsLevel) I(mEquipLevel) I(mEquipComp) I(mEquipGroup) I(mEquipContribute)    \
    I(mShowDest) I(mAddPower) I(mJob) I(mGender) I(mBaoji) I(mDrop_luck) I(mStackMax) I(mEquipType)  \
    I(mXishouProb) I(mXishouPres) I(mFantanProb) I(mFantanPres) I(mBaojiProb) I(mBaojiPres)          \
    I(mXixueProb) I(mXixuePres) I(mRandAC) I(mRandMAC) I(mRandDC) I(mRandMC) I(mRandSC) I(mItemBg)   \
    I(mRecycleExp) I(mRecycleXuefu) I(mCanUse) I(mCanDestroy) I(mCanDepot) I(mCanPush) I(mBagShow)   \
    I(mTimesLimit) S(mSource) I(mEffectRes) I(mDamIncrement) I(mQieGePres) I(mQieGeProb)

#define APP_ITEM_PLUS_FIELDS(I)                                                                        \
    I(mItemPlusDef) I(mItemTypeID) I(mNeedType) I(mNeedParam1) I(mNeedParam2) I(mNeedParam3)          \
    I(mNeedParam4) I(mNeedParam5) I(mAC) I(mACMax) I(mMAC) I(mMACMax) I(mDC) I(mDCMax) I(mMC)         \
    I(mMCMax) I(mSC) I(mSCMax) I(mLuck) I(mCurse) I(mAccuracy) I(mDodge) I(mAntiMagic) I(mAntiPosion) \
    I(mHpRecover) I(mMpRecover) I(mPosionRecover) I(mMabiProb) I(mMabiDura) I(mDixiaoPres)           \
    I(mFuyuanCd) I(mFuyuanPres) I(mMaxHP) I(mMaxMP) I(mMaxHPPres) I(mMaxMPPres) I(mHalfBaoji)

#define APP_FIELD_STRING(name) std::string name;
#define APP_FIELD_INT(name) int name = 0;

// A plus description, hung on the definition of its item type.
struct ItemPlusDesp {
    APP_ITEM_PLUS_FIELDS(APP_FIELD_INT)
    bool operator==(const ItemPlusDesp&) const = default;
};

// An item definition: 88 wire fields, then the plus descriptions the client attaches.
struct ItemDef {
    APP_ITEM_DEF_FIELDS(APP_FIELD_STRING, APP_FIELD_INT)
    std::vector<ItemPlusDesp> mPlusA;  // mItemPlusDef at most 40000
    std::vector<ItemPlusDesp> mPlusB;  // mItemPlusDef above 40000
};

// The enhancement bonus of a strengthened piece, by job, equipment type and level.
struct UpgradeDesp {
    int mJob = 0, mEquipType = 0, mLevel = 0;
    int mDC = 0, mDCMax = 0, mMC = 0, mMCMax = 0, mSC = 0, mSCMax = 0, mAC = 0, mACMax = 0, mMAC = 0,
        mMACMax = 0;
};

// Key of mUpgradeDesp; wide enough that no outside numbers overflow it.
long long upgradeKey(long long job, long long equipType, long long level);

// One of the player's own items; the wire's show flag (field 21) is not kept.
struct NetItem {
    int position = 0;
    int mTypeID = 0;
    int mDuraMax = 0, mDuration = 0, mItemFlags = 0, mLevel = 0, mNumber = 0;
    int mAddAC = 0, mAddMAC = 0, mAddDC = 0, mAddMC = 0, mAddSC = 0;
    int mUpdAC = 0, mUpdMAC = 0, mUpdDC = 0, mUpdMC = 0, mUpdSC = 0;
    int mUpdMaxCount = 0, mUpdFailedCount = 0, mLuck = 0;
    int mProtect = 0, mSellPriceType = 0, mSellPrice = 0, mAddHp = 0, mAddMp = 0;
    int mCreateTime = 0, mLastTime = 0, mZLevel = 0, mLock = 0;
};

// Another player's worn item (its wire order differs from NetItem's: mZLevel before
// mNumber, and fewer fields).
struct InfoItem {
    int mPosition = 0, mTypeID = 0, mDuraMax = 0, mDuration = 0, mItemFlags = 0, mLevel = 0, mZLevel = 0,
        mNumber = 0;
    int mAddAC = 0, mAddMAC = 0, mAddDC = 0, mAddMC = 0, mAddSC = 0;
    int mUpdAC = 0, mUpdMAC = 0, mUpdDC = 0, mUpdMC = 0, mUpdSC = 0;
    int mLuck = 0, mProtect = 0, mAddHp = 0, mAddMp = 0;
    int mCreateTime = 0;
};

// One entry of an NPC shop page; `pos` above 1000 marks a best seller.
struct ShopItemInfo {
    int pos = 0, good_id = 0, type_id = 0, number = 0, price_type = 0, price = 0, oldprice = 0, good_tag = 0;
};

// The shop page last received.
struct ShopNpc {
    int srcid = 0;
    std::string msg;
    int page = 0;
    int num = 0;
};

// The daily use limit of one item type (filled by the server's pushes).
struct ItemDailyLimit {
    int id = 0, leftTimes = 0, totalTimes = 0;
};

// The worn positions a better candidate would go to (the second for pair slots).
struct WornSlots {
    std::optional<int> first, second;
};

// Items, the bag, the depot and the shops. Everything here is recreated by init.
struct ItemState {
    // Caps of the keyed stores: a server cannot grow them without bound. A new key
    // beyond the cap is dropped with a debug line; an existing key is still replaced.
    static constexpr size_t kMaxItemDefs = 20000;
    static constexpr size_t kMaxUpgradeRows = 8192;
    static constexpr size_t kMaxPlusPerList = 64;
    // mOthersItems: at most this many positions of the inspected player.
    static constexpr size_t kMaxOthersItems = 512;
    // Shop pages longer than this are dropped.
    static constexpr size_t kMaxShopEntries = 500;

    std::unordered_map<int, ItemDef> mItemDesp;        // type id -> definition
    std::unordered_map<long long, UpgradeDesp> mUpgradeDesp;  // job*10000 + type*100 + level
    // Position -> item. Only the known stores' positions are kept (worn, bag, depot,
    // lottery depot, the further store, fashion depot), which bounds it to about 2000.
    std::map<int, NetItem> mItems;
    // Sub-views that no message fills; an item change removes a gem entry at its position.
    std::map<int, NetItem> mEquipItems;
    std::map<int, NetItem> mGemItems;
    int mBagSlotAdd = 0, mDepotSlotAdd = 0, mBagMaxSlot = 0;
    int mUseItemSendTag = 0;
    std::map<int, InfoItem> mOthersItems;
    int mVcoinShopNpcID = -1;
    ShopNpc mShopNpc;
    std::vector<ShopItemInfo> mShopItemInfo;
    int m_BestSellerNum = 0;
    std::vector<ShopItemInfo> mVcoinShopItem;
    std::map<int, ItemDailyLimit> itemDailyUseLimit;
    std::optional<int> mSortFlag;  // the last sort request until the panel refresh
    bool mIsBagShowRedDot = false;
};

}  // namespace app
