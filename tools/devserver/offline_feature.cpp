/*
 * Keeps an idling record and a refining count for each role and answers the two script paths of
 * those screens. Stopping an idling run turns the server's elapsed time into kills, experience and
 * coin; claiming moves the last two into the bag held by the items feature. Prepared accounts
 * start with a record to claim and get a buff on entering the game. The bag is reached through a
 * pointer the factory looks up, so the items feature must already be in the list it is given.
 */
#include "tools/devserver/offline_feature.h"

#include <chrono>

#include "platform/core/value.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;
namespace msg = plat::msg;
namespace wmsg = plat::wmsg;

bool offline::preparedAccount(const std::string& account) {
    // rfind with position 0 can match at the very start only, which makes it a prefix test:
    // "shot_offline_1" passes, "my_shot_offline" does not.
    return account == kScenarioAccount || account.rfind(kShotPrefix, 0) == 0;
}

namespace {

constexpr const char* kIdlePath = "gui.PanelOffline.onPanelData";
constexpr const char* kRefinePath = "gui.PanelMakeExp.handlePanelData";
// Experience is further multiplied by the selected map's number in idle(); coin is counted per
// idle minute, not per kill.
constexpr long long kExpPerKill = 120, kCoinPerKill = 15;

// since has a meaning only while idling is true. exp, coin and kills add up over several runs
// until they are claimed, and hasRecord tells whether there is something to claim. prepared marks
// that role() has seen this role before.
struct OfflineRole {
    int mapSelect = 1;
    bool idling = false;
    int64_t since = 0;
    bool hasRecord = false;
    long long exp = 0, coin = 0, kills = 0;
    int refinesLeft = offline::kRefinesADay;
    bool prepared = false;
};

int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Value maps() {
    // Monsters without coin or item lack the coinbind or itemid key altogether, rather than
    // carrying a zero.
    auto monster = [](const char* name, int hp, int exp, int prob, bool coin, bool item) {
        ValueMap m{{"monname", name}, {"hp", hp}, {"exp", exp}, {"prob", prob}};
        if (coin) m["coinbind"] = 20;
        if (item) m["itemid"] = 23000001;
        m["innerpowerExp"] = 5;
        return Value(m);
    };
    auto drops = [](std::initializer_list<int> ids) {
        ValueList out;
        for (int id : ids) out.push_back(Value(ValueMap{{"id", id}}));
        return Value(out);
    };
    // The place in this list, counted from one, is the mapSelect number. The changeMap check in
    // idle() accepts 1 to 3 and must follow when a map is added or removed.
    return Value(ValueList{
        Value(ValueMap{{"mapname", "比奇郊外"}, {"condition", "等级≥1级"},
                       {"dropItem", drops({40000001, 40000003, 10001, 10002})},
                       {"monConf", ValueList{monster("鹿", 100, 30, 3000, true, false), monster("稻草人", 80, 20, 5000, true, false)}}}),
        Value(ValueMap{{"mapname", "沃玛森林"}, {"condition", "等级≥30级"},
                       {"dropItem", drops({40000001, 40000008, 20001, 20002, 23000001, 10001, 10002})},
                       {"monConf", ValueList{monster("沃玛战士", 600, 150, 2000, true, true), monster("沃玛卫士", 900, 220, 1500, false, true)}}}),
        Value(ValueMap{{"mapname", "祖玛寺庙"}, {"condition", "VIP1可进入"},
                       {"dropItem", drops({40000001, 23000001, 30001})},
                       {"monConf", ValueList{monster("祖玛雕像", 2000, 600, 1000, true, true)}}}),
    });
}

Value shopRows() {
    ValueList out;
    const struct { int store; const char* name; int money, id, num, kind; } rows[] = {
        {1, "双倍经验符", 100, 28000012, 1, 102}, {2, "三倍经验符", 200, 28000013, 1, 102},
        {3, "挂机药水", 5000, 20001001, 5, 100}, {4, "内功丹", 50, 33070023, 1, 103}};
    for (const auto& r : rows)
        out.push_back(Value(ValueMap{{"storeId", r.store}, {"name", r.name}, {"money", r.money}, {"id", r.id},
                                     {"num", r.num}, {"MoneyKind", r.kind}}));
    return Value(out);
}

class OfflineFeature : public Feature {
public:
    // The activity's end is fixed when the feature is built: 26 hours, or 93600000 ms, later.
    // items may be null.
    explicit OfflineFeature(ItemsFeature* items) : mItems(items), mActivityEnd(nowSeconds() * 1000.0 + offline::kActivityMs) {}
    const char* name() const override { return "offline"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainRequest(out, msg::cReqPushLuaTable, [this](Session& s, ByteArray& in) -> std::optional<Answers> {
            const std::string path = in.readString();
            const std::string text = in.readString();
            // refine() always settles its path, even with an empty answer for an unknown word. The
            // idle path below differs: an empty answer there counts as not handled and falls
            // through to nullopt.
            if (!in.isShort() && path == kRefinePath) return refine(s, text);
            if (!in.isShort() && path == kIdlePath) {
                // Text that does not parse becomes a nil Value, so idle() still has something to
                // look into.
                const Value req = Value::fromJson(text).value_or(Value());
                Answers own = idle(s, req);
                if (!own.empty()) return own;
            }
            return std::nullopt;
        });
    }

