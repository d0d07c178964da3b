/*
 * Serves the reward hall's tabs from constant tables and keeps per role only what a purchase or
 * claim can change. A script call brings a path and a body with actionid and params; onScript()
 * picks the tab by path, and a helper checks the action, changes the role's state and appends the
 * answers. A successful claim or purchase sends its notice first and then the tab's fresh data,
 * built from the state just changed. Role state begins as a copy of the flags in the tables and is
 * given up when the role leaves.
 */
#include "tools/devserver/opening_hall_feature.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/value.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;

namespace {

constexpr const char* kType = "PanelRewardHall";
constexpr int kDay = 86400;

Value award(int id, int num, int effect = 65070) { return Value(ValueMap{{"id", id}, {"num", num}, {"effectRes", effect}}); }

// The hall's ten tabs with their red-dot slots.
struct Tab {
    // key is what redDot() compares, and index is the slot sent to the client in both the tab list
    // and the red dots. The index is not the position in the table: the seventh entry has index
    // 10.
    const char* name;
    const char* key;
    int index;
};
constexpr Tab kTabs[] = {{"特惠礼包", "tehui", 1},   {"全民BOSS", "qmboss", 2},  {"连续充值", "lxcz", 3},
                         {"累计充值", "leichong", 4}, {"等级竞技", "dengji", 5},  {"神翼竞技", "shenyi", 6},
                         {"七日充值", "sevenDay", 10}, {"王城争霸", "wangcheng", 9}, {"龙心竞技", "longxin", 7},
                         {"狼牙竞技", "langya", 8}};

// Needs at least eight entries: the largest offer takes 4 + 4 of them, and the last boss group
// reads as far as position 7.
constexpr int kOfferItems[] = {20001001, 20001002, 40002001, 40002002, 24060001, 25010001, 19000001, 54076666};

struct Boss {
    const char* name;
    int head;
};
// Head pictures of numbers no item icon uses, so a stand-in shows no item's name.
constexpr Boss kBosses[4][4] = {
    {{"赤月恶魔", 8101}, {"沃玛教主", 8102}, {"祖玛教主", 8103}, {"牛魔王", 8104}},
    {{"黄泉教主", 8105}, {"虹魔教主", 8106}, {"触龙神", 8107}, {"骷髅精灵", 8108}},
    {{"暗之赤月", 8109}, {"魔龙教主", 8110}, {"狐月天珠", 8111}, {"雪域魔王", 8112}},
    {{"天之牛魔", 8113}, {"暗之沃玛", 8114}, {"暗之祖玛", 8115}, {"火龙神", 8116}},
};
// Kills fill a group from the left: in the third group the first two bosses show as killed and the
// other two do not. A group counts as finished at 4.
constexpr int kBossKilled[4] = {4, 4, 2, 0};

// Recharge rows: claim key, diamonds, consecutive days, awards, the state at the start.
struct RechargeRow {
    // The flag is 1 for not yet reached, 2 for claimable and 3 for claimed. days is 0 in the table
    // without consecutive days, and the row then goes out without needDays. awards says how many
    // entries of kOfferItems the row shows, so it cannot exceed eight.
    int index, need, days, awards, flag;
};
constexpr RechargeRow kLxcz[] = {{1, 100000, 1, 3, 3}, {2, 100000, 2, 4, 2}, {3, 100000, 3, 6, 1},
                                 {4, 500000, 1, 4, 2}, {5, 500000, 2, 5, 1}, {6, 1000000, 1, 6, 1}};
constexpr RechargeRow kLeiChong[] = {{11, 100, 0, 2, 3},  {12, 500, 0, 3, 2},   {13, 1000, 0, 4, 2},
                                     {14, 5000, 0, 5, 1}, {15, 10000, 0, 5, 1}};

// request and claim are the actions a race answers to, and reply is the cmd of its data. number,
// from 1 to 4, keys the role's maps and, less one, picks the red-dot key, so it must follow the
// order of raceKeys in redDot().
struct Race {
    const char* request;
    const char* reply;
    const char* claim;
    int number;
};
constexpr Race kRaces[] = {{"reqLevelJingJi", "updateLevelJingJi", "reqLevelAwrads", 1},
                           {"reqShenYiJingJi", "updateShenYiJingJi", "reqShenYiAwrads", 2},
                           {"reqLongXinJingJi", "updateLongXinJingJi", "reqLongXinAwrads", 3},
                           {"reqLangYaJingJi", "updateLangYaJingJi", "reqLangYaAwrads", 4}};
// Milestones: claim key, level or stage, rebirth level, stock (0: unlimited), claimed, state.
struct Milestone {
    // The states differ from the recharge flags: here 1 is claimable, 2 is refused and 3 is
    // claimed. Mixing the two up would open the wrong rows.
    int index, lev, zlev, all, taken, ling;
};
// The first row belongs to race 1 and the second is shared by races 2 to 4; their claim states are
// still separate, as RoleState keeps them per race.
constexpr Milestone kMilestones[2][4] = {
    {{1, 40, 0, 100, 37, 1}, {2, 50, 0, 50, 50, 2}, {3, 60, 0, 20, 3, 2}, {4, 0, 2, 0, 0, 2}},
    {{1, 3, 0, 100, 12, 1}, {2, 5, 0, 50, 50, 2}, {3, 7, 0, 20, 3, 2}, {4, 9, 0, 0, 0, 2}},
};
// One row per race, filled up with empty names so that five are sent in every case.
const char* const kRankNames[4][5] = {{"龙王", "青龙", "白虎", "", ""},
                                      {"朱雀", "玄武", "", "", ""},
                                      {"麒麟", "", "", "", ""},
                                      {"", "", "", "", ""}};

// A role starts with the tables' own flags and claim states.
struct RoleState {
    // Fills every claim key of the tables, which is why lxcz() and leiChong() can use at() without
    // a check. A new table row needs nothing more than its entry there.
    RoleState() {
        for (const auto& row : kLxcz) lxcz[row.index] = row.flag;
        for (const auto& row : kLeiChong) leiChong[row.index] = row.flag;
        for (const Race& race : kRaces)
            for (const Milestone& m : kMilestones[race.number == 1 ? 0 : 1]) {
                lings[race.number][m.index] = m.ling;
                taken[race.number][m.index] = m.taken;
            }
    }
    // Packs and boss groups are both counted from one, as the client's index is.
    std::set<int> packsBought, bossClaimed;
    std::map<int, int> lxcz, leiChong;        // claim key -> flag
    std::map<int, std::map<int, int>> lings;  // race -> claim key -> state
    std::map<int, std::map<int, int>> taken;  // race -> claim key -> claimed count
};

class OpeningHallFeature : public Feature {
public:
    const char* name() const override { return "opening hall"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) {
            return onScript(s, path, body);
        });
    }
    void onLeave(Session& s) override { mRoles.forget(s); }

