/*
 * Answers the client's shop and recharge script requests from balances and claims kept in memory
 * for each role. onScript takes a script path and a text, finds the role's state and, for all but
 * the recharge prompt, parses the text as JSON and passes its action to that path's handler.
 * Handlers refuse before they change anything, then build pushes from the updated state, so the
 * update has to come first. A result of nullopt means the request is not handled here, while an
 * empty Answers means handled with nothing to send. Goods and gifts reach the bag through the
 * items feature.
 */
#include "tools/devserver/shop_feature.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;
namespace msg = plat::msg;

namespace {

// Bounds the level taken from a scenario or a request, and sets the length of the level and
// red-point lists.
constexpr int kVipLevels = 10;
constexpr int kVipStep = 1000;  // sponsorship needed per level, in diamonds recharged

// One row of the shop's table. kind picks the balance that money is taken from, item and count are
// what a purchase puts in the bag, and id has to be unique across all tabs because a purchase is
// looked up by id alone.
struct Good {
    int id, position;
    const char* name;
    int money, kind, item, count, bind;
};

// About ten goods a tab, listed out of position order; one of an unknown money kind.
const std::vector<Good>& goodsOf(int tab) {
    // Static, so the reference returned here and the pointer store keeps to a row stay valid after
    // the call.
    static const std::vector<Good> tabs[4] = {
        {{101, 3, "攻击宝石", 300, 102, 25010001, 1, 0},   {102, 1, "强化石", 20, 102, 40002001, 5, 1},
         {103, 2, "高级强化石", 80, 102, 40002002, 2, 1},  {104, 5, "改名卡", 500, 102, 33070023, 1, 0},
         {105, 4, "神圣宝石", 600, 102, 25060001, 1, 2},   {106, 6, "宝藏钥匙", 50, 102, 24060001, 1, 0},
         {107, 7, "魂石", 120, 102, 54076666, 1, 1},       {108, 8, "强化+12卷轴", 900, 102, 28000014, 1, 0},
         {109, 9, "强化+15卷轴", 1500, 102, 28000013, 1, 0}, {110, 10, "神秘礼包", 10, 104, 28000012, 1, 0}},
        {{201, 2, "强化石", 10, 103, 40002001, 5, 1},      {202, 1, "金创药", 2, 103, 20001001, 10, 1},
         {203, 3, "魔法药", 2, 103, 20001002, 10, 1},      {204, 4, "宝藏钥匙", 30, 103, 24060001, 1, 1},
         {205, 5, "铁矿", 5, 103, 40001001, 20, 0},        {206, 6, "攻击宝石", 200, 103, 25010001, 1, 1},
         {207, 7, "魂石", 80, 103, 54076666, 1, 1},        {208, 8, "高级强化石", 60, 103, 40002002, 1, 1},
         {209, 9, "改名卡", 400, 103, 33070023, 1, 1}},
        {{301, 1, "金创药", 500, 100, 20001001, 1, 0},     {302, 2, "魔法药", 500, 100, 20001002, 1, 0},
         {303, 3, "金创药(大)", 4500, 100, 20001001, 10, 0}, {304, 4, "魔法药(大)", 4500, 100, 20001002, 10, 0},
         {305, 5, "铁矿", 1000, 100, 40001001, 5, 0},      {306, 6, "强化石", 8000, 100, 40002001, 1, 2},
         {307, 7, "宝藏钥匙", 20000, 100, 24060001, 1, 0}, {308, 8, "攻击宝石", 50000, 100, 25010001, 1, 0},
         {309, 9, "神圣宝石", 90000, 100, 25060001, 1, 0}, {310, 10, "改名卡", 200000, 100, 33070023, 1, 0}},
        {{401, 1, "强化石", 100, 101, 40002001, 1, 1},     {402, 2, "高级强化石", 400, 101, 40002002, 1, 1},
         {403, 3, "攻击宝石", 800, 101, 25010001, 1, 1},   {404, 4, "神圣宝石", 1200, 101, 25060001, 1, 1},
         {405, 5, "魂石", 600, 101, 54076666, 1, 0},       {406, 6, "宝藏钥匙", 300, 101, 24060001, 1, 0},
         {407, 7, "强化+12卷轴", 2000, 101, 28000014, 1, 0}, {408, 8, "强化+15卷轴", 3000, 101, 28000013, 1, 0},
         {409, 9, "强化+20卷轴", 5000, 101, 28000012, 1, 0}, {410, 10, "改名卡", 900, 101, 33070023, 1, 0}},
    };
    static const std::vector<Good> none;
    // Tabs count from 1 and the array from 0, so tab 4 reads tabs[3]. A tab outside 1 to 4 gets
    // the empty list instead of a read past the array.
    return tab >= 1 && tab <= 4 ? tabs[tab - 1] : none;
}

// Currency name for the "not enough" notice. An unlisted kind such as 104 gives an empty text, but
// store turns such a good away before it asks for a name.
const char* kindName(int kind) {
    switch (kind) {
        case 100: return "金币";
        case 101: return "城战积分";
        case 102: return "钻石";
        case 103: return "元宝";
        default: return "";
    }
}

// What the shop remembers of one role. The initial values are also the state useScenario starts
// from: with 100 vcoin a role can buy good 102 for 20 but not good 101 for 300.
struct Role {
    double gold = 10000, goldBind = 500;
    long long vcoin = 100, vcoinBind = 20;
    int vip = 0;
    long long recharged = 0;           // sponsorship so far
    int firstGift = -1;                // -1 not recharged, 0 claimable, 1 claimed
    int dailyLing = 0;                 // the daily gift claimed
    int investYr = 0, investMy = 0, investXh = 0;  // 1 invested (my, xh: the day)
    // Plan key plus row number. planList builds the same text to mark a row as claimed, so both
    // places must form it alike.
    std::set<std::string> claimedRows;  // "yr3", "my1"...
    // Levels whose gift is taken. A level from 1 up to vip that is absent here shows a red point.
    std::set<int> vipClaimed;
};

class ShopFeature : public Feature {
public:
    explicit ShopFeature(ItemsFeature* items) : mItems(items) {}
    const char* name() const override { return "shop"; }

