/*
 * Answers the script requests of five upgradeable tracks and of the achievement screen with its
 * medal and award tabs, keeping one DressUp record per role. A request is routed by script path
 * and then by action: achievement actions go to one handler, while track requests are matched
 * against a table whose index also selects the role's level and chips. Upgrading a track spends
 * chips, activating an achievement turns points into score, and raising the medal spends that
 * score. Changes are made before the replies are built, so each push carries the new values.
 */
#include "tools/devserver/dressup_feature.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/value.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;
namespace msg = plat::msg;

constexpr const char* kAchieve = "gui.PanelAchieve.onPanelData";
constexpr int kMedalTop = 12;

// One track: the screen that shows it, its reply cmds and its top level.
struct TrackKind {
    const char* module, *updateCmd, *redCmd;
    int top;
};
// The position here is the index into DressUp::tracks, so both lists must keep the same order.
// Index 1 is the one that accepts "chsuipian", and the last entry, with its empty redCmd, has to
// stay outside the first four that redPoints walks.
const TrackKind kTracks[] = {{"PanelGuangHuan", "updateFaBao", "reqFaBaoData", 110},
                             {"PanelCheng", "updateCheng", "reqChengData", 120},
                             {"PanelFaBao", "updateFaBao", "reqFaBaoData", 120},
                             {"PanelShenQi", "updateFaBao", "reqFaBaoData", 60},
                             {"Panelfudi", "updateCheng", "", 100}};
constexpr int kTrackCount = 5;

struct Track {
    int level = 0, chips = 0;
};
// One achievement: it is met when cur reaches num, costs coin points to activate and then adds
// value to the medal score. The go text is dereferenced when the detail is built, so it must be an
// empty string and not null when there is no target.
struct Achievement {
    int id = 0;
    const char* name;
    int cur, num;
    bool activated, preview;
    const char* go;  // "" for none
    int coin, value;
};
struct DressUp {
    // Pairs of level and chips, chosen by track index. They start in different situations: track 0
    // can upgrade at once (30 chips, 20 needed), track 1 is short (35 of 80), and track 3 already
    // stands at its top of 60.
    std::array<Track, kTrackCount> tracks{{{0, 30}, {12, 35}, {110, 500}, {60, 0}, {25, 40}}};
    int medal = 3, score = 40;
    int medalAsks = 0;  // "updateXunzhang" requests; the odd ones also send the list
    int points = 1200;  // 城战积分 for activations
    std::vector<Achievement> achievements = {
        {1001, "初入江湖", 1, 1, true, false, "", 10, 5},    {1002, "小有名气", 20, 20, false, false, "", 100, 10},
        {1003, "声名远扬", 35, 50, false, false, "npc_elder", 200, 20}, {1004, "威震一方", 3, 100, false, false, "", 400, 30},
        {1005, "独步天下", 0, 500, false, true, "", 800, 50},    {2001, "百人斩", 100, 100, true, false, "", 50, 8},
        {2002, "千人斩", 640, 1000, false, false, "map_field", 150, 16}, {2003, "万人斩", 0, 10000, false, true, "", 600, 40},
        {3001, "富甲一方", 8, 10, false, false, "", 120, 12},   {3002, "一掷千金", 10, 10, false, false, "", 2000, 25},
    };
};

// Chips for the step up from the given level: 20 at level 0, 80 at level 12.
int need(int level) { return 20 + level * 5; }
// Stars show progress within ten levels, so level 12 gives 2 and level 110 of 120 gives 0. The top
// is handled apart because 120 % 10 would show no stars on a finished track.
int stars(int level, int top) { return level >= top ? 10 : level % 10; }

Value list(std::initializer_list<Value> v) { return Value(ValueList(v)); }

class DressUpFeature : public Feature {
public:
    const char* name() const override { return "dressup"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) {
            return answer(s, path, body);
        });
    }

