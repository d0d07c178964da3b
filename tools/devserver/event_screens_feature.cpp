/*
 * Answers the script-channel requests of several event panels from counters held in memory per
 * role. onScript picks a branch by the script path and by the action or command in the table;
 * where a panel has state, a helper changes the role's RoleState and sends the panel the new
 * figures. A result with a value, even an empty list, ends the request here, while nullopt hands
 * it to the handler registered earlier. Rewards are only notices and panel figures: no helper
 * gives items, gold or experience.
 */
#include "tools/devserver/event_screens_feature.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::Value;
using plat::ValueList;
using plat::ValueMap;

namespace {

constexpr int kAccept = 1, kUnderWay = 2, kComplete = 3;  // the task states the client shares

// The index is what a request carries as its actionid; an award2 of 0 means the dungeon has a
// single reward.
struct Dungeon {
    const char* title;
    int index, allTimes, level, award1, award2;
};
constexpr Dungeon kDungeons[] = {
    {"金币副本", 101, 2, 30, 10001, 10002},
    {"经验副本", 102, 2, 45, 10002, 10003},
    {"材料副本", 103, 1, 60, 10003, 0},
};

// dartLev has to stay within 1 to 4, because escort uses it as an index into its reward texts.
// escortsLeft starts at the same 2 that escort writes as the total in yuTimes.
struct RoleState {
    std::map<int, int> used;  // dungeon index -> entries used today
    int taskState = kAccept, taskLevel = 3, tasksLeft = 10;
    int dartLev = 1, escortsLeft = 2;
};

class EventScreensFeature : public Feature {
public:
    const char* name() const override { return "event screens"; }
    void setWorld(GameWorld* world) override { mWorld = world; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainScriptRequest(out, [this](Session& s, const std::string& path, const Value& body) {
            return onScript(s, path, body);
        });
    }
    void onLeave(Session& s) override { mRoles.forget(s); }

private:
    // A known path whose action fits no branch also ends in nullopt, so another feature sharing
    // that path still gets it: show_count with actionid 104 finds no dungeon and is passed on.
    std::optional<Answers> onScript(Session& s, const std::string& path, const Value& body) {
        RoleState* role = mRoles.of(s);
        if (!role) return std::nullopt;
        Answers out;
        const Value& action = body["actionid"];
        const Value& cmd = body["cmd"];
        if (path == "npc.party.cailiao.handlePanelData" && action.toString() == "open_panel") {
            out.push_back(scriptPushBody("PanelCaiLiao", tabs(*role)));
        } else if (path == "npc.party.cailiao.show_count" && dungeon(action)) {
            out.push_back(scriptPushBody("PanelCaiLiao_go", shown(*role, *dungeon(action))));
        } else if (path == "npc.party.cailiao.goto" && dungeon(action)) {
            enter(*role, *dungeon(action), out);
        } else if (path == "npc.chumo.onPanelData" && cmd.isString()) {
            demonHunt(*role, cmd.asString(), out);
        } else if (path == "gui.PanelDart.handlePanelData" && action.isString()) {
            // False comes back only for an unknown action, before the role or `out` has changed,
            // so the request can still be passed on.
            if (!escort(*role, action.asString(), out)) return std::nullopt;
        } else if (path == "npc.task.n018.btnGetAward" && action.toString() == "getAward") {
            const int id = body["params"]["id"].asInt();
            static const int multiples[] = {1, 2, 3, 4, 5, 8};
            // Keeps id - 1 inside the table: id 5 gives 5 and id 6 gives 8. Any other id counts as
            // answered, with nothing sent.
            if (id < 1 || id > 6) return out;
            out.push_back(notice("领取了" + std::to_string(multiples[id - 1]) + "倍经验"));
        } else if (path == "map.yx.backToTown") {
            // Without a world the request still counts as answered, but no message goes out.
            if (mWorld) mWorld->returnToTown(s, out);
        } else {
            return std::nullopt;
        }
        return out;
    }

    // The key must be a JSON number; the string "101" finds nothing. The result points into the
    // constant table, so it never dangles.
    static const Dungeon* dungeon(const Value& key) {
        for (const Dungeon& d : kDungeons)
            if (key.isNumber() && key.asInt() == d.index) return &d;
        return nullptr;
    }

    // The role is not const because used[] inserts a zero for a dungeon that has not been entered
    // yet.
    static Value tabs(RoleState& role) {
        ValueList list;
        for (const Dungeon& d : kDungeons)
            list.push_back(Value(ValueMap{{"title", d.title},
                                          {"index", d.index},
                                          {"useTimes", role.used[d.index]},
                                          {"allTimes", d.allTimes},
                                          {"uif", "PanelCaiLiao_go"}}));
        return Value(ValueMap{{"cmd", "req_open"}, {"data", Value(list)}});
    }