    void useScenario(const Scenario& s) override {
        Role& r = mRoles.of(s.role.name);
        // Start from the defaults so that claims and balances left by an earlier scenario for this
        // role don't carry over.
        r = Role{};
        r.vip = std::clamp(s.vip, 0, kVipLevels);
        // Half a step above the level's threshold, so the bar toward the next level is partly
        // filled: level 3 gives 3 * 1000 + 500 = 3500. At level 0 the 500 stays under the 600 that
        // the daily gift asks for.
        r.recharged = r.vip * kVipStep + kVipStep / 2;
        if (r.vip > 0) r.vipClaimed.insert(1);  // one gift claimed already
        // A kind the scenario doesn't list keeps its default. Both diamond balances are held
        // between 0 and 2^40; the gold amounts are taken as given.
        for (const auto& [kind, amount] : s.money) {
            if (kind == kGold) r.gold = double(amount);
            if (kind == kGoldBind) r.goldBind = double(amount);
            if (kind == kDiamonds) r.vcoin = std::clamp<long long>(amount, 0, 1LL << 40);
            if (kind == kDiamondsBind) r.vcoinBind = std::clamp<long long>(amount, 0, 1LL << 40);
        }
    }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainRequest(out, msg::cReqPushLuaTable, [this](Session& s, ByteArray& in) -> std::optional<Answers> {
            // Both strings are read before the length check, because a short read shows only
            // afterwards; a truncated request is then left unhandled.
            const std::string path = in.readString(), text = in.readString();
            if (in.isShort()) return std::nullopt;
            return onScript(s, path, text);
        });
    }

private:
    std::optional<Answers> onScript(Session& s, const std::string& path, const std::string& text) {
        Role& r = mRoles.of(s.role);
        // Matched before the JSON parse because this path carries a bare word such as "open" or
        // "check", which is not a JSON object.
        if (path == "server.showChongzhi") return recharge(text);
        auto body = Value::fromJson(text);
        // The path has not been matched yet at this point, so a text that is no JSON object is
        // declined without a notice: it may be meant for another feature.
        if (!body || !body->isMap()) return std::nullopt;
        const std::string action = body->get("actionid").toString();
        if (path == "gui.PanelStore.onPanelData") return store(s, r, action, *body);
        if (path == "gui.PanelCharge.onPanelData" && action == "fresh") return Answers{chargeList()};
        if (path == "gui.PanelFirstRecharge.onPanelData") return firstGift(s, r, action);
        if (path == "gui.PanelDailyRecharge.onPanelData") return dailyGift(s, r, action);
        if (path == "gui.PanelInvest.handlePanelData") return invest(s, r, action, *body);
        if (path == "gui.PanelVip.onPanelData") return vip(s, r, action, *body);
        if (path == "gui.PanelSuperVip.handlePanelData") return superVip(action);
        if (path == "gui.PanelActivityGuide.onPanelData") return schedule(action, *body);
        return std::nullopt;
    }

