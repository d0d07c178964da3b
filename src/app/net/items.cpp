// Item definitions, upgrade rows and plus descriptions: the client's one store of item
// knowledge. A definition a caller lacks is requested at the moment of the lookup.
#include "src/app/net/items.h"

#include <limits>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/net/item_hooks.h"
#include "src/app/net/net_client.h"

namespace app {

using namespace plat::msg;

ItemHooks& itemHooks() {
    static ItemHooks hooks;
    return hooks;
}

namespace {

#define APP_LETTER_S(name) "z"
#define APP_LETTER_I(name) "i"
#define APP_COUNT(name) +1
constexpr const char kItemDefLetters[] = APP_ITEM_DEF_FIELDS(APP_LETTER_S, APP_LETTER_I);
constexpr const char kPlusLetters[] = APP_ITEM_PLUS_FIELDS(APP_LETTER_I);
static_assert(0 APP_ITEM_DEF_FIELDS(APP_COUNT, APP_COUNT) == 88, "an item definition has 88 wire fields");
static_assert(0 APP_ITEM_PLUS_FIELDS(APP_COUNT) == 37, "a plus description has 37 wire fields");

// Smallest wire sizes: a definition with empty strings, 13 ints, 37 ints.
constexpr size_t kMinItemDefBytes = 3 * 2 + 85 * 4;
constexpr size_t kMinUpgradeBytes = 13 * 4;
constexpr size_t kMinPlusBytes = 37 * 4;

// A count that cannot fit in the bytes left (or is negative) marks the message short.
int readCount(ByteArray& msg, size_t minBytes) {
    int count = msg.readInt();
    if (count < 0 || static_cast<size_t>(count) > msg.remaining() / minBytes) msg.markShort();
    return msg.isShort() ? 0 : count;
}

// Fields: the 88 of the definition in wire order (APP_ITEM_DEF_FIELDS).
ItemDef readItemDef(ByteArray& msg) {
    plat::ValueList f = msg.getValues(kItemDefLetters);
    ItemDef d;
    if (msg.isShort()) return d;
    size_t k = 0;
#define APP_SET_S(name) d.name = f[k++].toString();
#define APP_SET_I(name) d.name = f[k++].asInt();
    APP_ITEM_DEF_FIELDS(APP_SET_S, APP_SET_I)
    return d;
}

// Fields: mItemPlusDef, mItemTypeID, then the 35 requirement and bonus values.
ItemPlusDesp readPlus(ByteArray& msg) {
    plat::ValueList f = msg.getValues(kPlusLetters);
    ItemPlusDesp p;
    if (msg.isShort()) return p;
    size_t k = 0;
#define APP_SET_PLUS(name) p.name = f[k++].asInt();
    APP_ITEM_PLUS_FIELDS(APP_SET_PLUS)
    return p;
}

// A new type beyond the cap is dropped; a known type is replaced with its plus lists.
// Answers whether the definition is in the store now.
bool storeDef(NetClientImpl& c, ItemDef def) {
    auto it = c.mItemDesp.find(def.mTypeID);
    if (it != c.mItemDesp.end()) {
        it->second = std::move(def);
        return true;
    }
    if (c.mItemDesp.size() >= ItemState::kMaxItemDefs) {
        plat::log::debug("net: item definition " + std::to_string(def.mTypeID) + " dropped, store full");
        return false;
    }
    c.mItemDesp.emplace(def.mTypeID, std::move(def));
    return true;
}

// Fields: int count, then count x UpgradeDesp (mJob, mEquipType, mLevel, mDC, mDCMax, mMC,
// mMCMax, mSC, mSCMax, mAC, mACMax, mMAC, mMACMax).
void on_cNotifyListUpgradeDesp(NetClientImpl& c, ByteArray& msg) {
    int count = readCount(msg, kMinUpgradeBytes);
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        plat::ValueList f = msg.getValues("iiiiiiiiiiiii");
        if (msg.isShort()) return;
        UpgradeDesp u;
        int* fields[] = {&u.mJob, &u.mEquipType, &u.mLevel, &u.mDC, &u.mDCMax, &u.mMC, &u.mMCMax,
                         &u.mSC, &u.mSCMax, &u.mAC, &u.mACMax, &u.mMAC, &u.mMACMax};
        for (size_t k = 0; k < 13; ++k) *fields[k] = f[k].asInt();
        long long key = upgradeKey(u.mJob, u.mEquipType, u.mLevel);
        if (!c.mUpgradeDesp.count(key) && c.mUpgradeDesp.size() >= ItemState::kMaxUpgradeRows) {
            plat::log::debug("net: upgrade row dropped, store full");
            continue;
        }
        c.mUpgradeDesp[key] = u;
    }
    if (!msg.isShort()) plat::log::debug("items: " + std::to_string(count) + " upgrade rows");
}

// Fields: int count, then count x ItemDef.
void on_cNotifyListItemDesp(NetClientImpl& c, ByteArray& msg) {
    int count = readCount(msg, kMinItemDefBytes);
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        ItemDef def = readItemDef(msg);
        if (!msg.isShort()) storeDef(c, std::move(def));
    }
    if (!msg.isShort()) plat::log::debug("items: " + std::to_string(count) + " definitions");
}

