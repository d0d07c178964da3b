// Player trade as the server reports it, and the local history line of each completed
// trade. The partner's name goes into that markup escaped.
#include "src/app/net/trade.h"

#include <ctime>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/user_default.h"
#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"
#include "src/app/util_text.h"

namespace app {

using namespace plat::msg;

void NetClientImpl::TradeInvite(const std::string& name) {
    ByteArray ba = BuildBA(cReqTradeInvite);
    ba.writeString(name);
    sendMsg(ba);
}

void NetClientImpl::AgreeTradeInvite(const std::string& inviter) {
    ByteArray ba = BuildBA(cReqAgreeTradeInvite);
    ba.writeString(inviter);
    sendMsg(ba);
}

// Flag 0 offers the item face to face, 1 lists it for chat trade at the price, 2 takes
// a listing off.
void NetClientImpl::TradeAddItem(int pos, int typeId, int price, int flag) {
    ByteArray ba = BuildBA(cReqTradeAddItem);
    ba.writeInt(pos);
    ba.writeInt(typeId);
    ba.writeInt(price);
    ba.writeInt(flag);
    sendMsg(ba);
}

// Flag 1 buys another player's listing, 2 asks for its details.
void NetClientImpl::TradeBuyItem(const std::string& chrName, int pos, int typeId, int lock, int flag) {
    ByteArray ba = BuildBA(cReqTradeBuyItem);
    ba.writeString(chrName);
    ba.writeInt(pos);
    ba.writeInt(typeId);
    ba.writeInt(lock);
    ba.writeInt(flag);
    sendMsg(ba);
}

void NetClientImpl::TradeAddVcoin(int num) {
    ByteArray ba = BuildBA(cReqTradeAddVcoin);
    ba.writeInt(num);
    sendMsg(ba);
}

void NetClientImpl::TradeAddGameMoney(int num) {
    ByteArray ba = BuildBA(cReqTradeAddGameMoney);
    ba.writeInt(num);
    sendMsg(ba);
}

void NetClientImpl::TradeSubmit() {
    ByteArray ba = BuildBA(cReqTradeSubmit);
    sendMsg(ba);
}

void NetClientImpl::CloseTrade() {
    std::string inviter = mTradeInviter;
    mTradeInviter.clear();
    mThisChangeItems.clear();
    mDesChangeItems.clear();
    mThisTradeItems.clear();
    mDesTradeItems.clear();
    int result = mTradeInfo.mTradeResult;
    mTradeInfo = TradeInfo{};
    mTradeInfo.mTradeResult = result;
    mTradeRecord = TradeRecord{};
    ByteArray ba = BuildBA(cReqCloseTrade);
    ba.writeString(inviter);
    sendMsg(ba);
}

bool NetClientImpl::storeTradeRecord(std::optional<std::string> name) {
    if (!name && game.GetMainRole()) name = game.seedName;
    if (!name || name->empty()) return false;
    plat::Value lines = plat::Value::list();
    for (const std::string& line : mTradeLocalRecord) lines.push(line);
    auto& store = plat::UserDefault::instance();
    store.setStringForKey("tradeRecord" + *name, util::ToBase64(lines.toJson()));
    store.flush();
    return true;
}

namespace {

// "name*count" for every offered item whose definition is cached, in slot order; the
// lookup asks for the others. A slot taken back holds type 0: nothing to name or ask.
std::vector<std::string> offeredItems(NetClientImpl& c, const std::map<int, TradeItem>& items) {
    std::vector<std::string> out;
    for (const auto& [slot, item] : items)
        if (const ItemDef* def = item.mTypeID > 0 ? c.getItemDefByID(item.mTypeID) : nullptr)
            out.push_back(def->mName + "*" + std::to_string(item.mNumber));
    return out;
}

std::string historyPart(const char* prefix, std::vector<std::string> entries, int amount, const char* unit) {
    if (amount > 0) entries.push_back(std::to_string(amount) + unit);
    if (entries.empty()) return "";
    std::string out = prefix;
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? "、" : "") + entries[i];
    return out + "<br>";
}

std::string localDateText() {
    const plat::Clock& clock = plat::Director::instance().getClock();
    std::tm tm = clock.localDate(clock.wallSeconds());
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

void addHistoryLine(NetClientImpl& c) {
    std::string lost = historyPart("失去:", offeredItems(c, c.mThisTradeItems), c.mTradeRecord.mTradeVcoin, "钻石");
    std::string got = historyPart("获得:", offeredItems(c, c.mDesTradeItems), c.mTradeRecord.mTradeDesVcoin, "RMB");
    if (lost.empty() && got.empty()) return;
    c.mTradeLocalRecord.push_front("<font color=#00FF00>" + localDateText() + "</font><br>对象:<font color=#FF0000>" +
                                   util::escapeMarkup(c.mTradeRecord.mTradeTarget) + "</font><br>" + lost + got);
    if (c.mTradeLocalRecord.size() > social_caps::kTradeHistory) c.mTradeLocalRecord.pop_back();
}

// Fields: inviter.
void on_cNotifyTradeInvite(NetClientImpl& c, ByteArray& msg) {
    std::string inviter = msg.readString();
    if (msg.isShort()) return;
    c.mTradeInviter = inviter;
    if (G_["CloseTrade"] < 1) c.addTipsMsg("tip_trade", inviter);
    else c.PrivateChat(inviter, "我已关闭交易，请不要再烦我！");
}

// Fields: own gold, own diamonds, own confirmed, partner, partner gold, partner
// diamonds, partner confirmed, partner level, result.
void on_cNotifyTradeInfo(NetClientImpl& c, ByteArray& msg) {
    TradeInfo t;
    t.mTradeGameMoney = msg.readInt();
    t.mTradeVcoin = msg.readInt();
    t.mTradeSubmit = msg.readInt();
    t.mTradeTarget = msg.readString();
    t.mTradeDesGameMoney = msg.readInt();
    t.mTradeDesVcoin = msg.readInt();
    t.mTradeDesSubmit = msg.readInt();
    t.mTradeDesLevel = msg.readInt();
    t.mTradeResult = msg.readInt();
    if (msg.isShort()) return;
    // One line per trade: a server that reports the carried-out trade again (the table
    // closing with the result still 1) adds nothing. Closing keeps the result, so the
    // next trade's first report, with its result 0, arms the line again.
    const bool alreadyRecorded = c.mTradeInfo.mTradeResult == 1;
    c.mTradeInfo = t;
    // While the trade runs every reported amount stands, so an amount taken back to 0 is
    // not recorded; the completing message may report the table already emptied, so it
    // keeps the last amounts unless it names new ones.
    bool completing = t.mTradeResult == 1;
    if (!completing || t.mTradeVcoin > 0) c.mTradeRecord.mTradeVcoin = t.mTradeVcoin;
    if (!completing || t.mTradeDesVcoin > 0) c.mTradeRecord.mTradeDesVcoin = t.mTradeDesVcoin;
    if (!t.mTradeTarget.empty()) c.mTradeRecord.mTradeTarget = t.mTradeTarget;
    if (completing && !alreadyRecorded) addHistoryLine(c);
    if (!t.mTradeTarget.empty() && !game.panelTradeOpen) c.dispatchEvent(EVENT_OPEN_PANEL, {{"str", "panel_trade"}});
    else if (t.mTradeTarget.empty() && game.panelTradeOpen) c.dispatchEvent(EVENT_CLOSE_PANEL, {{"str", "panel_trade"}});
    c.dispatchEvent(EVENT_TRADE_MONEYCHANGE, {{"str", "panel_trade"}});
}

constexpr int kFaceSlots = 12, kChatTradeBegin = 4000, kChatTradeEnd = 4010;

// Fields: side (100 own, 101 partner), position, then the item: type id, max
// durability, durability, flags, level, number (ints); add AC, MAC, DC, MC, SC, upd AC,
// MAC, DC, MC, SC, luck (shorts); show flag (int); protect, add HP, add MP (shorts);
// create time, sell price, second level, lock (ints).
void on_cNotifyTradeItemChange(NetClientImpl& c, ByteArray& msg) {
    int side = msg.readInt();
    TradeItem it;
    it.position = msg.readInt();
    it.mTypeID = msg.readInt();
    it.mDuraMax = msg.readInt();
    it.mDuration = msg.readInt();
    it.mItemFlags = msg.readInt();
    it.mLevel = msg.readInt();
    it.mNumber = msg.readInt();
    for (int* f : {&it.mAddAC, &it.mAddMAC, &it.mAddDC, &it.mAddMC, &it.mAddSC, &it.mUpdAC, &it.mUpdMAC, &it.mUpdDC,
                   &it.mUpdMC, &it.mUpdSC, &it.mLuck})
        *f = msg.readShort();
    msg.readInt();
    it.mProtect = msg.readShort();
    it.mAddHp = msg.readShort();
    it.mAddMp = msg.readShort();
    it.mCreateTime = msg.readInt();
    it.mSellPrice = msg.readInt();
    it.mZLevel = msg.readInt();
    it.mLock = msg.readInt();
    if (msg.isShort()) return;
    int pos = it.position;
    if (pos >= 0 && pos < kFaceSlots) {
        if (side == 100) {
            c.mThisChangeItems[pos] = true;
            c.mThisTradeItems[pos] = it;
        } else if (side == 101) {
            c.mDesChangeItems[pos] = true;
            c.mDesTradeItems[pos] = it;
        }
        c.dispatchEvent(EVENT_TRADE_ITEMCHANGE, {{"mType", "faceTrade"}});
    } else if (pos >= kChatTradeBegin && pos < kChatTradeEnd) {
        if (side == 101) {
            c.dispatchEvent(EVENT_TRADE_ITEMCHANGE, {{"mType", "showItemDef"}, {"nItem", it.toValue()}});
        } else {
            c.mChatTradeItemList[pos] = it;
            c.dispatchEvent(EVENT_TRADE_ITEMCHANGE, {{"mType", "chatTrade"}});
        }
    }
}

}  // namespace

const MessageGroup& tradeGroup() {
    static const MessageGroup group{"trade",
                                    {
                                        {cNotifyTradeInvite, on_cNotifyTradeInvite},
                                        {cNotifyTradeInfo, on_cNotifyTradeInfo},
                                        {cNotifyTradeItemChange, on_cNotifyTradeItemChange},
                                    }};
    return group;
}

}  // namespace app