    // The recharge prompt; its confirm comes back as "open", which opens the recharge screen.
    static std::optional<Answers> recharge(const std::string& text) {
        if (text == "open") return Answers{scriptPush("open", Value(ValueMap{{"name", "panel_charge"}}).toJson())};
        // Any text but "open" brings up the prompt; "check" only changes the wording to say that
        // diamonds are short.
        const char* str = text == "check" ? "钻石不足，是否前往充值？" : "是否前往充值？";
        return Answers{scriptPushBody("showConfirm", Value(ValueMap{{"str", str},
                                                                   {"labelConfirm", "前往充值"},
                                                                   {"labelCancel", "取消"},
                                                                   {"callFunc", "server.showChongzhi"},
                                                                   {"book", "open"}}))};
    }

    // The fields carry no labels, so their order and widths are the format: none may be dropped or
    // moved, not even the zeros at the end.
    ByteArray money(const Role& r) const {
        ByteArray b = reply(msg::cNotifyGameMoneyChange);
        b.writeDouble(r.gold);
        b.writeDouble(r.goldBind);
        // The balance is a long long but the field is an int, so anything above 2^30 is sent as
        // 1073741824 and a balance of 2^40 doesn't wrap. The role's own balance keeps its full
        // amount, and purchases use that.
        b.writeInt(int(std::min<long long>(r.vcoin, 1 << 30)));
        b.writeInt(int(std::min<long long>(r.vcoinBind, 1 << 30)));
        b.writeDouble(0);
        b.writeInt(0);
        b.writeDouble(0);
        b.writeInt(0);
        return b;
    }

    // Hands out on to the items feature, so the place of this call among the caller's push_backs
    // decides where the bag's answers fall. mItems can be null, and then nothing is handed out.
    void give(const Session& s, int type, int count, Answers& out) {
        if (mItems) mItems->giveToBag(s.role, type, count, out);
    }