// Fields: one ItemDef.
void on_cNotifyItemDesp(NetClientImpl& c, ByteArray& msg) {
    ItemDef def = readItemDef(msg);
    if (msg.isShort()) return;
    int typeId = def.mTypeID;
    // A listener redraws and looks the type up again: announcing a dropped definition
    // would ask for it once more, for as long as the listener lives.
    if (!storeDef(c, std::move(def))) return;
    plat::log::debug("items: definition " + std::to_string(typeId));
    c.dispatchEvent(EVENT_NOTIFY_GETITEMDESP, {{"type_id", typeId}});
}

// Fields: int count, then count x ItemPlusDesp. A record for an uncached type asks for
// the definition and is dropped.
void on_cNotifyItemPlusDespGroup(NetClientImpl& c, ByteArray& msg) {
    plat::ValueList head = msg.getValues("i");
    int count = head.empty() ? 0 : head[0].asInt();
    if (count < 0 || static_cast<size_t>(count) > msg.remaining() / kMinPlusBytes) msg.markShort();
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        ItemPlusDesp plus = readPlus(msg);
        if (msg.isShort()) return;
        if (!c.getItemDefByID(plus.mItemTypeID)) continue;
        ItemDef& def = c.mItemDesp[plus.mItemTypeID];
        std::vector<ItemPlusDesp>& list = plus.mItemPlusDef > 40000 ? def.mPlusB : def.mPlusA;
        bool known = false;
        for (const auto& p : list) known = known || p == plus;
        if (known) continue;
        if (list.size() >= ItemState::kMaxPlusPerList) {
            plat::log::debug("net: plus description dropped, list full");
            continue;
        }
        list.push_back(plus);
    }
    if (!msg.isShort()) plat::log::debug("items: " + std::to_string(count) + " plus descriptions");
}

}  // namespace

long long upgradeKey(long long job, long long equipType, long long level) {
    return job * 10000 + equipType * 100 + level;
}

const MessageGroup& itemsGroup() {
    static const MessageGroup group{"items",
                                    {{cNotifyListUpgradeDesp, on_cNotifyListUpgradeDesp},
                                     {cNotifyListItemDesp, on_cNotifyListItemDesp},
                                     {cNotifyItemDesp, on_cNotifyItemDesp},
                                     {cNotifyItemPlusDespGroup, on_cNotifyItemPlusDespGroup}}};
    return group;
}

// ---- Requests and lookups ----

// Fields: int type id (-1 when asking by name), string name ("" when asking by id).
void NetClientImpl::GetItemDesp(int typeId, const std::string& itemName) {
    ByteArray ba = BuildBA(cReqGetItemDesp);
    ba.writeInt(typeId);
    ba.writeString(itemName);
    sendMsg(ba);
}

const ItemDef* NetClientImpl::getItemDefByID(int typeId) {
    auto it = mItemDesp.find(typeId);
    if (it != mItemDesp.end()) return &it->second;
    GetItemDesp(typeId, "");
    return nullptr;
}

const ItemDef* NetClientImpl::getItemDefByPos(int pos) {
    const NetItem* item = getNetItem(pos);
    return item ? getItemDefByID(item->mTypeID) : nullptr;
}

const ItemDef* NetClientImpl::getItemDefByName(const std::string& name) {
    for (const auto& [id, def] : mItemDesp)
        if (def.mName == name) return &def;
    GetItemDesp(-1, name);
    return nullptr;
}

int NetClientImpl::getItemPosByType(int typeId) {
    for (auto it = mItems.lower_bound(0); it != mItems.end() && it->first < Const::ITEM_BAG_SIZE; ++it)
        if (it->second.mTypeID == typeId) return it->first;
    return -999;
}

bool NetClientImpl::hasItem(const std::string& name) {
    const ItemDef* def = getItemDefByName(name);
    return def && getItemPosByType(def->mTypeID) != -999;
}

}  // namespace app
