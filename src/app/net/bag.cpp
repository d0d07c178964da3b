// The own items: changes from the server with the notices, prompts and sounds they ask
// for, the bag queries, and the player's item actions.
#include "src/app/net/bag.h"

#include <string>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/item_hooks.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"

namespace app {

using namespace plat::msg;

// Each range includes its first position and excludes its end. -999 itself is outside: the change
// handlers treat -999 and below as holding no item, so such a position must not count as known.
bool isKnownItemPosition(int pos) {
    using namespace Const;
    return (pos > -999 && pos < ITEM_BAG_END) || (pos >= ITEM_DEPOT_BEGIN && pos < ITEM_DEPOT_END) ||
           (pos >= ITEM_LOTTERYDEPOT_BEGIN && pos < ITEM_LOTTERYDEPOT_BEGIN + ITEM_LOTTERYSIZE) ||
           (pos >= ITEM_XUANJING_BEGIN && pos < ITEM_XUANJING_BEGIN + ITEM_XUANJING_SIZE) ||
           (pos >= ITEM_FASHIONDEPOT_BEGIN && pos < ITEM_FASHIONDEPOT_BEGIN + ITEM_FASHIONSIZEE);
}

namespace {

// Show flags of an item change.
constexpr int kShowQuiet = 100, kShowLoss = 1000;
// Type id for which BagUseItem asks for a name instead of sending the use request.
constexpr int kRenameCard = 33070023;
constexpr int kBagRedDot = 2071;
// Depot cells beyond which bought cells would leave the depot's positions.
constexpr int kMaxDepotSlotAdd = Const::ITEM_DEPOT_END - Const::ITEM_DEPOT_BEGIN - Const::ITEM_DEPOT_SIZE;

// Wire size of one NetItem record with its show flag: 13 ints and 17 shorts, 86 bytes. It must
// follow kWidths in readNetItem, because the list handler uses it to bound the count a message
// claims.
constexpr size_t kMinNetItemBytes = 13 * 4 + 17 * 2;

// Flags 1 to 998 announce a gain, except 100, which is the quiet flag. 0, negative flags and 1000
// (a loss) are not gains.
bool isGainFlag(int flag) { return flag >= 1 && flag <= 998 && flag != kShowQuiet; }
// Covers the fixed cells only. NetClientImpl::isPosInBag also counts the added cells, so the two
// differ for positions from ITEM_BAG_SIZE upwards.
bool inMainBag(int pos) { return pos >= 0 && pos < Const::ITEM_BAG_SIZE; }

// Fields (30): position, mTypeID, mDuraMax, mDuration, mItemFlags, mLevel, mNumber (int);
// mAddAC, mAddMAC, mAddDC, mAddMC, mAddSC, mUpdAC, mUpdMAC, mUpdDC, mUpdMC, mUpdSC,
// mUpdMaxCount, mUpdFailedCount, mLuck (short); show flag (int); mProtect,
// mSellPriceType (short); mSellPrice (int); mAddHp, mAddMp (short); mCreateTime,
// mLastTime, mZLevel, mLock (int). Read field by field: an item change arrives often.
NetItem readNetItem(ByteArray& msg, int& showFlag) {
    // One letter per entry of `fields`, in wire order: i reads an int, s a short widened to int. A
    // new field needs its letter and its pointer at the same index; the static_assert compares the
    // lengths only, not the order or the widths.
    static constexpr std::string_view kWidths = "iiiiiiisssssssssssssississiiii";
    NetItem n;
    int* fields[] = {&n.position, &n.mTypeID, &n.mDuraMax, &n.mDuration, &n.mItemFlags, &n.mLevel,
                     &n.mNumber, &n.mAddAC, &n.mAddMAC, &n.mAddDC, &n.mAddMC, &n.mAddSC, &n.mUpdAC,
                     &n.mUpdMAC, &n.mUpdDC, &n.mUpdMC, &n.mUpdSC, &n.mUpdMaxCount, &n.mUpdFailedCount,
                     &n.mLuck, &showFlag, &n.mProtect, &n.mSellPriceType, &n.mSellPrice, &n.mAddHp,
                     &n.mAddMp, &n.mCreateTime, &n.mLastTime, &n.mZLevel, &n.mLock};
    static_assert(std::size(fields) == kWidths.size());
    for (size_t k = 0; k < kWidths.size(); ++k) *fields[k] = kWidths[k] == 'i' ? msg.readInt() : msg.readShort();
    // A truncated record is given back as a blank item, never half filled. The caller still has to
    // test msg.isShort(), since a blank item alone does not tell it why.
    if (msg.isShort()) return NetItem{};
    return n;
}

// The income-list notice [[label, "30FF00"], [name, colour]].
void itemNotice(NetClientImpl& c, const char* label, const ItemDef& def) {
    // An item without a colour of its own (mColor 0 or less) gets the fallback colour.
    std::string colour = def.mColor > 0 ? util::getColorHex(def.mColor) : "00BFFF";
    plat::Value text(plat::ValueList{plat::Value(plat::ValueList{plat::Value(label), plat::Value("30FF00")}),
                                     plat::Value(plat::ValueList{plat::Value(def.mName), plat::Value(colour)})});
    c.alertLocalLine(text, "right");
}

// Sends a panel request whose JSON body is {"actionid": ...}, with an empty "params" map added
// when withParams is set.
void pushActionId(NetClientImpl& c, const char* path, const char* actionid, bool withParams) {
    plat::Value body = plat::Value::map();
    body.set("actionid", actionid);
    if (withParams) body.set("params", plat::Value::map());
    c.PushLuaTable(path, body.toJson());
}

// A hook that is not installed answers no, so each caller falls through to its plain behaviour
// instead of calling an empty function.
bool hookSays(const std::function<bool(int)>& hook, int arg) { return hook && hook(arg); }

// Silent while there is no audio player.
void playSound(const char* file) {
    if (PlayAudio) PlayAudio->play(std::string(file));
}

// The gain half of a change: prompts and the icon flight for the bag, the screens' red
// dots, and the notice.
void announceGain(NetClientImpl& c, const NetItem& item, const ItemDef& def) {
    // on_cNotifyItemChange has already stored the item when this runs, so lookups by position find
    // the new item. Gains outside the fixed bag cells skip the prompt and the flight but still
    // refresh the red dots and show the notice.
    if (inMainBag(item.position)) {
        if (def.mCanPush == 1) {
            bool equipment = hookSays(itemHooks().IsEquipment, item.mTypeID);
            // Anything that is not equipment is always offered; equipment only when
            // check_better_item approves its position. Without the IsEquipment hook every pushable
            // item counts as not equipment and is offered.
            if (!equipment || c.check_better_item(item.position))
                c.dispatchEvent(EVENT_BETTER_ITEM, {{"itemPos", item.position}, {"mTypeID", item.mTypeID}});
        }
        c.dispatchEvent(EVENT_ITEM_GOT_ANIMATION, {{"typeid", item.mTypeID}});
    }
    pushActionId(c, "gui.PanelGuangHuan.handlePanelData", "checkRedPoint", false);
    pushActionId(c, "gui.PanelAvatar.handlePanelData", "checkRedPoint", false);
    if (auto& fly = itemHooks().wupinName) fly(def.mIconID);
    itemNotice(c, "获得了物品:", def);
}

// Fields: int count, then count x NetItem. Show flags are ignored; nothing is removed.
void on_cNotifyListItemChange(NetClientImpl& c, ByteArray& msg) {
    int count = msg.readInt();
    // The claimed count is checked against the bytes left before anything is stored. With 860
    // bytes left at most 10 records fit, so a count of 11 marks the message short, which skips the
    // loop and the final event alike.
    if (count < 0 || static_cast<size_t>(count) > msg.remaining() / kMinNetItemBytes) msg.markShort();
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        int flag = 0;
        NetItem item = readNetItem(msg, flag);
        if (msg.isShort()) return;
        // Entries without a type or a real position are passed over; the rest of the list is still
        // read.
        if (item.mTypeID <= 0 || item.position <= -999) continue;
        if (!isKnownItemPosition(item.position)) {
            plat::log::debug("net: item at unknown position " + std::to_string(item.position) + " dropped");
            continue;
        }
        c.mItems[item.position] = item;
    }
    // An empty list is valid: with count 0 the loaded event still goes out.
    if (msg.isShort()) return;
    if (plat::log::debugLevel() >= 1) plat::log::debug("bag: " + std::to_string(c.mItems.size()) + " items after the list");
    c.dispatchEvent(EVENT_ALL_ITEM_LOADED);
}

// Fields: one NetItem with its show flag.
void on_cNotifyItemChange(NetClientImpl& c, ByteArray& msg) {
    int flag = 0;
    NetItem item = readNetItem(msg, flag);
    if (msg.isShort()) return;
    const int pos = item.position;
    // Only positions above -999 are tested here. One at or below it stores nothing but still runs
    // through the refresh and the events further down.
    if (pos > -999 && !isKnownItemPosition(pos)) {
        plat::log::debug("net: item change at unknown position " + std::to_string(pos) + " dropped");
        return;
    }
    // A type id of 0 or less means the cell is now empty.
    const bool kept = item.mTypeID > 0 && pos > -999;
    // Stays nil when the position held nothing, which later decides whether the change event
    // carries oldType.
    plat::Value oldType;
    // An item that stays is written over where it stands: no new map node per change.
    if (auto it = c.mItems.find(pos); it != c.mItems.end()) {
        // Read before the entry is overwritten or erased, as the old type is gone afterwards.
        oldType = it->second.mTypeID;
        if (kept) it->second = item;
        else c.mItems.erase(it);
    } else if (kept) {
        c.mItems.emplace(pos, item);
    }
    // Dropped whether the item stays or goes, so no entry here outlives a change at its position.
    c.mGemItems.erase(pos);
    if (hookSays(itemHooks().isPinTu, item.mTypeID))
        pushActionId(c, "gui.PanelBossPictrue.handlePanelData", "reqCheckRedPoint", true);
    if (kept) {
        // The flag picks the notice: 5 announces a gain, 1000 a loss, 100 or 0 neither. An item
        // type without a definition is stored all the same, but without a notice.
        if (isGainFlag(flag)) {
            if (const ItemDef* def = c.getItemDefByID(item.mTypeID)) announceGain(c, item, *def);
        }
        if (flag == kShowLoss) {
            if (const ItemDef* def = c.getItemDefByID(item.mTypeID)) itemNotice(c, "失去物品:", *def);
        }
        // Negative positions are worn ones, so an item arriving there plays the equip sound; the
        // weapon position has its own.
        if (pos < 0) playSound(pos == Const::ITEM_WEAPON_POSITION ? "sound/equipweapon.mp3" : "sound/equipcloth.mp3");
    }
    if (plat::log::debugLevel() >= 1)
        plat::log::debug("bag: position " + std::to_string(pos) + " holds " + std::to_string(item.mTypeID) + " x" +
                         std::to_string(item.mNumber) + ", show flag " + std::to_string(flag));
    // Recomputed after the map has changed and before the events below, so their listeners read
    // the current state.
    game.bagFullFlag = c.isBagFull();
    if (oldType.isNil()) c.dispatchEvent(EVENT_ITEM_CHANGE, {{"pos", pos}});
    else c.dispatchEvent(EVENT_ITEM_CHANGE, {{"oldType", oldType}, {"pos", pos}});
    if (flag != kShowQuiet) c.dispatchEvent(EVENT_CHECK_BETTER_EQUIP);
    if (auto& shift = itemHooks().checkShiftEquip) shift();
    // Changes to worn items or depots leave the bag's cell count alone, so the fullness and red
    // dot checks run for bag positions only, added cells included.
    if (c.isPosInBag(pos)) {
        c.checkBagFull(pos);
        c.checkBagRedDot();
    }
}

// Fields: int depot cells added, int bag cells added (not kept), int bag maximum.
void on_cNotifySlotAdd(NetClientImpl& c, ByteArray& msg) {
    int depot = msg.readInt();
    msg.readInt();
    int bagMax = msg.readInt();
    if (msg.isShort()) return;
    // The limit keeps the last depot cell below ITEM_DEPOT_END, so added cells never run into
    // positions outside the depot.
    if (depot < 0 || depot > kMaxDepotSlotAdd) {
        plat::log::debug("net: depot cell count " + std::to_string(depot) + " dropped");
        return;
    }
    // `depot` is the total of added cells, not an increment: it replaces the stored value, and the
    // old one is kept to tell growth from a repeat.
    int before = c.mDepotSlotAdd;
    c.mDepotSlotAdd = depot;
    c.mBagMaxSlot = bagMax;
    plat::log::debug("bag: depot cells +" + std::to_string(depot));
    // An unchanged or smaller total is stored without any event.
    if (depot <= before) return;
    int end = Const::ITEM_DEPOT_BEGIN + Const::ITEM_DEPOT_SIZE + depot;
    // Announces the last five cells of the enlarged depot. With a total of 5 these are the five
    // right after the ITEM_DEPOT_SIZE original ones.
    for (int p = end - 5; p < end; ++p) c.dispatchEvent(EVENT_ITEM_CHANGE, {{"pos", p}});
    c.dispatchEvent(EVENT_SOLT_CHANGE);
}

// Fields: uint owner id; int mPosition, mTypeID, mDuraMax, mDuration, mItemFlags, mLevel,
// mZLevel, mNumber; short mAddAC, mAddMAC, mAddDC, mAddMC, mAddSC, mUpdAC, mUpdMAC,
// mUpdDC, mUpdMC, mUpdSC, mLuck, mProtect, mAddHp, mAddMp; int mCreateTime.
void on_cNotifyInfoItemChange(NetClientImpl& c, ByteArray& msg) {
    // The owner id is not used, but must be read to reach the fields behind it.
    msg.readUInt();
    plat::ValueList f = msg.getValues("iiiiiiiissssssssssssssi");
    if (msg.isShort()) return;
    InfoItem n;
    // Same order as the letters passed to getValues: 8 ints, 14 shorts, 1 int. The loop's 23 is
    // that total, so all three change together.
    int* fields[] = {&n.mPosition, &n.mTypeID, &n.mDuraMax, &n.mDuration, &n.mItemFlags, &n.mLevel,
                     &n.mZLevel, &n.mNumber, &n.mAddAC, &n.mAddMAC, &n.mAddDC, &n.mAddMC,
                     &n.mAddSC, &n.mUpdAC, &n.mUpdMAC, &n.mUpdDC, &n.mUpdMC, &n.mUpdSC,
                     &n.mLuck, &n.mProtect, &n.mAddHp, &n.mAddMp, &n.mCreateTime};
    for (size_t k = 0; k < 23; ++k) *fields[k] = f[k].asInt();
    // Erased before the size test, so replacing an item at a held position finds room even when
    // the store is full. A type id of 0 or less just clears the position.
    c.mOthersItems.erase(n.mPosition);
    if (n.mTypeID > 0) {
        if (c.mOthersItems.size() < ItemState::kMaxOthersItems) c.mOthersItems[n.mPosition] = n;
        else plat::log::debug("net: inspected item dropped, store full");
    }
    plat::log::debug("bag: inspected item at " + std::to_string(n.mPosition));
    c.dispatchEvent(EVENT_PLAYEREQUIP_INFO);
}

// Fields: int flag.
void on_cNotifyItemPanelFresh(NetClientImpl& c, ByteArray& msg) {
    int flag = msg.readInt();
    if (msg.isShort()) return;
    // Ends the sort that SortItem noted when it sent its request.
    c.mSortFlag.reset();
    plat::log::debug("bag: item screens refresh, flag " + std::to_string(flag));
    c.dispatchEvent(EVENT_FRESH_ITEM_PANEL, {{"flag", flag}});
}

}  // namespace