    std::optional<Answers> store(Session& s, Role& r, const std::string& action, const Value& body) {
        // A missing or non-numeric tab means the first tab.
        const int tab = body["tab"].isNumber() ? body["tab"].asInt() : 1;
        if (action == "fresh") {
            ValueList list;
            // An unknown tab is still answered, with an empty list.
            for (const Good& g : goodsOf(tab))
                list.push_back(Value(ValueMap{{"id", g.id}, {"position", g.position}, {"name", g.name},
                                              {"money", g.money}, {"MoneyKind", g.kind}, {"itemBaseId", g.item},
                                              {"itemNum", g.count}, {"bind", g.bind}}));
            return Answers{scriptPushBody("PanelStore", Value(ValueMap{{"cmd", "fresh"}, {"storeData", Value(list)}}))};
        }
        if (action != "buy") return std::nullopt;
        const Good* good = nullptr;
        // The request's tab plays no part in a purchase: the four tabs are searched in turn until
        // one holds the id. Ids are compared as text, so the client may send a number or a string.
        for (int t = 1; t <= 4 && !good; ++t)
            for (const Good& g : goodsOf(t))
                if (Value(g.id).toString() == body["id"].toString()) good = &g;
        if (!good) return Answers{notice("该商品已下架")};
        // At most one of the two pointers is set, since gold is stored as double and diamonds as
        // whole numbers. Good 110, with kind 104, sets neither and is refused below.
        double* balance = good->kind == 100 ? &r.gold : good->kind == 101 ? &r.goldBind : nullptr;
        long long* whole = good->kind == 102 ? &r.vcoin : good->kind == 103 ? &r.vcoinBind : nullptr;
        if (!balance && !whole) return Answers{notice("该商品暂不出售")};
        // The 2^40 cap in useScenario is far below 2^53, so turning a diamond balance into a
        // double loses nothing.
        const double have = balance ? *balance : double(*whole);
        if (have < good->money) return Answers{notice(std::string(kindName(good->kind)) + "不足")};
        // All refusals are behind by now, so a refused purchase costs nothing. Buying good 202
        // with a vcoinBind of 20 leaves 20 - 2 = 18 and hands out ten of item 20001001.
        if (balance) *balance -= good->money;
        else *whole -= good->money;
        // money copies the balances as they stand, so it has to come after the deduction.
        Answers out{money(r)};
        give(s, good->item, good->count, out);
        out.push_back(notice(std::string("购买成功：") + good->name));
        return out;
    }

    // Each tier is worth a hundred diamonds per yuan: the tier of 6 is sent as id "t6" with vcoin
    // 600.
    static ByteArray chargeList() {
        static const std::pair<int, const char*> tiers[] = {{6, "icon_01"},   {30, "icon_02"},  {98, "icon_03"},
                                                            {198, "icon_04"}, {328, "icon_05"}, {648, "icon_06"}};
        ValueList list;
        for (const auto& [yuan, res] : tiers)
            list.push_back(Value(ValueMap{{"id", "t" + std::to_string(yuan)}, {"num", yuan}, {"vcoin", yuan * 100},
                                          {"res", res}}));
        return scriptPushBody("PanelCharge", Value(ValueMap{{"cmd", "fresh"}, {"data", Value(list)}, {"limit6Charge", 0}}));
    }

    std::optional<Answers> firstGift(Session& s, Role& r, const std::string& action) {
        if (action == "receive") {
            // Both -1 and 1 are turned away here with the same notice; only 0 lets the gift
            // through.
            if (r.firstGift != 0) return Answers{notice("首充后才能领取")};
            // Marked before firstState runs, so the push shows the gift as claimed and a repeated
            // request is refused.
            r.firstGift = 1;
            Answers out;
            give(s, 25010001, 1, out);
            out.push_back(firstState(r));
            return out;
        }
        if (action != "init") return std::nullopt;
        return Answers{firstState(r)};
    }
    static ByteArray firstState(const Role& r) {
        const int awards[][2] = {{10002, 1}, {25010001, 2}, {40002002, 5}, {24060001, 3}, {33070023, 1}};
        ValueList list;
        for (const auto& a : awards) list.push_back(Value(ValueMap{{"typeId", a[0]}, {"num", a[1]}}));
        // Only the first award carries an effect. The index relies on awards having at least one
        // row.
        list[0].set("effect", 65090);
        return scriptPushBody("PanelFirstRecharge", Value(ValueMap{{"cmd", "init"},
                                                                  {"table", Value(ValueMap{{"awards", Value(list)},
                                                                                           {"state", r.firstGift}})}}));
    }