    static Value shown(RoleState& role, const Dungeon& d) {
        ValueList award{Value(ValueMap{{"id", d.award1}, {"num", 2}})};
        if (d.award2) award.push_back(Value(ValueMap{{"id", d.award2}, {"num", 5}}));
        return Value(ValueMap{{"award", Value(award)},
                              {"times", std::max(0, d.allTimes - role.used[d.index])},
                              {"juan", 1},
                              {"time", 15},
                              {"lv", d.level},
                              {"index", d.index}});
    }

    static void enter(RoleState& role, const Dungeon& d, Answers& out) {
        if (role.used[d.index] >= d.allTimes) {
            out.push_back(notice("今日进入次数已用完"));
            return;
        }
        // Counted before shown runs, so the panel gets the figure after this entry: the first
        // visit to dungeon 101 leaves 1, the second 0, and the third stops at the check above.
        ++role.used[d.index];
        out.push_back(notice(std::string("进入") + d.title));
        out.push_back(scriptPushBody("PanelCaiLiao_go", shown(role, d)));
    }

    // Commands that change something go on to the panel push at the end, and "panel" goes there
    // directly; an unknown command returns without a message.
    static void demonHunt(RoleState& role, const std::string& cmd, Answers& out) {
        if (cmd == "acceptTask") {
            role.taskState = kUnderWay;
        } else if (cmd == "continueTask") {
            role.taskState = kComplete;  // the test server's demons fall at once
        } else if (cmd == "freshTask") {
            role.taskLevel = std::min(10, role.taskLevel + 1);
        } else if (cmd.rfind("getAward", 0) == 0 && role.taskState == kComplete) {
            // The multiple follows the eight letters of the command, so "getAward3" puts 3 into
            // the text. Before the task is complete the same command falls to the last branch and
            // gets no answer, and going back to kAccept stops a second claim for one completion.
            out.push_back(notice("领取了" + cmd.substr(8) + "倍奖励"));
            role.taskState = kAccept;
            role.tasksLeft = std::max(0, role.tasksLeft - 1);
        } else if (cmd != "panel") {
            return;
        }
        // Built from the state after the command: level 3 shows 60000 exp and 30 reputation. The
        // cost of 50 appears after the sixth claim, when 4 of the 10 tasks remain.
        out.push_back(scriptPushBody("PanelChuMo", Value(ValueMap{
            {"npcName", "除魔使者"},
            {"timesRemain", role.tasksLeft},
            {"acceptCost", role.tasksLeft < 5 ? 50 : 0},
            {"taskAward", Value(ValueMap{{"exp", 20000 * role.taskLevel}, {"reputation", 10 * role.taskLevel}})},
            {"canRefresh", role.taskState == kAccept && role.taskLevel < 10},
            {"taskDesp", "<font color=#ffd800>城外的恶魔又在作乱了！</font><br>击杀盟重郊外的<font color=#30ff00>恶魔</font>二十只，"
                         "星级越高，奖励越丰厚。"},
            {"taskState", role.taskState},
            {"taskLevel", role.taskLevel}})));
    }

    static bool escort(RoleState& role, const std::string& action, Answers& out) {
        if (action == "reqRefreshDart") {
            role.dartLev = std::min(4, role.dartLev + 1);
        } else if (action == "reqStartDart") {
            // A refusal still returns true: the request was answered, only without a panel update.
            if (role.escortsLeft <= 0) {
                out.push_back(notice("今日押镖次数已用完"));
                return true;
            }
            --role.escortsLeft;
            out.push_back(notice("开始押镖"));
            // The test server's carts arrive at once: the reward notice comes up.
            out.push_back(scriptPushBody("tipsMsg", Value(ValueMap{{"tipType", "tip_car_achieved"}, {"visible", true}})));
        } else if (action != "reqDartData") {
            return false;
        }
        // Entry 0 is a filler so that dartLev indexes directly; level 2 shows the second text with
        // 200 money and 40 exp.
        static const char* const awards[] = {"", "少量元宝和冰晶", "元宝和冰晶", "大量元宝和冰晶", "海量元宝和冰晶"};
        out.push_back(scriptPushBody("PanelDart", Value(ValueMap{
            {"cmd", "updateDart"},
            {"yuTimes", std::to_string(role.escortsLeft) + "/2"},
            {"curData", Value(ValueMap{{"limitTime", 30},
                                       {"awardDesp", awards[role.dartLev]},
                                       {"moneyNum", 100 * role.dartLev},
                                       {"expNum", 20 * role.dartLev},
                                       {"dartLev", role.dartLev}})}})));
        return true;
    }

    GameWorld* mWorld = nullptr;
    LeavingRoles<RoleState> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeEventScreensFeature() { return std::make_unique<EventScreensFeature>(); }

}  // namespace devserver
