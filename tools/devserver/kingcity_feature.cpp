/*
 * Answers three script paths of the client: the castle screen, the worship of the lord and the
 * merit screen. Scenarios fill a shared table of lords through useScenario, and everything else a
 * player changes sits in a RoleState held for that role. onScript picks the handler by path; the
 * handler changes the state first and then builds its answers from it, so a pushed panel shows the
 * new counts. A path or command that is not known here yields nullopt instead of an answer. The
 * world pointer is needed only for the teleport out of the castle screen.
 */
#include "tools/devserver/kingcity_feature.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::Value;
using plat::ValueList;
using plat::ValueMap;

namespace {

constexpr size_t kMaxLords = 16;
constexpr const char* kCastleGuild = "龙腾";
constexpr int kDeputy = 300;
constexpr const char* kCityScript = "npc.huangcheng.onPanelData";
constexpr const char* kStatueScript = "npc.statue.onPanelData";
constexpr const char* kMeritScript = "gui.PanelGongXun.handlePanelData";
// kTopStage is tied to the four multiples in expOf and to the 25 percent a stage in worshipPanel;
// change them together.
constexpr int kWorshipsADay = 10, kTopStage = 4;
// Merit needed for each box, in the order of RoleState::claimed. The starting merit of 65 reaches
// 30 and 60 but not 90, and the first box starts claimed, so a fresh role can claim exactly one:
// index 2.
constexpr std::array<int, 4> kThresholds = {30, 60, 90, 120};
constexpr int kMaxBoxes = 100;

struct Lord {
    std::string guild;
    int gender = 200;
};

struct RoleState {
    // Worship.
    int expTimes = 0, worshipTimes = kWorshipsADay, freshes = 0;
    bool awardTaken = false;
    // Merit.
    int merit = 65, bigBoxes = 2, opened = 0;
    std::array<int, 4> claimed = {1, 0, 0, 0};
    long clearedDay = -1;  // the day the client last cleared its log
};

// The opened box's prizes, in turn.
struct Prize {
    const char* line;
    int typeId;
};
constexpr Prize kPrizes[] = {
    {"开启功勋宝箱获得<font color=#30ff00>副本卷轴*2</font>", 23040003},
    {"开启功勋宝箱获得<font color=#ff0000>转生丹*1</font>", 23040004},
    {"开启功勋宝箱获得<font color=#30ff00>护卫经验丹(小)*3</font>", 23040005},
    {"开启功勋宝箱获得<font color=#ffd800>100绑元</font>", 23040006},
};

// Whole days since the epoch, so the day turns at midnight UTC, not at local midnight.
long today() { return static_cast<long>(std::time(nullptr) / 86400); }

class KingCityFeature : public Feature {
public:
    const char* name() const override { return "castle, worship and merit"; }
    void setWorld(GameWorld* world) override { mWorld = world; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) {
            return onScript(s, path, body);
        });
    }
    // Only the role's own state is dropped here; mLords stays, so a lord keeps the castle while
    // away.
    void onLeave(Session& s) override { mRoles.forget(s); }

    // A scenario role heading the castle guild (one of the test server's guilds; deputy or
    // leader, so that the guild's own leader stays for the guild screens) holds the castle.
    void useScenario(const Scenario& sc) override {
        if (sc.guild != kCastleGuild || sc.title < kDeputy) return;
        // The name is looked up before the cap is applied, so a lord already listed can still be
        // updated when all 16 places are taken; only a new name is turned away.
        if (!mLords.count(sc.role.name) && mLords.size() >= kMaxLords) return;
        mLords[sc.role.name] = Lord{sc.guild, sc.role.gender};
    }