    std::optional<Answers> dailyGift(Session& s, Role& r, const std::string& action) {
        if (action == "receive") {
            // One notice covers both refusals, too little recharged and already claimed. A level 1
            // scenario has 1500 recharged and passes; a level 0 one has 500 and doesn't.
            if (r.recharged < 600 || r.dailyLing) return Answers{notice("今日充值未达到要求")};
            r.dailyLing = 1;
            Answers out;
            give(s, 40002002, 2, out);
            out.push_back(dailyState(r));
            return out;
        }
        if (action != "reqUpdateData") return std::nullopt;
        return Answers{dailyState(r)};
    }
    static ByteArray dailyState(const Role& r) {
        // The amount still to recharge, held at zero once the goal is passed: 500 leaves 100, 1500
        // leaves 0.
        const long long again = std::max<long long>(0, 600 - r.recharged);
        ValueMap table{{"value", 1888},
                       {"ids", Value(ValueList{Value(25010001), Value(40002002), Value(24060001), Value(20001001)})},
                       {"nums", Value(ValueList{Value(1), Value(2), Value(1), Value(20)})},
                       {"need", 600}};
        return scriptPushBody("PanelDailyRecharge", Value(ValueMap{{"cmd", "updateRechargeAwards"},
                                                                  {"againc", double(again)},
                                                                  {"ling", r.dailyLing},
                                                                  {"hideBtn", r.dailyLing == 1},
                                                                  {"dataTable", Value(table)}}));
    }

    std::optional<Answers> invest(Session& s, Role& r, const std::string& action, const Value& body) {
        // Handled, with nothing to send; nullopt would report the request as not the shop's.
        if (action == "fresh") return Answers{};
        // The plans share three actions and differ by suffix: for "my" they are initMy, investmy
        // and getawardmy.
        for (const char* plan : {"yr", "my", "xh"}) {
            const std::string key = plan;
            std::string init = "init" + key;
            // Index 4 is the first letter after "init", so "inityr" becomes "initYr". The
            // arithmetic holds only while plan keys begin with a lower-case letter.
            init[4] = char(init[4] - 'a' + 'A');
            if (action == init) return Answers{planList(r, key)};
            // A reference, so setting state below writes the role's own field.
            int& state = key == "yr" ? r.investYr : key == "my" ? r.investMy : r.investXh;
            if (action == "invest" + key) {
                if (state) return Answers{notice("您已投资过该计划")};
                if (key == "yr" && r.vip < 1) return Answers{notice("投资需要VIP1")};
                if (r.vcoin < 1000) return Answers{notice("钻石不足")};
                r.vcoin -= 1000;
                // Any non-zero value counts as invested. planList sends it as investState for yr
                // and as buydates for my and xh.
                state = key == "yr" ? 1 : 3;
                return Answers{money(r), planList(r, key), notice("投资成功")};
            }
            if (action == "getaward" + key) {
                const std::string row = key + body["tag"].toString();
                if (!state) return Answers{notice("请先投资")};
                // insert tests and records the claim in one step. It comes after the investment
                // check, so a claim refused there leaves the row open for later.
                if (!r.claimedRows.insert(row).second) return Answers{notice("该奖励已领取")};
                Answers out;
                give(s, 40002001, 5, out);
                out.push_back(planList(r, key, true));
                return out;
            }
        }
        return std::nullopt;
    }
    ByteArray planList(const Role& r, const std::string& key, bool noReplace = false) const {
        ValueList rows;
        for (int i = 1; i <= 7; ++i) {
            // The item alternates between odd and even rows and the amount is twice the row
            // number, so row 5 offers ten of 40002001.
            ValueMap row{{"typeId", i % 2 ? 40002001 : 25010001}, {"num", i * 2},
                         {"getState", r.claimedRows.count(key + std::to_string(i)) ? 1 : 0}};
            if (key == "yr") {
                // Rows 1 to 4 need 30, 40, 50 and 60. Rows 5 to 7 start again at 1, 2 and 3, with
                // isZs telling the two scales apart.
                row["needlevel"] = i <= 4 ? 20 + i * 10 : i - 4;
                row["isZs"] = i <= 4 ? 0 : 1;
            } else {
                row["needdays"] = i;
            }
            rows.push_back(Value(row));
        }
        ValueMap body{{"cmd", key}, {"childCmd", "updateList"}, {"table", Value(rows)}, {"noReplace", noReplace}};
        if (key == "yr") {
            body["remainnum"] = 37;
            body["investState"] = r.investYr;
        } else {
            body["buydates"] = key == "my" ? r.investMy : r.investXh;
        }
        return scriptPushBody("PanelInvest", Value(body));
    }

