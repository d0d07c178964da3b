/*
 * Answers the script requests of four panels with sample page data and remembers what each role
 * has claimed or bought. onScript picks the handler by script path: the celebration and merge
 * paths share hall, the festival path tries its own pages first and then borrows from hall, and
 * the last path goes to mystery. A claim or purchase changes the role's record first, and the
 * reply is then the whole page rebuilt from that record. The halls work on one record per role, so
 * flash-sale stock and return claims changed in one hall show in the others.
 */
#include "tools/devserver/celebration_feature.h"

#include <algorithm>
#include <ctime>
#include <set>

#include "platform/core/value.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;

namespace {

const char kCelebration[] = "gui.PanelCelebrationAct.onPanelData";
const char kMerge[] = "gui.PanelHeQuAct.onPanelData";
const char kFestival[] = "gui.PanelJingCaiAct.onPanelData";
const char kMystery[] = "gui.PanelMysteryStore.handlePanelData";

constexpr int kDay = 86400;
// Added to the current time whenever the shop's refresh moment is set anew.
constexpr int kRefreshSeconds = 120;

// Pages index this list directly, so it must keep at least ten entries: mystery wraps at 10,
// cumulative reaches index 8 and returns reads 1 to 7.
const std::vector<int>& prizes() {
    static const std::vector<int> ids = {20001001, 20001002, 40002001, 40002002, 24060001,
                                         25010001, 25060001, 54076666, 33070023, 28000014};
    return ids;
}

Value award(int id, int num) { return Value(ValueMap{{"id", id}, {"num", num}}); }
Value awards(std::initializer_list<std::pair<int, int>> list) {
    ValueList out;
    for (const auto& [id, num] : list) out.push_back(award(id, num));
    return Value(std::move(out));
}

// One flash-sale row. The first default below reads: item 40002001, money kind 102, pricey 100,
// price 60, 3 left, 5 per purchase row. Only `left` changes after the record is made.
struct Good {
    const char* name;
    int id, kind;
    double pricey, price;
    int left, num;
};

// One role's progress in the halls. The defaults mix claimed and unclaimed rows, so a new role
// shows both states at once.
struct Role {
    // Both are sent as `ling`: rechargeLing goes from 1 to 2 on a claim, loginLing from 0 to 1.
    int rechargeLing = 1, loginLing = 0;
    std::vector<Good> goods = {{"强化石", 40002001, 102, 100, 60, 3, 5},      {"宝藏钥匙", 24060001, 103, 50, 30, 0, 1},
                               {"高级强化石", 40002002, 102, 300, 180, 2, 2}, {"魂石", 54076666, 103, 120, 88, 1, 1},
                               {"改名卡", 33070023, 102, 500, 250, 3, 1}};
    // Row numbers counted from 1, the same numbers a claim sends as its index. Being sets, they
    // take a repeated claim without any change.
    std::set<int> langyaClaimed = {1}, longxinClaimed, siegeClaimed = {1}, czClaimed = {1}, xfClaimed;
    // The mystery shop: its refresh moment, offers bought, refreshes done.
    long long refreshAt = 0;
    // Both refresh actions check this before they move refreshAt.
    bool pastMoment = false;
    std::set<int> bought;
    // Counts paid and timed refreshes alike; mystery uses it to shift which prizes are on offer.
    int refreshes = 0;
    std::string mysteryType = "PanelCelebrationAct";  // the hall that asked last
};

long long now() { return static_cast<long long>(std::time(nullptr)); }

class CelebrationFeature : public Feature {
public:
    const char* name() const override { return "celebration"; }

    // Starts the scenario's role from a fresh record, so claims from an earlier run do not carry
    // over. The reset has to come first, as it would wipe pastMoment and refreshAt. A moment 600
    // seconds back is not zero, so mystery's first-use check leaves it alone.
    void useScenario(const Scenario& s) override {
        Role& r = mRoles.of(s.role.name);
        r = Role{};
        r.pastMoment = s.smsdPast != 0;
        if (r.pastMoment) r.refreshAt = now() - 600;
    }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) {
            return onScript(mRoles.of(s.role), path, body);
        });
    }