// Built on the first call and kept for the program's life, so the reference stays valid. The
// handlers above have file scope and are reached through this table.
const MessageGroup& bagGroup() {
    static const MessageGroup group{"bag",
                                    {{cNotifyListItemChange, on_cNotifyListItemChange},
                                     {cNotifyItemChange, on_cNotifyItemChange},
                                     {cNotifySlotAdd, on_cNotifySlotAdd},
                                     {cNotifyInfoItemChange, on_cNotifyInfoItemChange},
                                     {cNotifyItemPanelFresh, on_cNotifyItemPanelFresh}}};
    return group;
}

// ---- Bag queries ----

const NetItem* NetClientImpl::getNetItem(int pos) const {
    // The pointer refers to the stored entry: a later change at the position overwrites it in
    // place, and a removal leaves the pointer dangling. Don't keep it across messages.
    auto it = mItems.find(pos);
    return it == mItems.end() ? nullptr : &it->second;
}

namespace {
// End of the bag's positions, exclusive: the fixed cells plus the added ones.
int bagSize(const NetClientImpl& c) { return Const::ITEM_BAG_SIZE + c.mBagSlotAdd; }
}  // namespace

std::optional<int> NetClientImpl::getNetItemById(int typeId) const {
    // Relies on mItems being ordered by position: lower_bound(0) skips the worn items, and the
    // walk ends before the depots. The match returned is therefore the one in the lowest cell.
    for (auto it = mItems.lower_bound(0); it != mItems.end() && it->first < bagSize(*this); ++it)
        if (it->second.mTypeID == typeId) return it->first;
    return std::nullopt;
}