    std::optional<Answers> vip(Session& s, Role& r, const std::string& action, const Value& body) {
        if (action == "fresh") {
            ValueList levels;
            // After a level 3 scenario, which has level 1 claimed already, the red points fall on
            // levels 2 and 3.
            for (int lv = 1; lv <= kVipLevels; ++lv)
                levels.push_back(Value(ValueMap{{"lv", lv}, {"name", "VIP" + std::to_string(lv)},
                                                {"redPoint", lv <= r.vip && !r.vipClaimed.count(lv)}}));
            return Answers{scriptPushBody("PanelVip", Value(ValueMap{{"cmd", "fresh"}, {"vipLv", r.vip},
                                                                     {"vipData", Value(levels)}}))};
        }
        if (action == "getBuff") return Answers{notice(r.vip > 0 ? "获得赞助状态：攻击加成1小时" : "赞助后才能领取状态")};
        // A missing level becomes 0 and 12 becomes 10, so the code below can count on a value from
        // 0 to kVipLevels.
        const int lv = std::clamp(body["vip"].isNumber() ? body["vip"].asInt() : 0, 0, kVipLevels);
        if (action == "vipinfo") return Answers{vipInfo(r, lv)};
        if (action == "getAward") {
            // The clamp leaves 0 for a missing field, so 0 is refused along with levels above the
            // role's own.
            if (lv < 1 || lv > r.vip) return Answers{notice("您的赞助等级不足")};
            // insert tests and records in one step, and the vipInfo built below then shows the
            // level as claimed.
            if (!r.vipClaimed.insert(lv).second) return Answers{notice("您已领取过该奖励！")};
            Answers out;
            give(s, 25060001, lv, out);
            out.push_back(vipInfo(r, lv));
            return out;
        }
        return std::nullopt;
    }
    static ByteArray vipInfo(const Role& r, int lv) {
        ValueList perks{Value("<font color=#ffd700>VIP" + std::to_string(lv) + "特权</font>"),
                        Value("每日可领取赞助状态：攻击加成" + std::to_string(lv * 2) + "%"),
                        Value("背包格子增加" + std::to_string(lv * 5) + "格"),
                        Value("挂机经验提高" + std::to_string(lv * 10) + "%")};
        ValueList award;
        if (lv > 0) award.push_back(Value(ValueMap{{"id", 25060001}, {"num", lv}}));
        award.push_back(Value(ValueMap{{"id", 40002002}, {"num", lv * 3}}));
        ValueList reds;
        // The flags cover every level, level 1 first, and not just the one asked for, so a single
        // claim refreshes them all.
        for (int l = 1; l <= kVipLevels; ++l) reds.push_back(Value(l <= r.vip && !r.vipClaimed.count(l)));
        const bool claimable = lv <= r.vip && !r.vipClaimed.count(lv);
        // vipExp is capped at the shown level's goal: with 3500 recharged, level 2 shows 2000 of
        // 2000 and level 4 shows 3500 of 4000.
        return scriptPushBody("PanelVip", Value(ValueMap{{"cmd", "vipinfo"},
                                                         {"vipInfoData", Value(perks)},
                                                         {"vipExp", double(std::min<long long>(r.recharged, lv * kVipStep))},
                                                         {"vipMax", lv * kVipStep},
                                                         {"vipAward", Value(award)},
                                                         {"isGot", r.vipClaimed.count(lv) ? 1 : 0},
                                                         {"redPoints", Value(reds)},
                                                         {"showBuff", r.vip > 0},
                                                         {"btnGetShow", claimable}}));
    }