    void onEnterGame(Session& s, Answers& out) override {
        if (!offline::preparedAccount(s.account)) return;
        // Called for its effect: the first access fills in the waiting record of a prepared
        // account.
        OfflineRole& r = role(s);
        (void)r;
        // The definition goes ahead of the change message, which refers to the buff by its id
        // alone.
        out.push_back(wmsg::write(wmsg::BuffDef{offline::kExpBuff, "双倍经验", "buff_40101", "获得经验翻倍", 401, 11, 1, 600}));
        ByteArray b = reply(msg::cNotifyBuffChange);
        b.writeInt(int(roleGhostId(s)));
        b.writeInt(offline::kExpBuff);
        b.writeInt(1);
        b.writeDouble(offline::kBuffSeconds);
        out.push_back(b);
    }

private:
    OfflineRole& role(const Session& s) {
        OfflineRole& r = mRoles.of(s.role);
        // The scenario's role comes back to a record waiting to be claimed.
        if (!r.prepared && offline::preparedAccount(s.account)) {
            // Matches what a run on map 1 would earn in experience: 300 kills at 120 each are
            // 36000.
            r.hasRecord = true;
            r.exp = 36000;
            r.coin = 450;
            r.kills = 300;
        }
        // Set on the first access whatever the account, so the record is filled in once and does
        // not come back after it has been claimed.
        r.prepared = true;
        return r;
    }

    Answers idle(Session& s, const Value& req) {
        const std::string action = req["actionid"].toString();
        OfflineRole& r = role(s);
        if (action == "check") {
            // Prepared accounts get the screen opened at once; others are told that no idling
            // runs.
            if (offline::preparedAccount(s.account))
                return {scriptPushBody("open", ValueMap{{"name", "extend_offline"}})};
            return {scriptPush("PanelOffline", R"({"cmd":"stop"})")};
        }
        if (action == "fresh") return {fresh(r)};
        if (action == "changeMap") {
            const int i = req["params"].at1(1).asInt();
            if (i < 1 || i > 3) return {notice("没有这张挂机地图")};
            r.mapSelect = i;
            return {scriptPushBody("PanelOffline", ValueMap{{"cmd", "changeMap"}, {"mapSelect", i}})};
        }
        if (action == "start") {
            r.idling = true;
            r.since = nowSeconds();
            return {scriptPush("PanelOffline", R"({"cmd":"start"})")};
        }
        if (action == "stop") {
            // What the client sends is made up for show; the record is the server's time.
            if (r.idling) {
                // Started minutes count in full: 125 seconds give 125 / 60 + 1 = 3. On map 2 that
                // adds 18 kills, 18 * 120 * 2 = 4320 experience and 45 coin. The map is the one
                // selected at the stop.
                const long long minutes = (nowSeconds() - r.since) / 60 + 1;
                r.kills += minutes * 6;
                r.exp += minutes * 6 * kExpPerKill * r.mapSelect;
                r.coin += minutes * kCoinPerKill;
                r.hasRecord = true;
            }
            r.idling = false;
            return {scriptPush("PanelOffline", R"({"cmd":"stop"})"), fresh(r)};
        }
        if (action == "get") {
            if (!r.hasRecord) return {notice("没有可领取的挂机奖励")};
            // Must come before the amounts are zeroed, as giveRecord() reads them from the role.
            // The refresh at the end then shows no record.
            Answers out = giveRecord(s, r);
            r.hasRecord = false;
            r.exp = r.coin = r.kills = 0;
            out.push_back(notice("挂机奖励已领取"));
            out.push_back(fresh(r));
            return out;
        }
        if (action == "quickget") return {notice("VIP经验已领取")};
        if (action == "shop") return {scriptPushBody("PanelOffline", ValueMap{{"cmd", "shop"}, {"shop", shopRows()}})};
        if (action == "buy") return {notice("购买成功")};
        // Empty means the action is unknown here, and the request passes on to the handlers
        // behind.
        return {};
    }