private:
    std::optional<Answers> onScript(Session& s, const std::string& path, const Value& body) {
        if (path != kCityScript && path != kStatueScript && path != kMeritScript) return std::nullopt;
        // Without a state there is nothing to answer from, so the request counts as not handled,
        // like an unknown command.
        RoleState* role = mRoles.of(s);
        if (!role) return std::nullopt;
        Answers out;
        if (path == kCityScript) {
            if (!castle(s, body["cmd"].toString(), out)) return std::nullopt;
        } else if (path == kStatueScript) {
            if (!worship(s, *role, body["cmd"].toString(), out)) return std::nullopt;
        } else if (!meritAction(*role, body["actionid"].toString(), body["params"], out)) {
            return std::nullopt;
        }
        return out;
    }

    // The lord a role sees: itself when a scenario made it one (so that several scenario
    // lords can be pictured by one server), else the first by name.
    const std::pair<const std::string, Lord>* lord(const Session& s) const {
        // The pointer leads into a map node, which stays put when other lords are added. Names
        // compare as std::string does, byte by byte.
        if (auto it = mLords.find(s.role); it != mLords.end()) return &*it;
        return mLords.empty() ? nullptr : &*mLords.begin();
    }

    Value lordLook(const Session& s) const {
        const auto* l = lord(s);
        // With no lord the map is empty rather than null, so worshipPanel can still add its own
        // fields to it.
        if (!l) return Value::map();
        return Value(ValueMap{{"name", l->first}, {"cloth", 0}, {"weapon", 0}, {"wing", 3}, {"gender", l->second.gender}});
    }

    // --- the castle ---

    bool castle(Session& s, const std::string& cmd, Answers& out) {
        if (cmd == "cityPanel") {
            const auto* l = lord(s);
            ValueList king;
            // The list holds one lord or none; an empty castle sends an empty list beside the
            // placeholder guild name.
            if (l) king.push_back(lordLook(s));
            out.push_back(scriptPushBody("PanelImpericalCity",
                                         Value(ValueMap{{"cmd", "panel"},
                                                        {"openTime", "每日20:00-21:00"},
                                                        {"guildName", l ? l->second.guild : std::string("暂无")},
                                                        {"kingInfo", Value(king)},
                                                        {"ViceAdminInfo", Value::list()},
                                                        {"ViceInfo", Value::list()}})));
            return true;
        }
        if (cmd == "deliver") {
            // The outskirts stand in for the palace.
            if (mWorld && mWorld->teleport(s, "v002", std::nullopt, out)) out.push_back(notice("已进入王城战场"));
            else out.push_back(notice("王城战场暂未开放"));
            // A failed teleport or a missing world is still a handled command: the player gets a
            // notice, not silence.
            return true;
        }
        return false;
    }

    // --- worship ---

    bool worship(const Session& s, RoleState& role, const std::string& cmd, Answers& out) {
        // Both commands draw on the same ten tries and earn the same experience; only the wording
        // differs.
        if (cmd == "mobai" || cmd == "bishi") {
            if (role.worshipTimes <= 0) {
                out.push_back(notice("今日膜拜/鄙视次数已用完"));
            } else {
                --role.worshipTimes;
                out.push_back(notice(std::string(cmd == "mobai" ? "膜拜" : "鄙视") + "城主，获得经验" +
                                     std::to_string(expOf(role.expTimes))));
            }
        } else if (cmd == "freshexp") {
            // Every other refresh fails, and a failure keeps the stage.
            if (role.expTimes >= kTopStage) {
                // Tested before freshes is counted, so refreshing at the top does not shift the
                // turn of success and failure.
                out.push_back(notice("已刷新至最高倍率"));
            } else if (++role.freshes % 2 == 0) {
                // The count goes up first, so refreshes 1, 3, 5 and 7 succeed and 2, 4 and 6 fail:
                // climbing from stage 0 to 4 takes seven.
                out.push_back(notice("刷新失败，倍率不变"));
            } else {
                ++role.expTimes;
                out.push_back(notice("刷新成功"));
            }
        } else if (cmd == "ten") {
            role.expTimes = kTopStage;
            out.push_back(notice("消耗100钻石，已刷新至最高倍率"));
        } else if (cmd == "getdailyaward") {
            const auto* l = lord(s);
            // lord() prefers the asking role, so with several scenario lords each one passes this
            // test, not just the first by name.
            if (!l || l->first != s.role) out.push_back(notice("只有城主才能领取"));
            else if (role.awardTaken) out.push_back(notice("今日已领取"));
            else {
                role.awardTaken = true;
                out.push_back(notice("领取每日钻石5000"));
            }
        } else if (cmd != "worshipPanel") {
            // Leaves before the panel push below, which every known command reaches, refused ones
            // included.
            return false;
        }
        out.push_back(scriptPushBody("PanelWorship", worshipPanel(s, role)));
        return true;
    }

    static int expOf(int stage) {
        static const int multiples[] = {1, 3, 6, 10};
        // The clamp lets stage 0, where a role starts, earn as stage 1: 10000 * 1. Stage 4 gives
        // 10000 * 10 = 100000.
        return 10000 * multiples[std::clamp(stage, 1, kTopStage) - 1];
    }

    Value worshipPanel(const Session& s, const RoleState& role) const {
        ValueList awards;
        for (int i = 1; i <= kTopStage; ++i) awards.push_back(Value(ValueMap{{"exp", expOf(i)}}));
        // Starts from a copy of the lord's look and adds the role's own figures, so one flat map
        // carries both.
        ValueMap m = lordLook(s).asMap();
        m["cmd"] = "worshipPanel";
        m["expTimes"] = role.expTimes;
        m["percent"] = 25 * role.expTimes;
        m["expAward"] = Value(awards);
        m["activity_time"] = "每日19:00-20:00";
        m["needcoin"] = "10000金币";
        m["worshipTimes"] = role.worshipTimes;
        m["awardget"] = role.awardTaken ? 1 : 0;
        m["showEffect"] = role.worshipTimes > 0;
        return Value(std::move(m));
    }

    // --- merit ---

    bool meritAction(RoleState& role, const std::string& action, const Value& params, Answers& out) {
        // Answers with two pushes, tasks before shop, and skips the status update at the end.
        if (action == "reqListData") {
            out.push_back(scriptPushBody("PanelGongXun", tasks()));
            out.push_back(scriptPushBody("PanelGongXun", shop()));
            return true;
        }
        if (action == "repLingBox") {
            const int i = params["index"].asInt();
            // The range is tested first because index comes from the client and counts from 1,
            // while the arrays count from 0. A refused claim returns true with no answers at all,
            // so nothing changes and nothing is shown.
            if (i < 1 || i > 4 || role.merit < kThresholds[i - 1] || role.claimed[i - 1]) return true;
            role.claimed[i - 1] = 1;
            role.bigBoxes = std::min(kMaxBoxes, role.bigBoxes + 1);
            out.push_back(notice("领取功勋宝箱"));
        } else if (action == "repOpenBox") {
            if (role.bigBoxes <= 0) {
                out.push_back(notice("没有可开启的宝箱"));
                return true;
            }
            --role.bigBoxes;
            // The counter is read before it rises, so the first box gives the first prize and the
            // fifth starts the row again.
            const Prize& p = kPrizes[role.opened++ % std::size(kPrizes)];
            out.push_back(scriptPushBody("PanelGongXun", Value(ValueMap{{"cmd", "updateGetRecord"}, {"record", p.line},
                                                                        {"boxNum", role.bigBoxes}})));
            out.push_back(scriptPushBody("PanelGongXun", Value(ValueMap{{"cmd", "updateGongXunFly"}, {"typeId", p.typeId}})));
        } else if (action == "reqTaskChuan") {
            out.push_back(notice("正在前往任务地点"));
            return true;
        } else if (action == "buyGongXun") {
            out.push_back(notice("购买成功"));
            return true;
        } else if (action == "clearDataSuccess") {
            role.clearedDay = today();
            return true;
        } else if (action != "reqGongXunData") {
            return false;
        }
        // Reached after a claim, an opened box or a plain reqGongXunData. For an opened box this
        // status follows the record line and the flying item.
        ValueList states;
        for (int c : role.claimed) states.push_back(c);
        out.push_back(scriptPushBody("PanelGongXun", Value(ValueMap{{"cmd", "updateGongXun"},
                                                                    {"curGx", role.merit},
                                                                    {"curBoxNum", role.bigBoxes},
                                                                    {"stateTable", Value(states)},
                                                                    {"needClear", role.clearedDay == today() ? 1 : 0}})));
        return true;
    }

    static Value tasks() {
        struct Task {
            int id;
            const char* name;
            const char* desp;
            int award;
            const char* panel;
            int npc;
            int done;
        };
        static const Task rows[] = {
            {1, "击杀首领", "击杀任意<font color=#ffd800>野外首领</font>1次", 10, "", 9001, 0},
            {2, "押送镖车", "完成押镖1次", 5, "menu_escort", 0, 1},
            {3, "除魔任务", "完成除魔任务3次", 5, "", 0, 0},
            {4, "材料副本", "通关材料副本1次", 8, "panel_cailiao", 0, 0},
        };
        ValueList list;
        for (const Task& t : rows) {
            ValueMap m{{"id", t.id}, {"taskName", t.name}, {"taskDesp", t.desp}, {"taskAward", t.award}, {"isCom", t.done}};
            // An empty panel or an npc of 0 leaves its key out of the map instead of sending a
            // blank: task 1 carries only npcId, task 2 only panelName, task 3 neither.
            if (*t.panel) m["panelName"] = t.panel;
            if (t.npc) m["npcId"] = t.npc;
            list.push_back(Value(std::move(m)));
        }
        return Value(ValueMap{{"cmd", "senderTaskData"}, {"data", Value(list)}});
    }

    static Value shop() {
        ValueList list{Value(ValueMap{{"name", "功勋宝箱"}, {"vcion", 100}, {"id", 23040003}}),
                       Value(ValueMap{{"name", "转生丹"}, {"vcion", 300}, {"id", 23040004}})};
        return Value(ValueMap{{"cmd", "senderGongXunData"}, {"data", Value(list)}});
    }

    // Not owned; null until setWorld is called, which is why deliver tests it.
    GameWorld* mWorld = nullptr;
    LeavingRoles<RoleState> mRoles;
    std::map<std::string, Lord> mLords;
};

}  // namespace

// The class is local to this source, so other code can make it only through here and sees it as a
// plain Feature.
std::unique_ptr<Feature> makeKingCityFeature() { return std::make_unique<KingCityFeature>(); }

}  // namespace devserver