private:
    std::optional<Answers> onScript(Session& s, const std::string& path, const Value& body) {
        // A body without a text actionid is not for the hall and is left to other handlers, as is
        // a session for which the store has no role.
        if (!body["actionid"].isString()) return std::nullopt;
        const std::string action = body["actionid"].asString();
        const Value& params = body["params"];
        RoleState* role = mRoles.of(s);
        if (!role) return std::nullopt;
        // race(), offer() and boss() are called inside the conditions below. True means the action
        // was theirs and out holds any answers, hence the empty branches; false lets the chain run
        // on to nullopt. updateRedpoint is tested before race() because both share a path.
        Answers out;
        if (path == "gui.PanelActivities.onPanelData" && action == "reqTabList") {
            out.push_back(push(tabList()));
        } else if (path == "gui.AwardHall_jingji.handlePanelData" && action == "updateRedpoint") {
            // One push for each tab, sent also when the dot is off, so that a dot shown earlier
            // disappears after a claim.
            for (const Tab& t : kTabs) out.push_back(push(Value(ValueMap{{"cmd", "updateTabRedShow"}, {"index", t.index},
                                                                         {"isshow", redDot(*role, t.key)}})));
        } else if (path == "gui.AwardHall_jingji.handlePanelData" && race(*role, action, params, out)) {
        } else if (path == "gui.AwardHall_tehui.handlePanelData" && offer(*role, action, params, out)) {
        } else if (path == "gui.AwardHall_boss.handlePanelData" && boss(*role, action, params, out)) {
        } else if (path == "gui.AwardHall_lxrecharge.handlePanelData" && action == "reqLxczData") {
            out.push_back(push(lxcz(*role)));
        } else if (path == "gui.AwardHall_lxrecharge.handlePanelData" && action == "reqLxczLing") {
            // On a refusal the notice is already in out, and the data is not sent again because
            // nothing changed.
            if (!claim(role->lxcz, params["index"], out)) return out;
            out.push_back(push(lxcz(*role)));
        } else if (path == "gui.AwardHall_leichong.handlePanelData" && action == "reqLeiChongData") {
            out.push_back(push(leiChong(*role)));
        } else if (path == "gui.AwardHall_leichong.handlePanelData" && action == "lingLeiChongData") {
            if (!claim(role->leiChong, params["index"], out)) return out;
            out.push_back(push(leiChong(*role)));
        } else if (path == "gui.AwardHall_sevenday.handlePanelData" && action == "updataSevenDay") {
            out.push_back(push(sevenDay()));
        } else {
            return std::nullopt;
        }
        return out;
    }

    static ByteArray push(const Value& body) { return scriptPushBody(kType, body); }

    static Value tabList() {
        ValueList tabs;
        for (const Tab& t : kTabs) tabs.push_back(Value(ValueMap{{"name", t.name}, {"nameStr", t.key}, {"index", t.index}}));
        return Value(ValueMap{{"cmd", "updateActTabs"}, {"tabTable", Value(tabs)}});
    }

    static bool redDot(const RoleState& r, const std::string& key) {
        // The claimable value is passed in because recharge rows use 2 and milestones use 1.
        auto any = [](const std::map<int, int>& flags, int claimable) {
            for (const auto& [index, flag] : flags)
                if (flag == claimable) return true;
            return false;
        };
        // Looks at group 1 alone, the one group whose reward can be claimed: the second counts as
        // claimed from the start and the others are not fully killed.
        if (key == "qmboss") return !r.bossClaimed.count(1);
        if (key == "lxcz") return any(r.lxcz, 2);
        if (key == "leichong") return any(r.leiChong, 2);
        // Ordered by race number, so number - 1 finds the key. Tabs matching none of the tests,
        // such as "tehui" and "sevenDay", end at false and show no dot.
        static const char* const raceKeys[] = {"dengji", "shenyi", "longxin", "langya"};
        for (const Race& race : kRaces)
            if (key == raceKeys[race.number - 1]) return r.lings.count(race.number) && any(r.lings.at(race.number), 1);
        return false;
    }

    // Offers: four packs of five to eight awards, each bought once.
    static bool offer(RoleState& r, const std::string& action, const Value& params, Answers& out) {
        const int pack = params["index"].asInt();
        if (action == "buyGiftBag") {
            if (pack < 1 || pack > 4) out.push_back(notice("请选择礼包"));
            else if (r.packsBought.count(pack)) out.push_back(notice("该礼包已购买"));
            else {
                // Recorded before offerData() runs, so the pushed data already shows the pack as
                // bought.
                r.packsBought.insert(pack);
                out.push_back(notice("购买成功"));
                out.push_back(push(offerData(r, pack)));
            }
            return true;
        }
        if (action != "reqTeHuiData") return false;
        if (pack >= 1 && pack <= 4) out.push_back(push(offerData(r, pack)));
        return true;
    }

    static Value offerData(const RoleState& r, int pack) {
        ValueList awards;
        // Pack 1 has five awards and pack 4 has eight. The numbers repeat 1, 5, 9 because k % 3 is
        // taken before the multiplication; k = 4 gives 1 + 1 * 4 = 5.
        for (int k = 0; k < 4 + pack; ++k) awards.push_back(award(kOfferItems[k], 1 + k % 3 * 4, 65070 + k));
        return Value(ValueMap{{"cmd", "updateTeHuiData"},
                              {"dataTable", Value(ValueMap{{"award", Value(awards)}, {"buy", r.packsBought.count(pack) ? 1 : 0}})}});
    }

    // Boss hunt: group 1 is fully killed (its reward claimable), group 2 killed and claimed.
    static bool boss(RoleState& r, const std::string& action, const Value& params, Answers& out) {
        const int group = params["index"].asInt();
        if (action == "reqGetAward") {
            // The range test stands first because group - 1 indexes the table right after it. With
            // the kills given, group 1 passes, once; group 2 is refused by number, and 3 and 4 for
            // lack of kills.
            if (group < 1 || group > 4 || kBossKilled[group - 1] < 4 || r.bossClaimed.count(group) || group == 2)
                out.push_back(notice("不满足领取条件"));
            else {
                r.bossClaimed.insert(group);
                out.push_back(notice("领取成功"));
                out.push_back(push(bossData(r)));
            }
            return true;
        }
        if (action == "reqGo") {
            out.push_back(notice("正在前往BOSS所在地图"));
            return true;
        }
        if (action != "reqBossData") return false;
        out.push_back(push(bossData(r)));
        return true;
    }

    static Value bossData(const RoleState& r) {
        ValueList groups;
        for (int g = 0; g < 4; ++g) {
            ValueList bosses;
            for (int b = 0; b < 4; ++b)
                bosses.push_back(Value(ValueMap{{"headid", kBosses[g][b].head}, {"name", kBosses[g][b].name},
                                                {"kill", b < kBossKilled[g] ? 1 : 0}}));
            // g counts from zero and the claimed set from one, so g == 1 is the group 2 that
            // boss() refuses.
            const bool claimed = g == 1 || r.bossClaimed.count(g + 1);
            groups.push_back(Value(ValueMap{{"boss", Value(bosses)},
                                            {"ling", claimed ? 1 : 0},
                                            {"awards", Value(ValueList{award(kOfferItems[g], 5), award(kOfferItems[g + 2], 2),
                                                                       award(kOfferItems[g + 4], 1)})}}));
        }
        return Value(ValueMap{{"cmd", "updateBossData"}, {"dataTable", Value(groups)}});
    }

    // A claimable row (flag 2) becomes claimed (3); any other claim is refused.
    static bool claim(std::map<int, int>& flags, const Value& index, Answers& out) {
        // An unknown key is refused like a row that is not claimable. The caller pushes fresh data
        // only when this returns true.
        auto it = flags.find(index.asInt());
        if (it == flags.end() || it->second != 2) {
            out.push_back(notice("不满足领取条件"));
            return false;
        }
        it->second = 3;
        out.push_back(notice("领取成功"));
        return true;
    }

    static Value rechargeRow(const RechargeRow& row, int flag) {
        // Three lists of equal length, read side by side: a row with 3 awards sends the first
        // three items, the numbers 1, 2, 3 and the effects 65070 to 65072.
        ValueList ids(size_t(row.awards)), nums(size_t(row.awards)), effects(size_t(row.awards));
        for (size_t k = 0; k < ids.size(); ++k) {
            ids[k] = kOfferItems[k];
            nums[k] = double(1 + k);
            effects[k] = double(65070 + k);
        }
        ValueMap m{{"index", row.index}, {"needNum", row.need}, {"ids", Value(ids)},
                   {"nums", Value(nums)}, {"effectRes", Value(effects)}, {"flag", flag}};
        if (row.days) m["needDays"] = row.days;
        return Value(std::move(m));
    }

    static Value lxcz(const RoleState& r) {
        ValueList rows;
        for (const auto& row : kLxcz) rows.push_back(rechargeRow(row, r.lxcz.at(row.index)));
        // A fixed 262923 seconds, that is 3 days, 1 hour, 2 minutes and 3 seconds. It is the same
        // in every answer and does not count down.
        return Value(ValueMap{{"cmd", "updateLxczData"}, {"dataTable", Value(rows)}, {"typedang", 1}, {"time", 3 * kDay + 3723}});
    }

    static Value leiChong(const RoleState& r) {
        ValueList rows;
        for (const auto& row : kLeiChong) rows.push_back(rechargeRow(row, r.leiChong.at(row.index)));
        return Value(ValueMap{{"cmd", "updateLeiChongData"}, {"dataTable", Value(rows)}, {"time", 2 * kDay + 100}});
    }

    // Races: the data of the asked race, a milestone claim, the five leading names.
    static bool race(RoleState& r, const std::string& action, const Value& params, Answers& out) {
        // Handled apart from the loop, as this action names its race through params rather than by
        // its own name. A number outside 1 to 4 is taken as handled but gets no answer.
        if (action == "reqRankInfo") {
            const int n = params["index"].asInt();
            if (n < 1 || n > 4) return true;
            ValueList names;
            for (const char* name : kRankNames[n - 1]) names.push_back(Value(name));
            out.push_back(push(Value(ValueMap{{"cmd", "updateRankData"}, {"rankTable", Value(names)}})));
            return true;
        }
        for (const Race& race : kRaces) {
            if (action == race.request) {
                out.push_back(push(raceData(r, race)));
                return true;
            }
            if (action == race.claim) {
                const int index = params["index"].asInt();
                auto& lings = r.lings[race.number];
                auto it = lings.find(index);
                // Only state 1 can be claimed. Setting it to 3 afterwards makes a second claim
                // fail here, so the count below rises once per role and milestone.
                if (it == lings.end() || it->second != 1) {
                    out.push_back(notice("不满足领取条件"));
                    return true;
                }
                it->second = 3;
                // Shown as lingNum in the data pushed next: the first milestone of race 1 goes
                // from 37 to 38.
                ++r.taken[race.number][index];
                out.push_back(notice("领取成功"));
                out.push_back(push(raceData(r, race)));
                return true;
            }
        }
        return false;
    }

    // The role is not const because the maps are read with operator[]; the constructor has filled
    // in the keys, so nothing is inserted here.
    static Value raceData(RoleState& r, const Race& race) {
        static const char* const rankTexts[] = {"第1名", "第2-3名", "第4-10名"};
        ValueList ranks, mings;
        // The awards shrink with the rank: 10, 7 and 4 of the first item, 3, 2 and 1 of the
        // second.
        for (int i = 0; i < 3; ++i)
            ranks.push_back(Value(ValueMap{{"name", rankTexts[i]},
                                           {"award", Value(ValueList{award(kOfferItems[i], 10 - 3 * i, 65071),
                                                                     award(kOfferItems[i + 3], 3 - i, 65072)})}}));
        for (const Milestone& m : kMilestones[race.number == 1 ? 0 : 1]) {
            ValueMap row{{"index", m.index},
                         {"needLev", m.lev},
                         {"award", Value(ValueList{award(kOfferItems[0], 2), award(kOfferItems[2], 1), award(kOfferItems[4], 1)})},
                         {"ling", r.lings[race.number][m.index]}};
            // Only race 1 asks for a rebirth level. Its fourth milestone has level 0 and rebirth
            // level 2.
            if (race.number == 1) row["needZLev"] = m.zlev;
            // Without a stock limit both counts are left out.
            if (m.all) {
                row["allNum"] = m.all;
                row["lingNum"] = r.taken[race.number][m.index];
            }
            mings.push_back(Value(std::move(row)));
        }
        return Value(ValueMap{{"cmd", race.reply},
                              {"rankTable", Value(ranks)},
                              {"mingTable", Value(mings)},
                              {"todaytime", 5 * 3600 + 25 * 60 + 7},
                              {"actTime", "开服第1天至开服第7天"},
                              {"actDesp", "达到目标即可领取奖励，排名奖励于活动结束后发放"}});
    }

    // Needs no role: the ranking, the spending and the remaining time are the same for everyone.
    static Value sevenDay() {
        static const char* const leaders[] = {"龙王", "青龙", "", "", ""};
        ValueList ranks;
        for (int i = 0; i < 5; ++i) {
            ValueList awards;
            // The five ranks get 4, 3, 2, 2 and 1 awards. Items start at position i % 3, and the
            // number of each falls from 5 to 1 with the rank.
            for (int k = 0; k < (i == 0 ? 4 : 3 - i / 2); ++k) awards.push_back(Value(ValueMap{{"id", kOfferItems[k + i % 3]}, {"num", 5 - i}}));
            ranks.push_back(Value(ValueMap{{"name", leaders[i]}, {"awards", Value(awards)}}));
        }
        // The cmd is spelled just like the action onScript() matches for this tab.
        return Value(ValueMap{{"cmd", "updataSevenDay"},
                              {"awards", Value(ranks)},
                              {"myRank", 0},
                              {"curXiaoFei", 12000},
                              {"time", 5 * kDay + 7384}});
    }

    LeavingRoles<RoleState> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeOpeningHallFeature() { return std::make_unique<OpeningHallFeature>(); }

}  // namespace devserver