private:
    std::optional<Answers> onScript(Role& r, const std::string& path, const Value& body) {
        const std::string action = body["actionid"].toString();
        // A missing or non-numeric index becomes 0, which the indexed claims reject because their
        // rows start at 1; the page is still sent.
        const int index = body["params"]["index"].isNumber() ? int(body["params"]["index"].asNumber()) : 0;
        if (path == kCelebration || path == kMerge) {
            const bool merge = path == kMerge;
            // The shop's script path does not tell the two halls apart, so its reply takes the
            // type of whichever hall sent the last request. The festival path leaves this value as
            // it was.
            r.mysteryType = merge ? "PanelHeQuAct" : "PanelCelebrationAct";
            return hall(r, merge, action, index);
        }
        if (path == kFestival) return festival(r, action, index);
        if (path == kMystery) return mystery(r, action, body["param"]);
        return std::nullopt;
    }

    // Builds one push to a panel. The command travels among the fields under `cmd`, so a field of
    // that name passed in would be overwritten.
    static ByteArray out(const std::string& type, const std::string& cmd, ValueMap fields) {
        fields["cmd"] = cmd;
        return scriptPushBody(type, Value(std::move(fields)));
    }

    // Turns key and title pairs into the tab table, keeping the order of the list.
    static Value tabs(const std::vector<std::pair<const char*, const char*>>& list) {
        ValueList t;
        for (const auto& [key, title] : list) t.push_back(Value(ValueMap{{"nameStr", key}, {"name", title}}));
        return Value(std::move(t));
    }

    // Serves the celebration and merge halls, which differ here in reply type, actType and red
    // dots. Festival also calls it, with `merge` false. An unknown action gives nullopt, so the
    // request is not taken as handled.
    std::optional<Answers> hall(Role& r, bool merge, const std::string& action, int index) {
        const std::string type = merge ? "PanelHeQuAct" : "PanelCelebrationAct";
        auto one = [&](const std::string& cmd, ValueMap f) { return Answers{out(type, cmd, std::move(f))}; };
        // The tabs go out as written, not by number: tabName9 follows tabName11.
        if (action == "reqTabList")
            return one("updateQinDianTabs",
                       {{"actType", merge ? 2 : 1},
                        {"tabTable", tabs({{"tabName1", "超级瑞妖"}, {"tabName2", "充值有礼"}, {"tabName3", "登录有礼"},
                                           {"tabName4", "全服双倍"}, {"tabName5", "全民探宝"}, {"tabName6", "限时抢购"},
                                           {"tabName7", "消费豪礼"}, {"tabName8", "狼牙回馈"}, {"tabName10", "王城争霸"},
                                           {"tabName11", "神秘商店"}, {"tabName9", "龙心回馈"}})}});
        if (action == "updateRedpoint") {
            // An empty list, unlike nullopt, means the request is handled with nothing to send.
            if (!merge) return Answers{};
            return Answers{out(type, "updateTabRed", {{"name", "tabName2"}, {"show", true}}),
                           out(type, "updateTabRed", {{"name", "tabName8"}, {"show", true}})};
        }
        if (action == "updateRsCount") return one("updateRuiShouCount", {{"time", 0}});
        // One day, 3 hours and 25 minutes: 86400 + 10800 + 1500 = 98700 seconds.
        if (action == "updateDoubleCount") return one("updateDoubleExpCount", {{"time", kDay + 3 * 3600 + 25 * 60}});
        if (action == "reqRuiShowGo" || action == "openCharge")
            return Answers{scriptPushBody("open", Value(ValueMap{{"name", "panel_charge"}}))};
        if (action == "updateChongZhiData" || action == "lingRechargeAwards") {
            // Only state 1 can be claimed, so a second claim leaves 2 in place. The page request
            // and the claim then get the same reply.
            if (action == "lingRechargeAwards" && r.rechargeLing == 1) r.rechargeLing = 2;
            return one("updateRechargeData", {{"time", 2 * kDay + 600}, {"ling", r.rechargeLing},
                                              {"awards", awards({{40002001, 5}, {40002002, 2}, {24060001, 1},
                                                                 {25010001, 1}, {20001001, 10}, {54076666, 1}})}});
        }
        if (action == "updateLoginData" || action == "lingLoginAwards") {
            if (action == "lingLoginAwards") r.loginLing = 1;
            return one("updateLoginData", {{"time", 5 * 3600}, {"ling", r.loginLing},
                                           {"awards", awards({{20001001, 5}, {20001002, 5}, {40002001, 2}, {24060001, 1},
                                                              {33070023, 1}})}});
        }
        if (action == "updateLotteryData")
            return one("updateLotteryData", {{"time", 3 * kDay},
                                              {"equips", awards({{25060001, 1}, {25010001, 1}, {28000014, 1}, {54076666, 1}})}});
        if (action == "updateQiangGouData" || action == "reqQiangGouGoods") return zhekou(r, type, action, index);
        if (action == "updateXiaoFeiData") return one("updateXiaoFeiData", ranking(3, false));
        // The two return pages share one builder but pass separate claim sets, so a claim on one
        // does not mark the other.
        if (action == "updateLangYaData" || action == "reqLangYaAwards")
            return returns(r.langyaClaimed, type, "updateLangYaData", "狼牙碎片", action == "reqLangYaAwards", index);
        if (action == "updateLongXinData" || action == "reqLongXinAwards")
            return returns(r.longxinClaimed, type, "updateLongXinData", "龙心碎片", action == "reqLongXinAwards", index);
        if (action == "updateSczbData" || action == "reqSczbAwards") {
            // Rows 1 and 2 exist; another index changes nothing. The mergeDay sent is one higher
            // than the claim index, so claiming index 1 marks the row of mergeDay 2.
            if (action == "reqSczbAwards" && index >= 1 && index <= 2) r.siegeClaimed.insert(index);
            ValueList days;
            for (int d = 1; d <= 2; ++d)
                days.push_back(Value(ValueMap{{"mergeDay", d + 1}, {"ling", r.siegeClaimed.count(d) ? 1 : 0},
                                              {"awards", awards({{25060001, d}, {40002002, 5 * d}})}}));
            return one("updateWangChengData", {{"time", 6 * 3600}, {"dataTable", Value(std::move(days))}});
        }
        return std::nullopt;
    }

    // Builds three places whose awards shrink with rank: the multiplier is 3, 2, then 1, so the
    // pool's 10 of item 40002002 becomes 30, 20 and 10. `cells` must not exceed the pool's 4
    // entries; the callers pass 3 and 4.
    static ValueMap ranking(int cells, bool recharge) {
        const std::pair<int, int> pool[] = {{25060001, 1}, {40002002, 10}, {24060001, 5}, {54076666, 2}};
        ValueList places;
        const char* names[] = {"龙王", "青龙", ""};
        for (int p = 0; p < 3; ++p) {
            ValueList a;
            for (int k = 0; k < cells; ++k) a.push_back(award(pool[k].first, pool[k].second * (3 - p)));
            places.push_back(Value(ValueMap{{"name", names[p]}, {"awards", Value(std::move(a))}}));
        }
        return {{"time", kDay / 2}, {"myRank", recharge ? 0 : 2}, {"curXiaoFei", recharge ? 88000 : 152000},
                {"awards", Value(std::move(places))}};
    }

    // Sends the flash-sale page, after taking one from the stock if the request is a purchase.
    // Index 1 is the first good, hence the minus 1. Stock stops at 0: the second good starts sold
    // out, and buying it returns the page unchanged.
    Answers zhekou(Role& r, const std::string& type, const std::string& action, int index) {
        if (action == "reqQiangGouGoods" && index >= 1 && size_t(index) <= r.goods.size()) {
            Good& g = r.goods[size_t(index - 1)];
            if (g.left > 0) --g.left;
        }
        ValueList list;
        for (const Good& g : r.goods)
            list.push_back(Value(ValueMap{{"name", g.name}, {"id", g.id}, {"moneyType", g.kind}, {"pricey", g.pricey},
                                          {"price", g.price}, {"yuNum", g.left}, {"num", g.num}}));
        return {out(type, "updateQiangGouData", {{"time", 4 * 3600 + 59}, {"goods", Value(std::move(list))}})};
    }

    // Seven rows about the threshold: 45 used against 10 to 70.
    Answers returns(std::set<int>& claimed, const std::string& type, const std::string& cmd, const char* item, bool claim,
                    int index) {
        constexpr int kUsed = 45, kRows = 7;
        // Row i needs 10 * i used, so with 45 used rows 1 to 4 can be claimed and row 5, at 50,
        // cannot.
        if (claim && index >= 1 && index <= kRows && kUsed >= 10 * index) claimed.insert(index);
        ValueList rows;
        // Row i shows prize i of the list with count i, so the prize at index 0 does not appear
        // here.
        for (int i = 1; i <= kRows; ++i)
            rows.push_back(Value(ValueMap{{"name", item}, {"useNum", 10 * i}, {"ling", claimed.count(i) ? 1 : 0},
                                          {"awards", awards({{prizes()[size_t(i)], i}})}}));
        return {out(type, cmd, {{"time", 2 * kDay}, {"allUse", kUsed}, {"dataTable", Value(std::move(rows))}})};
    }

    // Answers the festival's own pages and hands the rest to hall. Its own branches must stay
    // ahead of that call, because hall knows some of the same action names: updateChongZhiData
    // means the cumulative page here but the recharge gift there.
    std::optional<Answers> festival(Role& r, const std::string& action, int index) {
        const std::string type = "PanelJingCaiAct";
        auto one = [&](const std::string& cmd, ValueMap f) { return Answers{out(type, cmd, std::move(f))}; };
        if (action == "reqTabList")
            return one("updateJingCaiTabs",
                       {{"tabTable", tabs({{"tabName2", "累计充值"}, {"tabName3", "累计消费"}, {"tabName10", "幸运转盘"},
                                           {"tabName7", "充值排行"}, {"tabName4", "全服双倍"}, {"tabName1", "超级瑞妖"},
                                           {"tabName5", "全民探宝"}, {"tabName6", "限时抢购"}, {"tabName8", "狼牙回馈"},
                                           {"tabName9", "龙心回馈"}})}});
        if (action == "updateRedpoint")
            return Answers{out(type, "updateTabRed", {{"name", "tabName2"}, {"show", true}}),
                           out(type, "updateTabRed", {{"name", "tabName10"}, {"show", true}})};
        if (action == "updateChongZhiData" || action == "getljczAward")
            return cumulative(r.czClaimed, "updateczData", "cznum", 5000, action == "getljczAward", index);
        if (action == "updateljxfData" || action == "getljxfAward")
            return cumulative(r.xfClaimed, "updatexfData", "xfnum", 2000, action == "getljxfAward", index);
        if (action == "updateRechargeData") return one("updateRechargeRankData", ranking(4, true));
        // Handled here with an empty list so that hall does not answer with its siege page.
        if (action == "updateSczbData" || action == "reqSczbAwards") return Answers{};  // not a festival page
        auto same = hall(r, false, action, index);
        if (!same) return std::nullopt;
        // The reused pages' answers under the festival's type.
        Answers retyped;
        for (auto& a : *same) {
            // Reads a copy of the answer in the order it was written: a short, the old type
            // string, an int, then the body text. The body goes out again unchanged under the new
            // type. If the layout of a script push changes, these reads must change with it.
            ByteArray b = a;
            b.readShort();
            b.readString();
            b.readInt();
            retyped.push_back(scriptPush(type, b.readString()));
        }
        return retyped;
    }

    // Builds a five-row page of spending goals for recharge or consumption; `totalKey` names the
    // field that carries the total. A total of 5000 lets rows 1 to 3 be claimed, since 5000 meets
    // its own goal exactly, while 2000 allows rows 1 and 2.
    Answers cumulative(std::set<int>& claimed, const std::string& cmd, const char* totalKey, int total, bool claim,
                       int index) {
        const int needs[] = {1000, 2000, 5000, 10000, 20000};
        if (claim && index >= 1 && index <= 5 && total >= needs[index - 1]) claimed.insert(index);
        ValueList rows;
        for (int i = 1; i <= 5; ++i) {
            ValueList a;
            // Rows hold 2, 3, 4, 5 and 5 prizes, each row starting one further into the list. Row
            // 5 ends at index 8.
            for (int k = 0; k < std::min(i + 1, 5); ++k) a.push_back(award(prizes()[size_t(k + i - 1)], i));
            rows.push_back(Value(ValueMap{{"index", i}, {"need", needs[i - 1]}, {"con", claimed.count(i) ? 1 : 0},
                                          {"award", Value(std::move(a))}}));
        }
        return {out("PanelJingCaiAct", cmd, {{"time", 3 * kDay + 7}, {totalKey, total}, {"datas", Value(std::move(rows))}})};
    }

    // Applies the action to the shop's state, then sends all eight offers. An unknown action gets
    // an empty list and no page.
    Answers mystery(Role& r, const std::string& action, const Value& param) {
        // Zero means the shop has not been opened yet, so the first request starts its countdown,
        // whatever the action.
        if (r.refreshAt == 0) r.refreshAt = now() + kRefreshSeconds;
        if (action == "buy_fresh") {
            // A paid refresh renews the offers at once, without waiting for the moment. With the
            // moment pinned in the past it still clears purchases and shifts the prizes.
            ++r.refreshes;
            r.bought.clear();
            if (!r.pastMoment) r.refreshAt = now() + kRefreshSeconds;
        } else if (action == "time_fresh") {
            // A moment the server has not reached yet, or one it keeps in the past, stays.
            if (!r.pastMoment && r.refreshAt <= now()) {
                ++r.refreshes;
                r.bought.clear();
                r.refreshAt = now() + kRefreshSeconds;
            }
        } else if (action == "buy_mystery") {
            if (param.isNumber()) r.bought.insert(int(param.asNumber()));
        } else if (action != "getPanelData") {
            return Answers{};
        }
        const int money[] = {100, 101, 102, 103, 102, 100, 103, 102};
        const int price[] = {5000, 300, 88, 66, 120, 20000, 40, 399};
        ValueList offers;
        for (int i = 0; i < 8; ++i) {
            // Offers are known by keys 100 to 107, and purchases are stored under the same keys.
            // Buying 103 marks the fourth offer until the next refresh.
            const int key = 100 + i;
            // Each refresh moves the prizes on by one, wrapping at ten: after 3 refreshes the last
            // offer, i = 7, shows index 0. Money kind and price stay with the position, not the
            // prize.
            offers.push_back(Value(ValueMap{{"index", key},
                                            {"id", prizes()[size_t((i + r.refreshes) % 10)]},
                                            {"num", 1 + i % 3},
                                            {"money", money[i]},
                                            {"moneyNum", price[i]},
                                            {"con", r.bought.count(key) ? 1 : 0}}));
        }
        // `time` is an absolute moment in clock seconds, while `timei` is a remaining span, here 3
        // days and 1 hour.
        return {out(r.mysteryType, "updateupdateSmsd",
                    {{"timei", 3 * kDay + 3600}, {"time", double(r.refreshAt)}, {"iteminfo", Value(std::move(offers))}})};
    }

    RoleStore<Role> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeCelebrationFeature() { return std::make_unique<CelebrationFeature>(); }

}  // namespace devserver
