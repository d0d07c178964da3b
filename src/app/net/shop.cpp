// NPC shops and the better-item check that decides whether a got item deserves the
// wear prompt.
#include "src/app/net/shop.h"

#include <string>

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/world_constants.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/net/item_hooks.h"
#include "src/app/net/net_client.h"

namespace app {

using namespace plat::msg;

namespace {

constexpr size_t kShopEntryBytes = 8 * 4;
constexpr int kBestSellerFrom = 1000;

// Fields: int NPC id.
void on_cResVcoinShopList(NetClientImpl& c, ByteArray& msg) {
    int id = msg.readInt();
    if (msg.isShort()) return;
    c.mVcoinShopNpcID = id;
    plat::log::debug("shop: diamond shop NPC " + std::to_string(id));
}

// Fields: int NPC id, string shop text, int page, int count, then count x ShopItemInfo
// (pos, good_id, type_id, number, price_type, price, oldprice, good_tag).
void on_cResNPCShop(NetClientImpl& c, ByteArray& msg) {
    int srcid = msg.readInt();
    std::string text = msg.readString();
    int page = msg.readInt();
    int count = msg.readInt();
    if (count < 0 || static_cast<size_t>(count) > msg.remaining() / kShopEntryBytes) msg.markShort();
    if (msg.isShort()) return;
    if (static_cast<size_t>(count) > ItemState::kMaxShopEntries) {
        plat::log::debug("net: shop page of " + std::to_string(count) + " entries dropped");
        msg.markShort();
        return;
    }
    std::vector<ShopItemInfo> entries;
    for (int i = 0; i < count; ++i) {
        plat::ValueList f = msg.getValues("iiiiiiii");
        if (msg.isShort()) return;
        entries.push_back({f[0].asInt(), f[1].asInt(), f[2].asInt(), f[3].asInt(), f[4].asInt(), f[5].asInt(),
                           f[6].asInt(), f[7].asInt()});
    }
    c.mShopNpc = ShopNpc{srcid, text, page, count};
    c.m_BestSellerNum = 0;
    for (const auto& e : entries) c.m_BestSellerNum += e.pos > kBestSellerFrom;
    // The diamond shop's first page is copied once and serves every diamond purchase.
    if (c.mVcoinShopItem.empty() && srcid == c.mVcoinShopNpcID && page == 0) c.mVcoinShopItem = entries;
    c.mShopItemInfo = std::move(entries);
    plat::log::debug("shop: NPC " + std::to_string(srcid) + " page " + std::to_string(page) + ", " +
                     std::to_string(count) + " entries");
    c.dispatchEvent(EVENT_NET_NPC_SHOP);
}

const ItemDef* cachedDef(const NetClientImpl& c, int typeId) {
    auto it = c.mItemDesp.find(typeId);
    return it == c.mItemDesp.end() ? nullptr : &it->second;
}

bool hookSays(const std::function<bool(int)>& hook, int arg) { return hook && hook(arg); }

// Both cells of a pair slot hold pieces whose definitions need a higher level.
bool pairBlocks(const NetClientImpl& c, int first, int second, int needParam) {
    for (int pos : {first, second}) {
        const NetItem* worn = c.getNetItem(pos);
        const ItemDef* def = worn ? cachedDef(c, worn->mTypeID) : nullptr;
        if (!def || def->mNeedParam <= needParam) return false;
    }
    return true;
}

// A worn piece of the same equipment type needs a strictly higher level.
bool wornNeedsMore(const NetClientImpl& c, int typeId, const ItemDef& cand) {
    for (auto it = c.mItems.begin(); it != c.mItems.end() && it->first < 0; ++it) {
        const ItemDef* worn = cachedDef(c, it->second.mTypeID);
        if (!worn || worn->mEquipType != cand.mEquipType) continue;
        if (hookSays(itemHooks().IsRing, typeId)) {
            if (pairBlocks(c, Const::ITEM_RING1_POSITION, Const::ITEM_RING2_POSITION, cand.mNeedParam)) return true;
        } else if (hookSays(itemHooks().IsGlove, typeId)) {
            if (pairBlocks(c, Const::ITEM_GLOVE1_POSITION, Const::ITEM_GLOVE2_POSITION, cand.mNeedParam)) return true;
        } else if (worn->mNeedParam > cand.mNeedParam) {
            return true;
        }
    }
    return false;
}

std::optional<WornSlots> checkBetter(NetClientImpl& c, int typeId, const ItemCandidate& candidate, bool skiplevel) {
    const plat::PixesMainAvatar* avatar = plat::CCGhostManager::instance().getMainAvatar();
    if (!avatar) return std::nullopt;
    const ItemDef* def = c.getItemDefByID(typeId);
    if (!def) return std::nullopt;
    if (def->mJob != 0 && def->mJob != avatar->NetAttr(plat::world::net_job).asInt()) return std::nullopt;
    if (!skiplevel && (def->mNeedParam > avatar->NetAttr(plat::world::net_level).asInt() ||
                       def->mNeedZsLevel > avatar->NetAttr(plat::world::net_zslevel).asInt()))
        return std::nullopt;
    ItemDef cand = *def;  // the lookups below may store new definitions
    if (wornNeedsMore(c, typeId, cand)) return std::nullopt;
    auto& compare = itemHooks().isBetterInAvatar;
    if (!compare) return std::nullopt;
    BetterInAvatar result = compare(candidate);
    if (result.code != Const::ITEM_BETTER_SELF) return std::nullopt;
    return result.slots;
}

}  // namespace

const MessageGroup& shopGroup() {
    static const MessageGroup group{"shop",
                                    {{cResVcoinShopList, on_cResVcoinShopList}, {cResNPCShop, on_cResNPCShop}}};
    return group;
}

std::optional<WornSlots> NetClientImpl::check_better_item(int position, bool skiplevel) {
    const NetItem* item = getNetItem(position);
    if (!item) return std::nullopt;
    return checkBetter(*this, item->mTypeID, ItemCandidate(position), skiplevel);
}

std::optional<WornSlots> NetClientImpl::check_better_item(const NetItem& record, bool skiplevel) {
    return checkBetter(*this, record.mTypeID, ItemCandidate(&record), skiplevel);
}

// Fields: uint NPC id, int page.
void NetClientImpl::NpcShop(int npc_id, int page) {
    ByteArray ba = BuildBA(cReqNPCShop);
    ba.writeUInt(static_cast<uint32_t>(npc_id));
    ba.writeInt(page);
    sendMsg(ba);
}

// Fields: int shop id, int flags.
void NetClientImpl::VcoinShopList(int shop_id, int flags) {
    ByteArray ba = BuildBA(cReqVcoinShopList);
    ba.writeInt(shop_id);
    ba.writeInt(flags);
    sendMsg(ba);
}

namespace {
// Fields: uint NPC id, int page, int entry pos, int good_id, int type_id, int count.
void sendBuy(NetClientImpl& c, int npc, int page, const ShopItemInfo& e, int num) {
    ByteArray ba = NetClientImpl::BuildBA(cReqNPCBuy);
    ba.writeUInt(static_cast<uint32_t>(npc));
    ba.writeInt(page);
    ba.writeInt(e.pos);
    ba.writeInt(e.good_id);
    ba.writeInt(e.type_id);
    ba.writeInt(num);
    c.sendMsg(ba);
}
}  // namespace

void NetClientImpl::NpcBuy(int id, int num) {
    if (id < 1 || static_cast<size_t>(id) > mShopItemInfo.size() || num <= 0) {
        plat::log::debug("net: purchase of shop entry " + std::to_string(id) + " x" + std::to_string(num) + " refused");
        return;
    }
    const ShopItemInfo& entry = mShopItemInfo[static_cast<size_t>(id) - 1];
    // Without the definition the cells needed are unknown: the lookup asks for it, and
    // the purchase is refused like one that does not fit.
    if (const ItemDef* def = getItemDefByID(entry.type_id)) {
        long long stack = def->mStackMax > 0 ? def->mStackMax : 1;
        long long cells = (static_cast<long long>(num) + stack - 1) / stack;
        if (getLeftBagNum() >= cells) return sendBuy(*this, mShopNpc.srcid, mShopNpc.page, entry, num);
    }
    alertLocalMsg("背包格子不足！", "alert");
}

void NetClientImpl::VcoinShopBuy(int id, int num) {
    if (mVcoinShopItem.empty() || mVcoinShopNpcID < 0) {
        VcoinShopList(0, 0);
        return;
    }
    if (id < 1 || static_cast<size_t>(id) > mVcoinShopItem.size()) {
        plat::log::debug("net: diamond shop entry " + std::to_string(id) + " refused");
        return;
    }
    sendBuy(*this, mVcoinShopNpcID, 0, mVcoinShopItem[static_cast<size_t>(id) - 1], num);
}

// Fields: int NPC id, int position, int type id, int count, int flag.
void NetClientImpl::NPCSell(int npc_id, int pos, int type_id, int number, int flag) {
    ByteArray ba = BuildBA(cReqNPCSell);
    ba.writeInt(npc_id);
    ba.writeInt(pos);
    ba.writeInt(type_id);
    ba.writeInt(number);
    ba.writeInt(flag);
    sendMsg(ba);
}

}  // namespace app