    static ByteArray fresh(const OfflineRole& r) { return scriptPushBody("PanelOffline", freshBody(r)); }
    static Value freshBody(const OfflineRole& r) {
        // The record key is added further down only when there is one to claim. The VIP bonus is
        // 30 percent of the experience: 36000 gives 10800.
        ValueMap d{{"cmd", "fresh"}, {"mapSelect", r.mapSelect}, {"mapData", maps()}, {"state", r.idling ? 1 : 0},
                   {"vipExpAdd", double(r.exp) * 0.3}};
        if (r.hasRecord)
            d["record"] = ValueMap{{"monNum", double(r.kills)},
                                   {"award", ValueList{Value(ValueMap{{"id", 40000001}, {"num", double(r.exp)}}),
                                                       Value(ValueMap{{"id", 40000003}, {"num", double(r.coin)}})}}};
        return Value(d);
    }

    // The experience and bound coin go to the bag as their currency items.
    Answers giveRecord(Session& s, const OfflineRole& r) {
        Answers out;
        ItemsFeature::RoleItems* items = mItems ? mItems->roleItems(s.role) : nullptr;
        if (!items) return out;
        // Shared by both rewards, so the second search goes on from the cell the first has just
        // filled and finds the next empty one.
        int pos = 0;
        for (auto [type, num] : {std::pair{40000001, r.exp}, std::pair{40000003, r.coin}}) {
            // A zero amount takes no cell.
            if (num <= 0) continue;
            while (pos < ItemsFeature::kBagCells && items->items.count(pos)) ++pos;
            if (pos >= ItemsFeature::kBagCells) break;
            app::NetItem item;
            item.position = pos;
            item.mTypeID = type;
            // The amounts are 64-bit but the item's number is an int, so they are capped at two
            // thousand million, just below the int limit of 2147483647.
            item.mNumber = int(num > 2000000000 ? 2000000000 : num);
            // Stored before the change message is built, since that message is made from the bag
            // and the position.
            items->items[pos] = item;
            out.push_back(ItemsFeature::changeMessage(*items, pos));
        }
        return out;
    }

    Answers refine(Session& s, const std::string& text) {
        OfflineRole& r = role(s);
        if (text == "getPanelData") return {panelData(r)};
        if (text == "getMakeExp") {
            if (r.refinesLeft <= 0) return {notice("今日炼制次数已用完")};
            // Taken off first, so the panel data sent along shows the new count.
            --r.refinesLeft;
            return {notice("炼制成功，获得经验500000"), panelData(r)};
        }
        return {};
    }

    Value panelDataBody(const OfflineRole& r) const {
        // Milliseconds until the activity ends, held at 0 once it is over.
        const double left = mActivityEnd - nowSeconds() * 1000.0;
        return Value(ValueMap{{"exp", 500000}, {"upLev", 2}, {"vcion", 100}, {"times", r.refinesLeft},
                              {"time", left > 0 ? left : 0}});
    }
    ByteArray panelData(const OfflineRole& r) const { return scriptPushBody("panelNeedData", panelDataBody(r)); }

    // Not owned; the feature list given to the factory holds it, and it has to live as long as
    // this feature.
    ItemsFeature* mItems;
    double mActivityEnd;
    RoleStore<OfflineRole> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeOfflineFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    // Stays null when the list has no items feature; claiming then puts nothing in a bag. With
    // several, the last one is used.
    ItemsFeature* items = nullptr;
    for (const auto& f : before)
        if (auto* i = dynamic_cast<ItemsFeature*>(f.get())) items = i;
    return std::make_unique<OfflineFeature>(items);
}

}  // namespace devserver
