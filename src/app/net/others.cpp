/*
 * Sends requests about other players and stores or forwards the answers. CheckPlayerEquip notes
 * whose reply is awaited, InfoPlayer reserves a record and sends the request, and
 * on_cResInfoPlayer fills that record and may open the panel. Ranking pages replace the stored
 * page of their type, while escort rows are passed on in an event after the own cart was checked
 * for a new robbery. Rows above a cap are still read, so the fields after them stay aligned, and a
 * short message is dropped before client state changes.
 */
#include "src/app/net/others.h"

#include "platform/core/log.h"
#include "platform/native/net_ghost.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/util_text.h"

namespace app {

using namespace plat::msg;

// The target and the quiet flag are set before the request goes out, because on_cResInfoPlayer
// compares the reply with them. A quiet check still fills the record but opens no panel.
void NetClientImpl::CheckPlayerEquip(const std::string& name, bool quiet) {
    mOthersItems = decltype(mOthersItems){};
    checkTargetName = name;
    checkTargetQuiet = quiet;
    InfoPlayer(name);
}

void NetClientImpl::InfoPlayer(const std::string& name) {
    // operator[] alone creates the entry. The reply handler updates existing entries and adds
    // none, so this reservation is what lets the answer be kept. At the cap a new name gets no
    // entry, yet the request is still sent.
    if (m_PlayerEquip.count(name) || m_PlayerEquip.size() < social_caps::kInspected) m_PlayerEquip[name];
    ByteArray ba = BuildBA(cReqInfoPlayer);
    ba.writeString(name);
    sendMsg(ba);
}

void NetClientImpl::GetChartInfo(int chartType, int page) {
    ByteArray ba = BuildBA(cReqGetChartInfo);
    ba.writeInt(chartType);
    ba.writeInt(page);
    sendMsg(ba);
}

namespace {

// Lowest net_zslevel of the own role that opens panel_checkequip; 15 opens panel_checkequip2.
constexpr int kCheckEquipRebirth = 16;

// Fields: id, name, partner name, guild, job, gender, fight power, level, VIP level,
// mount number (grade x 100 + star), wing level.
void on_cResInfoPlayer(NetClientImpl& c, ByteArray& msg) {
    PlayerEquip p;
    p.player_id = msg.readInt();
    p.name = msg.readString();
    p.loverName = msg.readString();
    p.guild = msg.readString();
    p.job = msg.readInt();
    p.gender = msg.readInt();
    p.fightpoint = msg.readInt();
    p.level = msg.readInt();
    p.vipLv = msg.readInt();
    int mount = msg.readInt();
    p.wingLv = msg.readInt();
    if (msg.isShort()) return;
    // A mount number of 305 splits into grade 3 and star 5.
    p.mountJie = floorDiv(mount, 100);
    p.mountXing = floorMod(mount, 100);
    if (auto it = c.m_PlayerEquip.find(p.name); it != c.m_PlayerEquip.end()) it->second = p;
    if (p.name == c.checkTargetName && !c.checkTargetQuiet) {
        // The own role's level picks the panel, not the inspected player's. Without an own role no
        // panel opens, but EVENT_PLAYER_INFO still follows.
        if (const plat::NetGhost* own = game.GetMainRole()) {
            bool high = own->NetAttr(Const::net_zslevel).asInt() >= kCheckEquipRebirth;
            c.dispatchEvent(EVENT_OPEN_PANEL,
                            {{"str", high ? "panel_checkequip" : "panel_checkequip2"}, {"pName", p.name}});
        }
    }
    c.dispatchEvent(EVENT_PLAYER_INFO);
}

// Bytes counted per row: 2 for each of three strings, 4 for each of five ints and 1 for the state,
// 27 in all. A new field in the row must be added here too.
constexpr size_t kChartRowBytes = 3 * 2 + 5 * 4 + 1;

// Fields: chart type, page, count, count x (name, ranked value, guild, title, job,
// level, state (byte), rebirth level, gender).
void on_cResGetChartInfo(NetClientImpl& c, ByteArray& msg) {
    int type = msg.readInt();
    int page = msg.readInt();
    int count = readCount(msg, kChartRowBytes, "ranking row");
    ChartPage fresh;
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        ChartItem r;
        r.name = msg.readString();
        r.param = msg.readInt();
        r.guild = msg.readString();
        r.title = msg.readString();
        r.job = msg.readInt();
        r.lv = msg.readInt();
        r.state = msg.readByte();
        r.zslv = msg.readInt();
        r.gender = msg.readInt();
        // Must come before the push, which moves r away. It also runs for rows beyond the cap, so
        // the own rank is found even when its row is not kept. The rank counts from 1 within this
        // message.
        if (r.name == game.chrName) fresh.chartRank = i + 1;
        if (fresh.rows.size() < social_caps::kChartRows) fresh.rows.push_back(std::move(r));
    }
    if (msg.isShort()) return;
    // A type already held is replaced even at the cap; the cap refuses new types.
    if (c.mChartData.count(type) || c.mChartData.size() < social_caps::kChartTypes) c.mChartData[type] = std::move(fresh);
    else plat::log::debug("net: ranking types at their cap");
    c.mChartType = type;
    c.dispatchEvent(EVENT_REQCHART_LIST, {{"page", page}});
}

// The robber of the n-th robbery: element n of the names split at every comma (empty
// parts count), or nothing when the list is shorter.
std::optional<std::string> robberAt(const std::string& robName, long long n) {
    // For "a,,b", n = 2 gives an empty name, n = 3 gives "b" and n = 4 gives nothing. An empty
    // list still has an empty first element.
    if (n < 1) return std::nullopt;
    size_t start = 0;
    for (long long i = 1;; ++i) {
        size_t comma = robName.find(',', start);
        if (i == n) return robName.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (comma == std::string::npos) return std::nullopt;
        start = comma + 1;
    }
}

// Two strings at 2 bytes and eight ints at 4, 36 in all.
constexpr size_t kDartRowBytes = 2 * 2 + 8 * 4;

// Fields: count, count x (escorting player, icon, remaining time, duration, fight force,
// times robbed, total awards, remaining award, state, robbers joined by commas).
void on_cNotifyListChargeDart(NetClientImpl& c, ByteArray& msg) {
    int count = readCount(msg, kDartRowBytes, "escort row");
    std::vector<DartRow> rows;
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        DartRow r;
        r.charName = msg.readString();
        // The braces hold the fields in wire order; moving one would put values into the wrong
        // fields.
        for (int* f : {&r.icon, &r.remainTime, &r.duration, &r.fightForce, &r.stolenTimes, &r.totalAwards,
                       &r.remainAward, &r.state})
            *f = msg.readInt();
        r.robName = msg.readString();
        if (rows.size() < social_caps::kDartRows) rows.push_back(std::move(r));
    }
    if (msg.isShort()) return;
    const plat::NetGhost* own = game.GetMainRole();
    std::string ownName = own ? own->NetAttr(Const::net_name).toString() : "";
    plat::Value data = plat::Value::list();
    for (const DartRow& r : rows) {
        // The name looked up lies one past the count: with stolenTimes = 2 it is the third name.
        std::optional<std::string> robber = robberAt(r.robName, r.stolenTimes + 1LL);  // a count from the server may be the largest int
        // A tip is due for the own cart when there are robbers, the one looked up does not have
        // relation 50, and the own name does not occur in the robbers' text.
        bool due = own && !r.robName.empty() && r.charName == ownName &&
                   !(robber && c.getRelation(*robber) == 50) && r.robName.find(ownName) == std::string::npos;
        // The client remembers the count of the last tip, so a repeated list with the same count
        // raises no second one.
        if (due && r.stolenTimes != c.stolenTimes) {
            c.stolenTimes = r.stolenTimes;
            // No robbery yet (or a nonsense count) means no share to divide.
            double robMoney = r.stolenTimes > 0 ? (double(r.totalAwards) - r.remainAward) / r.stolenTimes : 0;
            // robMoney is the average loss per robbery: 1000 in total, 700 remaining and 2
            // robberies give 150.
            c.addTipsMsg("tip_car_robbed", plat::Value(plat::ValueMap{
                                               {"name", util::escapeMarkup(robber.value_or(""))}, {"robMoney", robMoney}}));
        }
        // Every kept row is forwarded, whether or not it raised a tip.
        data.push(r.toValue());
    }
    c.dispatchEvent(EVENT_PUSH_DART_DATA, {{"data", data}});
}

}  // namespace

const MessageGroup& othersGroup() {
    static const MessageGroup group{"others",
                                    {
                                        {cResInfoPlayer, on_cResInfoPlayer},
                                        {cResGetChartInfo, on_cResGetChartInfo},
                                        {cNotifyListChargeDart, on_cNotifyListChargeDart},
                                    }};
    return group;
}

}  // namespace app