    static std::optional<Answers> superVip(const std::string& action) {
        const Value contact(ValueMap{{"cmd", action}, {"qqinfo", "客服QQ：800012345（工作日 9:00-18:00）"}});
        if (action == "fresh") return Answers{scriptPushBody("PanelSuperVip", contact)};
        // Accepts exactly gl1 to gl9; gl0 and gl10 end in nullopt. The size test comes first and
        // keeps action[2] in range.
        if (action.size() == 3 && action.compare(0, 2, "gl") == 0 && action[2] >= '1' && action[2] <= '9')
            return Answers{notice("回收条件未达成（档位" + action.substr(2) + "）"), scriptPushBody("PanelSuperVip", contact)};
        return std::nullopt;
    }

    // The day's activities, one in each state, and their details.
    static std::optional<Answers> schedule(const std::string& action, const Value& body) {
        struct Act {
            const char* name;
            int start, end, level, state;
            const char* explain;
        };
        // The name is also the key of the details map in reqActsAllInfo, so two rows must not
        // share one.
        static const Act acts[] = {
            {"双倍经验", 1200, 1400, 30, 2, "活动期间打怪经验翻倍。"},
            {"魔龙来袭", 1930, 2030, 40, 2, "魔龙降临比奇城外，击杀可获得丰厚奖励。"},
            {"世界BOSS", 2100, 2130, 50, 1, "世界首领将在指定时间刷新。"},
            {"沙城争霸", 2000, 2100, 80, 3, "行会之间争夺沙巴克城。"},
            {"护送镖车", 1800, 1900, 35, 4, "护送镖车到达目的地可获得经验与金币。"},
            {"答题活动", 905, 930, 20, 5, "回答问题赢取奖励。"},
        };
        if (action == "reqActsData") {
            ValueList rows;
            for (const Act& a : acts)
                rows.push_back(Value(ValueMap{{"name", a.name}, {"startTime", a.start}, {"endTime", a.end},
                                              {"levelLimit", a.level}, {"openState", a.state}}));
            return Answers{scriptPushBody("PanelActivityGuide",
                                          Value(ValueMap{{"cmd", "updateClientShow"}, {"actsTable", Value(rows)}}))};
        }
        if (action == "reqActsAllInfo") {
            ValueMap info;
            int n = 0;
            for (const Act& a : acts) {
                ValueList awards;
                const int items[] = {25010001, 40002002, 24060001, 20001001, 40002001, 33070023};
                // n is the row's place in acts, giving 2, 3, 4, 5, 6 and 2 awards in turn. The % 5
                // keeps the count within the six entries of items.
                for (int k = 0; k < 2 + (n % 5); ++k) awards.push_back(Value(ValueMap{{"id", items[k]}, {"num", k + 1}}));
                info[a.name] = Value(ValueMap{{"explain", a.explain}, {"awards", Value(awards)}});
                ++n;
            }
            return Answers{scriptPushBody("PanelActivityGuide",
                                          Value(ValueMap{{"cmd", "senderActsInfo"}, {"actsInfo", Value(info)}}))};
        }
        if (action == "btnGo") return Answers{notice("正在前往：" + body["nameIndex"].toString())};
        return std::nullopt;
    }

    // Borrowed, not owned: the items feature has to outlive this one. May be null.
    ItemsFeature* mItems;
    RoleStore<Role> mRoles;
};

}  // namespace

// Looks only among the features made so far, so the items feature has to be made ahead of the shop
// for goods and gifts to reach the bag.
std::unique_ptr<Feature> makeShopFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    return std::make_unique<ShopFeature>(ItemsFeature::among(before));
}

}  // namespace devserver
