/*
 * Answers the dialogs, script commands and screen requests of the test server from fixed texts and
 * a small progress record per role. addRequests binds five request kinds to the handlers, and each
 * handler reads its fields in wire order before it tests whether the request was too short. Level,
 * quest state and kills live in that record, so the messages sent on entering the game reflect
 * what earlier requests changed. Accepting the quest in npcTalk opens the way for the kill command
 * in serverScript, and a level-up can come through either serverScript or pushLuaTable.
 */
#include "tools/devserver/script_feature.h"

#include <algorithm>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/wire.h"
#include "tools/devserver/world_maps.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

namespace {

// The flag is written before the body and also picks its form: above 0 the body is zipped,
// otherwise it is a plain string.
ByteArray pushOf(const std::string& type, const std::string& body, int flag = 0) {
    ByteArray b = reply(msg::cNotifyPushLuaTable);
    b.writeString(type);
    b.writeInt(flag);
    if (flag > 0) b.writeStringByZip(body);
    else b.writeString(body);
    return b;
}

// A walk order to the field's hunting ground; the client starts hang-up on arrival.
ByteArray huntOrder() {
    ByteArray b = reply(msg::cNotifyFindRoadGotoNotify);
    b.writeString("v002");
    b.writeInt(kHuntX);
    b.writeInt(kHuntY);
    b.writeString("autofightstart");
    b.writeInt(0);
    return b;
}

ByteArray alertOf(int lv, int flags, const std::string& text) {
    ByteArray b = reply(msg::cNotifyAlert);
    b.writeInt(lv);
    b.writeInt(flags);
    b.writeString(text);
    return b;
}

// The entry is listed even when locked; only opened changes. A function of level 30 is false for a
// role at 29 and true at 30.
Value funcEntry(int id, const char* key, const char* name, int level, int roleLevel) {
    return Value(plat::ValueMap{{"funcid", id}, {"funcKey", key}, {"funcname", name}, {"level", level},
                                {"opened", roleLevel >= level}});
}

// A few functions, some locked above the role's level.
ByteArray guiButtons(int roleLevel) {
    plat::ValueList funcs = {
        funcEntry(10014, "btn_main_bag", "背包", 1, roleLevel),
        funcEntry(10015, "btn_main_mall", "商城", 1, roleLevel),
        funcEntry(10016, "btn_main_boss", "BOSS", ScriptFeature::kBossLevel, roleLevel),
        funcEntry(20014, "btn_main_wing", "翅膀", 30, roleLevel),
    };
    plat::ValueList extend = {Value("btn_main_fly"), Value("extend_store"), Value("extend_lottory"),
                              Value("extend_firstPay"), Value("extend_dailyPay"), Value("extend_download"), Value("extend_makeExp")};
    // The boss button joins this list only once its level is reached, whereas allFuncs above
    // carries it from the start as not opened. levelUp therefore has to send this message again.
    if (roleLevel >= ScriptFeature::kBossLevel) extend.push_back(Value("btn_main_boss"));
    extend.push_back(Value("extend_openServer"));
    Value body(plat::ValueMap{{"allFuncs", Value(funcs)}, {"extend", Value(extend)}});
    return pushOf("allGuiButtons", body.toJson());
}

// The unlocked functions: the menu's entries that the level has reached, the bag button
// and the right-bottom part's flight.
ByteArray allFunc(int level) {
    plat::ValueMap menu{{"btn_main_bag", 1}};
    // Openings not yet reached are left out and not sent as 0.
    for (const MenuOpening& m : kMenuOpenings)
        if (level >= m.level) menu[m.name] = 1;
    plat::ValueMap all{{"menu", Value(std::move(menu))}, {"rbpart", Value(plat::ValueMap{{"main_fly", 1}})}};
    return pushOf("allfunc", Value(plat::ValueMap{{"allfunc", Value(std::move(all))}}).toJson());
}

// The main quest: kill deer in the first field; progress shows in mParam_1.
ByteArray mainQuest(int state, int kills) {
    ByteArray b = reply(msg::cNotifyTaskChange);
    b.writeInt(1000);
    b.writeInt(0);
    b.writeInt(state);
    // The kill count goes out twice, here as the first of three shorts and again as an int after
    // them, so both must come from the same value.
    b.writeShort(kills);
    b.writeShort(0);
    b.writeShort(0);
    b.writeInt(kills);
    b.writeString("初入江湖");
    b.writeString(R"({"target_type":"mon","target_name":"鹿","target_map":"v001","target_num":5})");
    return b;
}

ByteArray sideTask() {
    ByteArray b = reply(msg::cNotifyTaskChange);
    b.writeInt(2001);
    b.writeInt(0);
    b.writeInt(12);
    for (int i = 0; i < 3; ++i) b.writeShort(0);
    b.writeInt(0);
    b.writeString("每日除妖");
    b.writeString(R"({"target_type":"mon","target_name":"任意怪物","target_num":10})");
    return b;
}

ByteArray gameParams() {
    ByteArray b = reply(msg::cNotifyGameParam);
    for (int v : {10, 600, 20, 30, 100, 10, 5, 50, 80, 20, 5, 1, 50, 200}) b.writeInt(v);
    return b;
}

ByteArray blackboard() {
    ByteArray b = reply(msg::cNotifyBlackBoard);
    b.writeInt(1);
    b.writeString("公告");
    b.writeString("本服为本地测试服，数据只在内存中。");
    return b;
}

const char* kTownDialog =
    "老兵：年轻人，比奇城外的鹿最近很不安分。<br>"
    "<a href=event:talk_101>接受任务</a><br>"
    "<a href=event:talk_102>打开商店</a><br>"
    "<a href=event:talk_103>传送到野外</a>";

// Repeats the NPC's id from the request. An empty text is the answer for an NPC or a choice
// without a dialog.
ByteArray npcAnswer(uint32_t npc, const std::string& text) {
    ByteArray b = reply(msg::cResNPCTalk);
    b.writeUInt(npc);
    b.writeInt(0);
    b.writeInt(0);
    b.writeString("老兵");
    b.writeString(text);
    return b;
}

// "gui.PanelX.handlePanelData" -> "PanelX"; other paths their second part.
std::string screenOf(const std::string& path) {
    // Takes what lies between the first and second dot: "player.levelUp" has no second one and
    // gives "levelUp", and a path without dots is returned whole.
    size_t a = path.find('.');
    if (a == std::string::npos) return path;
    size_t b = path.find('.', a + 1);
    return path.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

}  // namespace

// Finds or creates the role's record. When the store is full, the entry that stands first in the
// map makes room, whatever its age, and that role starts again from the defaults when it returns.
// The reference should be used within one request and not kept, since a later call may erase its
// entry.
ScriptFeature::Progress& ScriptFeature::progress(const std::string& role) {
    auto it = mRoles.find(role);
    if (it != mRoles.end()) return it->second;
    if (mRoles.size() >= kMaxRoles) mRoles.erase(mRoles.begin());
    return mRoles[role];
}

void ScriptFeature::onEnterGame(Session& session, Answers& out) {
    Progress& p = progress(session.role);
    // A role made at a higher level has its unlocks from the start.
    p.level = std::max(p.level, session.level);
    // Sent after the level has been raised to the session's, because both messages derive their
    // unlocks from it.
    out.push_back(guiButtons(p.level));
    out.push_back(allFunc(p.level));
    out.push_back(pushOf("autoCast", "[101]"));
    out.push_back(pushOf("ItemDailyLimit", R"({"data":[{"id":10001,"leftTimes":3,"totalTimes":5}]})"));
    out.push_back(gameParams());
    // Uses the stored state and kills, so a role that enters again finds its quest where it left
    // it.
    out.push_back(mainQuest(p.questState, p.kills));
    out.push_back(sideTask());
    out.push_back(blackboard());
    out.push_back(alertOf(11, 0, "[system]欢迎来到比奇城，" + session.role + "！"));
}

// Fields: uint npc id; string choice.
Answers ScriptFeature::npcTalk(Session& s, ByteArray& in) {
    uint32_t npc = in.readUInt();
    std::string choice = in.readString();
    // The elder gives the walk order whatever the choice, so this test stands before the one that
    // turns away every NPC but kTownNpc.
    if (!in.isShort() && npc == uint32_t(kTownElderId)) return {huntOrder()};
    if (in.isShort() || npc != kTownNpc) return {npcAnswer(npc, "")};
    Progress& p = progress(s.role);
    if (choice == "100") return {npcAnswer(npc, kTownDialog)};
    if (choice == "101") {
        // State 21 is what the task1000 command waits for; below it no kill is counted.
        p.questState = 21;
        return {mainQuest(p.questState, p.kills), alertOf(1, 0, "接受任务：初入江湖")};
    }
    if (choice == "102") return {pushOf("open", R"({"name":"panel_npcshop"})")};
    if (choice == "103") return {pushOf("showFly", R"({"flyInfo":{"map":"v001","x":30,"y":30}})")};
    return {npcAnswer(npc, "")};
}

// Fields: int item id; int seed; string choice.
Answers ScriptFeature::itemTalk(Session&, ByteArray& in) {
    int item = in.readInt();
    int seed = in.readInt();
    std::string choice = in.readString();
    if (in.isShort() || item != kDialogItem) return {};
    ByteArray b = reply(msg::cNotifyItemTalk);
    // Item and seed go back unchanged from the request.
    b.writeInt(item);
    b.writeInt(seed);
    b.writeString("回城卷");
    b.writeString(choice == "use" ? "已使用回城卷。" : "使用回城卷？<br><a href=event:talk_use>使用</a>");
    return {b};
}

// Fields: int seed; string choice.
Answers ScriptFeature::playerTalk(Session&, ByteArray& in) {
    // The seed is returned as it came, and any choice other than "101" shows the opening line
    // again.
    int seed = in.readInt();
    std::string choice = in.readString();
    if (in.isShort()) return {};
    ByteArray b = reply(msg::cNotifyPlayerTalk);
    b.writeInt(seed);
    b.writeString(choice == "101" ? "你向对方问好。" : "路人：有事吗？<br><a href=event:talk_101>问好</a>");
    return {b};
}

Answers ScriptFeature::levelUp(Session& s) {
    Progress& p = progress(s.role);
    // One level-up is enough to reach the boss button, so a tester sees an unlock at once.
    bool unlocks = p.level < kBossLevel;
    // Jumps to kBossLevel from below and climbs by one from there on. The unlock test above must
    // come first, since after this line the level is never below kBossLevel.
    p.level = std::max(p.level + 1, kBossLevel);
    Answers out = {alertOf(10001, 0, "恭喜升到" + std::to_string(p.level) + "级")};
    if (unlocks) {
        out.push_back(pushOf("newfunc", R"({"func":"btn_main_boss","mType":"rbpart"})"));
        out.push_back(guiButtons(p.level));
    }
    return out;
}

// Field: string command (a task link's "click" command).
Answers ScriptFeature::serverScript(Session& s, ByteArray& in) {
    std::string command = in.readString();
    if (in.isShort()) return {};
    Progress& p = progress(s.role);
    if (command == "task1000") {
        if (p.questState < 21) return {alertOf(1, 0, "请先接受任务")};
        // Each command counts one kill up to five. With four on record the next makes five and
        // sets state 23; a sixth changes nothing and sends the same quest message again.
        if (p.kills < 5) ++p.kills;
        if (p.kills >= 5) p.questState = 23;
        return {mainQuest(p.questState, p.kills)};
    }
    if (command == "levelup") return levelUp(s);
    return {alertOf(1, 0, "未知命令")};
}

// Fields: string script path; string text.
Answers ScriptFeature::pushLuaTable(Session& s, ByteArray& in) {
    std::string path = in.readString();
    std::string text = in.readString();
    if (in.isShort()) return {};
    if (path == "checkRedPoint") return {pushOf("redPoint", R"({"visible":true,"lv":1,"index":2})")};
    if (path == "task.task1000.reqTaskTips") return {pushOf("showTaskTips", R"({"tips":"击杀5只鹿"})")};
    if (path == "player.levelUp") return levelUp(s);
    // Both path and text must match; another text on this path falls through to the echo below.
    // Without a world the answer is empty.
    if (path == "item.chuansong.luaitem" && text == "huicheng") {
        Answers out;
        if (mWorld) mWorld->returnToTown(s, out);
        return out;
    }
    // Cut before the JSON is built, so the size of the echo stays bounded however long the request
    // was.
    if (text.size() > kMaxEcho) text.resize(kMaxEcho);
    // Any other screen gets its own push back, echoing the request (packed when long).
    Value body(plat::ValueMap{{"cmd", "echo"}, {"request", text}});
    std::string json = body.toJson();
    // The length that counts is that of the finished JSON, wrapper included: 512 bytes go out
    // plain, 513 go out zipped with flag 5.
    return {pushOf(screenOf(path), json, json.size() > 512 ? 5 : 0)};
}

// Each assignment replaces a handler already set for that request. A feature that chains to the
// earlier one, as RecycleFeature does for cReqPushLuaTable, must register after this one. The
// lambdas hold this, so the feature has to outlive the map.
void ScriptFeature::addRequests(std::map<uint16_t, RequestFn>& out) {
    out[msg::cReqNPCTalk] = [this](Session& s, ByteArray& in) { return npcTalk(s, in); };
    out[msg::cReqItemTalk] = [this](Session& s, ByteArray& in) { return itemTalk(s, in); };
    out[msg::cReqPlayerTalk] = [this](Session& s, ByteArray& in) { return playerTalk(s, in); };
    out[msg::cReqServerScript] = [this](Session& s, ByteArray& in) { return serverScript(s, in); };
    out[msg::cReqPushLuaTable] = [this](Session& s, ByteArray& in) { return pushLuaTable(s, in); };
}

}  // namespace devserver