private:
    std::optional<Answers> answer(Session& s, const std::string& path, const Value& body) {
        const std::string action = body["actionid"].toString();
        DressUp& d = mRoles.of(s.role);
        if (path == kAchieve) return achieve(d, action, body);
        // The request comes from the PanelCheng script, but the push is addressed to PanelAchieve
        // and tells whether an achievement is waiting to be activated.
        if (path == "gui.PanelCheng.handlePanelData" && action == "activate")
            return Answers{scriptPushBody("PanelAchieve", Value(ValueMap{{"cmd", "activate"}, {"red", canActivate(d)}}))};
        for (int t = 0; t < kTrackCount; ++t) {
            if (path != std::string("gui.") + kTracks[t].module + ".handlePanelData") continue;
            if (action == "checkRedPoint") return redPoints(d);
            // Either spelling works for every track; the reply's module and cmd come from the
            // track's own table entry.
            if (action == "reqFaBaoData" || action == "reqChengData") return Answers{update(d, t)};
            if (action == "reqFaBaoShenJi" || action == "reqChengShenJi") return upgrade(d, t);
            if (action == "chsuipian" && t == 1) {
                d.tracks[1].chips += 50;
                return Answers{notice("获得称号碎片×50"), update(d, 1)};
            }
        }
        // An unknown path, or a track path with an unknown action, ends here as nullopt, which
        // differs from an empty Answers: that one means handled with nothing to send.
        return std::nullopt;
    }

    // Sends one push per track for the first four, with red false as well as true, so a mark that
    // no longer applies is cleared. A track at its top is never red, however many chips it holds.
    static Answers redPoints(const DressUp& d) {
        Answers out;
        for (int t = 0; t < 4; ++t) {
            const Track& k = d.tracks[size_t(t)];
            const bool red = k.level < kTracks[t].top && k.chips >= need(k.level);
            out.push_back(scriptPushBody(kTracks[t].module, Value(ValueMap{{"cmd", kTracks[t].redCmd}, {"red", red}})));
        }
        return out;
    }

    static ByteArray update(const DressUp& d, int t) {
        const Track& k = d.tracks[size_t(t)];
        // Bonuses grow linearly with the level. At level 12 attack is 144, shown as 144-288 with a
        // cumulative 432, and defence is 96, shown as 96-192 with 288.
        const int attack = k.level * 12, defence = k.level * 8;
        ValueList lines = {Value("攻击加成:" + std::to_string(attack) + "-" + std::to_string(attack * 2)),
                           Value("物理防御:" + std::to_string(defence) + "-" + std::to_string(defence * 2)),
                           Value("魔防防御:" + std::to_string(defence) + "-" + std::to_string(defence * 2)),
                           Value("累计攻击加成:" + std::to_string(attack * 3)),
                           Value("累计物理防御:" + std::to_string(defence * 3)),
                           Value("累计魔防防御:" + std::to_string(defence * 3))};
        return scriptPushBody(kTracks[t].module,
                              Value(ValueMap{{"cmd", kTracks[t].updateCmd}, {"curTable", Value(lines)},
                                             {"starNum", stars(k.level, kTracks[t].top)}, {"ownChip", k.chips},
                                             {"needChip", k.level >= kTracks[t].top ? 0 : need(k.level)}, {"level", k.level}}));
    }

    static Answers upgrade(DressUp& d, int t) {
        Track& k = d.tracks[size_t(t)];
        if (k.level >= kTracks[t].top) return {notice("已达到最高等级")};
        if (k.chips < need(k.level)) return {notice("碎片不足，无法升级")};
        // The price must be taken before the level rises, since need depends on the level. Track 0
        // with 30 chips pays 20, keeps 10 and reaches level 1, where the next step costs 25.
        k.chips -= need(k.level);
        ++k.level;
        Answers out = {update(d, t)};
        // The spent chips and the higher price can turn the mark off, so the red points follow the
        // update. The fifth track has none.
        if (t < 4) {
            Answers red = redPoints(d);
            out.insert(out.end(), red.begin(), red.end());
        }
        return out;
    }

    // Tests that the goal is met, not the price, so 3002 counts at 10 of 10 although it costs 2000
    // points and a role starts with 1200.
    static bool canActivate(const DressUp& d) {
        return std::any_of(d.achievements.begin(), d.achievements.end(),
                           [](const Achievement& a) { return !a.activated && !a.preview && a.cur >= a.num; });
    }
    // Returns a pointer into the role's own vector, so activation can change the entry in place;
    // adding or removing achievements while it is held would invalidate it. A missing or
    // non-numeric id gives null.
    static Achievement* find(DressUp& d, const Value& id) {
        for (auto& a : d.achievements)
            if (id.isNumber() && a.id == id.asInt()) return &a;
        return nullptr;
    }

    static ByteArray listReply(const DressUp& d) {
        ValueList rows;
        // This score is the sum over activated achievements, 13 at the start (5 + 8). It is
        // separate from d.score, which starts at 40 and drops when the medal is raised.
        int score = 0;
        for (const auto& a : d.achievements) {
            ValueMap r{{"taskId", a.id}, {"name", a.name}, {"huizhang", "achieve_" + std::to_string(a.id)},
                       {"curNum", a.cur}, {"num", a.num}, {"activate", a.activated ? 1 : 0}};
            if (a.preview) r["preShow"] = 1;
            if (a.activated) score += a.value;
            rows.push_back(Value(r));
        }
        return scriptPushBody("PanelAchieve", Value(ValueMap{{"cmd", "updateList"}, {"score", score}, {"data", Value(rows)}}));
    }
    static ByteArray detailReply(const Achievement& a) {
        // Here activate is sent as a boolean, while the list rows send 1 or 0. The award picture
        // is picked by id modulo 3, so 1001 gives achieve_award_2, and an empty target becomes the
        // text "null".
        ValueMap r{{"taskId", a.id}, {"huizhang", "achieve_" + std::to_string(a.id)},
                   {"completeDesp", std::string("达成") + a.name}, {"curNum", a.cur}, {"num", a.num},
                   {"activate", a.activated}, {"coin", a.coin}, {"achieveValue", a.value},
                   {"jiangli", "achieve_award_" + std::to_string(a.id % 3)}, {"btn", *a.go ? a.go : "null"}};
        if (a.preview) r["preShow"] = 1;
        return scriptPushBody("PanelAchieve", Value(ValueMap{{"cmd", "updateAchieveWithId"}, {"data", Value(r)}}));
    }
    static ByteArray medalReply(const DressUp& d, bool up) {
        ValueList levels;
        // One name per medal level; the count has to match kMedalTop.
        static const char* const names[] = {"初心", "启程", "砺剑", "破晓", "凌云", "踏雪",
                                            "追风", "逐月", "摘星", "揽日", "擎天", "无双"};
        for (const char* n : names) levels.push_back(Value(ValueMap{{"name", n}}));
        ValueList shop = {Value(ValueMap{{"id", 14500001}, {"name", "初心足迹"}, {"money", 200}, {"storeId", 501}, {"MoneyKind", 102}}),
                          Value(ValueMap{{"id", 40002001}, {"name", "强化石"}, {"money", 20}, {"storeId", 502}, {"MoneyKind", 103}}),
                          Value(ValueMap{{"id", 40002002}, {"name", "高级强化石"}, {"money", 5000}, {"storeId", 503}, {"MoneyKind", 100}})};
        // Score needed for the next medal: 250 at medal 3. The upgradeXZ branch repeats this
        // formula, and both must change together or breath would announce an upgrade that is then
        // refused.
        const int max = 100 + d.medal * 50;
        ValueMap r{{"cmd", "updateXunzhang"}, {"score", d.score}, {"scoreMax", max}, {"medalLv", d.medal},
                   {"breath", d.medal < kMedalTop && d.score >= max}, {"data", Value(levels)}, {"medalShop", Value(shop)}};
        // The key is added just for the reply to a successful upgrade and is otherwise absent.
        if (up) r["up"] = true;
        return scriptPushBody("PanelAchieve", Value(r));
    }

    std::optional<Answers> achieve(DressUp& d, const std::string& action, const Value& body) {
        if (action == "updateXunzhang") {
            Answers out = {medalReply(d, false)};
            // The counter is tested before it is incremented, so a role's first request, at 0,
            // brings the list and the second does not.
            if (d.medalAsks++ % 2 == 0) out.push_back(listReply(d));
            return out;
        }
        if (action == "updateAchieveWithId") {
            const Achievement* a = find(d, body["taskId"]);
            if (!a) return Answers{};
            return Answers{detailReply(*a)};
        }
        if (action == "checkmoney") {
            const Achievement* a = find(d, body["taskId"]);
            // A dry run: nothing is spent here, and "activation" tests the goal and the points
            // again. An unmet goal is reported before a lack of points, so 3002 gets the points
            // message at the start.
            if (!a || a->activated || a->preview || a->cur < a->num) return Answers{notice("成就尚未达成")};
            if (d.points < a->coin) return Answers{notice("城战积分不足")};
            return Answers{scriptPushBody("PanelAchieve", Value(ValueMap{{"cmd", "moneyenough"}}))};
        }
        if (action == "activation") {
            Achievement* a = find(d, body["taskId"]);
            if (!a || a->activated || a->cur < a->num || d.points < a->coin) return Answers{notice("无法激活")};
            // Activating 1002 takes points from 1200 to 1100 and score from 40 to 50. Both the
            // list and the medal reply are sent because the change shows in each.
            a->activated = true;
            d.points -= a->coin;
            d.score += a->value;
            return Answers{notice(std::string("激活成就：") + a->name), listReply(d), medalReply(d, false)};
        }
        if (action == "upgradeXZ") {
            const int max = 100 + d.medal * 50;
            if (d.medal >= kMedalTop) return Answers{notice("足迹已满级")};
            if (d.score < max) return Answers{notice("积分不足，无法升级")};
            // The price is subtracted rather than the score reset, so any surplus counts toward
            // the next medal, and it must be subtracted while max still belongs to the old level.
            d.score -= max;
            ++d.medal;
            return Answers{medalReply(d, true)};
        }
        if (action == "buy") return Answers{notice("购买成功")};
        if (action == "btn_go") return Answers{notice("正在前往目标")};
        // Five flags, one per award tab. The fourth is false, matching awardReply, which has no
        // row for tab 4.
        if (action == "getTabList")
            return Answers{scriptPushBody("PanelAchieveAward",
                                   Value(ValueMap{{"cmd", "getTabList"}, {"data", list({true, true, true, false, true})}}))};
        if (action == "achieveAward") return Answers{awardReply(body["tag"].asInt())};
        return std::nullopt;
    }

    // The rows are fixed and do not depend on what the role has activated. A tag without rows,
    // such as 4, still gets a reply with an empty list.
    static ByteArray awardReply(int tag) {
        struct Row {
            int tab;
            const char* type, *desp, *name;
        };
        static const Row rows[] = {
            {1, "exp", "打怪经验+5%", "初入江湖"},     {1, "exp", "打怪经验+10%", "百人斩"},
            {1, "exp2", "离线经验+3%", "声名远扬"},    {2, "atk", "攻击3-10", "小有名气"},
            {2, "atk", "攻击2-20", "千人斩"},          {2, "crit", "暴击+1.5%", "威震一方"},
            {3, "merit", "功勋获得+8", "富甲一方"},    {5, "bag", "背包格子+5", "一掷千金"},
            {5, "move", "移动速度+2%", "初入江湖"},
        };
        ValueList out;
        for (const auto& r : rows)
            if (r.tab == tag)
                out.push_back(Value(ValueMap{{"type", r.type}, {"desp", r.desp}, {"name", r.name}, {"huizhang", "achieve_1001"}}));
        return scriptPushBody("PanelAchieveAward", Value(ValueMap{{"cmd", "updateAwardList"}, {"data", Value(out)}}));
    }

    RoleStore<DressUp> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeDressUpFeature() { return std::make_unique<DressUpFeature>(); }

}  // namespace devserver