int NetClientImpl::getTypeItemNum(int typeId) const {
    // Summed in 64 bits and clamped: two stacks of 2,000,000,000 give 2,147,483,647 instead of
    // overflowing.
    long long sum = 0;
    for (auto it = mItems.lower_bound(0); it != mItems.end() && it->first < bagSize(*this); ++it)
        if (it->second.mTypeID == typeId) sum += it->second.mNumber;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

int NetClientImpl::getBagCount() const {
    int n = 0;
    // Counts occupied cells, not pieces: a stack of 50 counts once. This works because emptied
    // cells are erased from the map rather than kept blank.
    for (auto it = mItems.lower_bound(0); it != mItems.end() && it->first < bagSize(*this); ++it) ++n;
    return n;
}

bool NetClientImpl::isBagFull() const { return getBagCount() >= bagSize(*this); }
bool NetClientImpl::isPosInBag(int pos) const { return pos >= 0 && pos < bagSize(*this); }
int NetClientImpl::getLeftBagNum() const { return bagSize(*this) - getBagCount(); }

// Sent on every check, with vis true at three free cells or fewer and false otherwise, so a
// listener can both show and hide its warning. The position is not read.
void NetClientImpl::checkBagFull(int) { dispatchEvent(EVENT_BAG_UNFULL, {{"vis", getLeftBagNum() <= 3}}); }

void NetClientImpl::checkBagRedDot() {
    bool wanted = false;
    // Stops at the first item the hook wants shown. Without the hook, or with an empty bag, the
    // dot is removed.
    for (auto it = mItems.lower_bound(0); !wanted && it != mItems.end() && it->first < bagSize(*this); ++it)
        wanted = hookSays(itemHooks().checkItemShowUse, it->second.mTypeID);
    mIsBagShowRedDot = wanted;
    dispatchEvent(wanted ? EVENT_SHOW_REDPOINT : EVENT_REMOVE_REDPOINT, {{"lv", kBagRedDot}, {"index", 1}});
}

bool NetClientImpl::canItemUse(int typeId) const {
    auto it = itemDailyUseLimit.find(typeId);
    // A type without an entry has no daily limit; one with an entry needs at least one use left.
    return it == itemDailyUseLimit.end() || it->second.leftTimes > 0;
}

const NetItem* NetClientImpl::getQiangHuaItem(int pos) const {
    auto it = mEquipItems.find(pos);
    return it == mEquipItems.end() ? nullptr : &it->second;
}

void NetClientImpl::checkAndCreate(const std::string& str) {
    if (str.find_first_of("@~^<>") != std::string::npos) {
        util::showAlert("", "名称中包含非法字符", {"确定"}, nullptr);
        return;
    }
    auto [wide, narrow] = util::getStrLen(str);
    // A wide character counts as two and the total may reach 10: five wide ones pass, five wide
    // and one narrow make 11 and fail. An empty name gets the same length message.
    if (!str.empty() && 2 * wide + narrow < 11) PushLuaTable("item.gaiming.gname", str);
    else alertLocalMsg("名称长度不符合要求！", "alert");
}

// ---- Bag actions ----

// Fields: int position, int type id, int count, int use counter.
void NetClientImpl::BagUseItem(int position, int type_id, int num) {
    // The checks run in order, and each one that takes over returns before the request is built,
    // so neither a message is sent nor the use counter advanced.
    if (hookSays(itemHooks().IsGem, type_id)) {
        dispatchEvent(EVENT_OPEN_PANEL, {{"str", "main_avatar"},
                                         {"tab", 5},
                                         {"mParam", plat::Value(plat::ValueMap{{"tab", 5}, {"index", 5}})}});
        return;
    }
    if (type_id == kRenameCard) {
        // The prompt may be confirmed after this client is gone. The callback tests the token
        // before it touches `this`.
        std::weak_ptr<EventBus*> alive = aliveToken();
        plat::Callback confirm = [this, alive](const plat::ValueList& args) {
            if (alive.expired()) return plat::Value();
            // Without an argument the name is empty, which checkAndCreate turns down. The prompt
            // is closed afterwards whether or not the name was accepted.
            checkAndCreate(args.empty() ? std::string() : args[0].toString());
            dispatchEvent(EVENT_HIDE_TIPS, {{"str", "confirm2"}});
            return plat::Value();
        };
        dispatchEvent(EVENT_SHOW_TIPS, {{"str", "confirm2"}, {"noAutoClose", true}, {"confirmCallBack", confirm}});
        return;
    }
    if (hookSays(itemHooks().useItemOpen, type_id)) return;
    // These two hooks take the position, not the type id. The second is asked only when the first
    // says yes, and both must agree to stop the request.
    if (hookSays(itemHooks().checkEquipDress, position) && hookSays(itemHooks().useCheckJiCheng, position)) return;
    // Raised once per request sent, so each carries its own number.
    ++mUseItemSendTag;
    ByteArray ba = BuildBA(cReqBagUseItem);
    ba.writeInt(position);
    ba.writeInt(type_id);
    ba.writeInt(num);
    ba.writeInt(mUseItemSendTag);
    sendMsg(ba);
}

bool NetClientImpl::BagUseItemByType(int type_id) {
    for (auto it = mItems.lower_bound(0); it != mItems.end() && it->first < bagSize(*this); ++it) {
        if (it->second.mTypeID != type_id) continue;
        // Returns straight after the call, so the iterator is not used again should the call
        // change mItems. True means a matching item was found, even if BagUseItem opened a panel
        // or prompt instead of sending.
        BagUseItem(it->first, type_id, 1);
        return true;
    }
    return false;
}

// Fields: int position.
void NetClientImpl::UndressItem(int position) {
    ByteArray ba = BuildBA(cReqUndressItem);
    ba.writeInt(position);
    sendMsg(ba);
}

// Fields: int from, int to, int 0.
void NetClientImpl::ItemPositionExchange(int from, int to) {
    ByteArray ba = BuildBA(cReqItemPositionExchange);
    ba.writeInt(from);
    ba.writeInt(to);
    ba.writeInt(0);
    sendMsg(ba);
}

// Fields: int position, int type id, int count.
void NetClientImpl::SplitItem(int pos, int id, int num) {
    ByteArray ba = BuildBA(cReqSplitItem);
    ba.writeInt(pos);
    ba.writeInt(id);
    ba.writeInt(num);
    sendMsg(ba);
}

// Fields: int position, int type id, int count.
void NetClientImpl::DropItem(int pos, int type_id, int number) {
    ByteArray ba = BuildBA(cReqDropItem);
    ba.writeInt(pos);
    ba.writeInt(type_id);
    ba.writeInt(number);
    sendMsg(ba);
}

// Fields: int position, int type id.
void NetClientImpl::DestoryItem(int pos, int id) {
    ByteArray ba = BuildBA(cReqDestoryItem);
    ba.writeInt(pos);
    ba.writeInt(id);
    sendMsg(ba);
}

// Fields: int flag (0 bag, 1 depot, 3 lottery depot).
void NetClientImpl::SortItem(int flag) {
    playSound("sound/bagsort.mp3");
    ByteArray ba = BuildBA(cReqSortItem);
    ba.writeInt(flag);
    sendMsg(ba);
    // Remembers which store is being sorted until the server's panel refresh clears it.
    mSortFlag = flag;
}

// Fields: none.
void NetClientImpl::AddBagSlot() {
    ByteArray ba = BuildBA(cReqAddBagSlot);
    sendMsg(ba);
}

// Fields: none.
void NetClientImpl::AddDepotSlot() {
    ByteArray ba = BuildBA(cReqAddDepotSlot);
    sendMsg(ba);
}

// Fields: int ground item id, int x, int y.
void NetClientImpl::PickUp(int itemid, int x, int y) {
    ByteArray ba = BuildBA(cReqPickUp);
    ba.writeInt(itemid);
    ba.writeInt(x);
    ba.writeInt(y);
    sendMsg(ba);
}

bool NetClientImpl::takeItemFromLottory(int itemPos) {
    using namespace Const;
    // Only lottery depot positions are accepted; an empty one is refused next, before a bag cell
    // is looked for.
    if (itemPos < ITEM_LOTTERYDEPOT_BEGIN || itemPos >= ITEM_LOTTERYDEPOT_BEGIN + ITEM_LOTTERYSIZE) return false;
    if (!getNetItem(itemPos)) return false;
    // Takes the lowest free bag cell, added cells included. True means the exchange was requested:
    // mItems itself changes only when the server reports the move. A full bag gives false and
    // sends nothing.
    for (int p = 0; p < bagSize(*this); ++p) {
        if (getNetItem(p)) continue;
        ItemPositionExchange(itemPos, p);
        return true;
    }
    return false;
}

}  // namespace app
