/*
 * Answers the town NPCs' dialogs by wrapping three handlers already in the request map: NPC talk,
 * script push and chart info. Each wrapper reads its request, answers what belongs to its own
 * NPCs, script paths or ranking, and otherwise hands an unread copy to the handler it replaced.
 * Dialog texts are built as JSON records and leave either as a script push or inside an NPC talk
 * reply. Quest step and echo position are kept per role in mRoles, while the records themselves
 * hold no state. Features whose handlers are to be wrapped must register before this one.
 */
#include "tools/devserver/npc_feature.h"

#include <cstdio>
#include <ctime>
#include <set>

#include "platform/core/value.h"
#include "tools/devserver/script_feature.h"
#include "tools/devserver/wire.h"
#include "tools/devserver/world_maps.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

namespace {

constexpr const char* kHudReadyPath = "gui.moduleRedPoint.reqRedPointInfo";
// Calls on this path that mention mainTaskOpen or mainTaskClose end in script() with a log line;
// others on it still reach the earlier handler.
constexpr const char* kGuidePath = "gui.moduleGuide.checkGuide";

// The NPC scenarios' roles and the dialog each gets once its HUD stands.
enum class Picture { Talk, Ranking, Quest, Plain, EchoNpc, EchoCity, EchoAward, EchoCount };
// Keyed by the exact role name. script() looks the role up when the HUD's red-point request
// arrives, so a role not listed here gets no extra dialog.
const std::map<std::string, Picture> kPictureRoles = {
    {"听书人", Picture::Talk},     {"观榜人", Picture::Ranking},   {"问道者", Picture::Quest},
    {"闲聊者", Picture::Plain},    {"问路人", Picture::EchoNpc},  {"守城人", Picture::EchoCity},
    {"押镖人", Picture::EchoAward}, {"矿主", Picture::EchoCount},
};

// The order of the writes is the message layout. The text may be a plain sentence or a whole JSON
// record, as questRecord() supplies.
ByteArray npcAnswer(uint32_t npc, const std::string& title, const std::string& text) {
    ByteArray b = reply(msg::cResNPCTalk);
    b.writeUInt(npc);
    b.writeInt(0);
    b.writeInt(0);
    b.writeString(title);
    b.writeString(text);
    return b;
}

ByteArray alertOf(const std::string& text) {
    ByteArray b = reply(msg::cNotifyAlert);
    b.writeInt(1);
    b.writeInt(0);
    b.writeString(text);
    return b;
}

// The funcIndex values are the words script() matches under kTalkPath: "next" fetches page two,
// "hunt" and "101" to "103" become NPC talk requests, and "bye" gets an empty answer. haveNext is
// left out, not sent as 0, when there is no next page.
Value button(const char* name, double x, double y, const char* funcIndex, bool next = false) {
    plat::ValueMap b{{"mtype", "button"}, {"name", name}, {"posX", x}, {"posY", y}, {"funcIndex", funcIndex}};
    if (next) b["haveNext"] = 1;
    return Value(b);
}

// A nil color or anch leaves its key out of the item. Color is a Value because the records send it
// in several forms: a hex string, a number (16777215 is 0xffffff) and a decimal string ("65280" is
// 0x00ff00).
Value textItem(const std::string& str, double x, double y, Value color = {}, Value anch = {}) {
    plat::ValueMap t{{"mtype", "text"}, {"str", str}, {"posX", x}, {"posY", y}};
    if (!color.isNil()) t["color"] = color;
    if (!anch.isNil()) t["anch"] = anch;
    return Value(t);
}

// Five rows of ranking 110 (name, value, job, level).
ByteArray chartAnswer(int page) {
    // The rows go out in this order without a rank number, so they must stay sorted by falling
    // value.
    const struct {
        const char* name;
        int value, job, level;
    } rows[] = {{"富甲天下", 98000, 100, 60}, {"一掷千金", 76000, 101, 58}, {"财神到", 52000, 102, 55},
                {"小财主", 31000, 100, 50}, {"攒钱罐", 12000, 101, 41}};
    ByteArray b = reply(msg::cResGetChartInfo);
    b.writeInt(110);
    b.writeInt(page);
    // Must equal the number of rows written below; adding a row to the table means raising it too.
    // The page is echoed back and does not change the rows.
    b.writeInt(5);
    for (const auto& r : rows) {
        b.writeString(r.name);
        b.writeInt(r.value);
        b.writeString("");
        b.writeString("");
        b.writeInt(r.job);
        b.writeInt(r.level);
        b.writeByte(0);
        b.writeInt(0);
        b.writeInt(200);
    }
    return b;
}

// Task 1000 moved on to a later step of its own.
ByteArray questStep(int step) {
    ByteArray b = reply(msg::cNotifyTaskChange);
    b.writeInt(1000);
    b.writeInt(0);
    // Step 0 gives 100001, step 1 gives 100011 and step 2 gives 100021, so the steps stay distinct
    // while the task name and target below remain the same.
    b.writeInt(100000 + step * 10 + 1);
    for (int i = 0; i < 3; ++i) b.writeShort(0);
    b.writeInt(0);
    b.writeString("初入江湖");
    b.writeString(R"({"target_type":"npc","target_name":"指引官","target_map":"v001"})");
    return b;
}

}  // namespace

// Page 1 is the full page; any other number gives the short second page. The time is a parameter,
// so the same arguments yield the same record.
std::string NpcFeature::talkRecord(int page, double serverSeconds) {
    plat::ValueList content;
    if (page == 1) {
        content = {textItem("说书人：客官请坐，今日讲一段比奇旧事。", 20, 400, Value("0xffd700")),
                   textItem("城外鹿群躁动，老兵正在招募人手。", 20, 360, Value(16777215)),
                   textItem("右上角对齐", 780, 330, Value("65280"), Value(6)),
                   Value(plat::ValueMap{{"mtype", "text"}, {"str", "服务器时间："}, {"posX", 20}, {"posY", 290},
                                        {"time", serverSeconds}}),
                   Value(plat::ValueMap{{"mtype", "image"}, {"res", "img_line_rule"}, {"imgState", "rule"},
                                        {"posX", 0}, {"posY", 250}}),
                   Value(plat::ValueMap{{"mtype", "itemicon"}, {"id", 10001}, {"posX", 80}, {"posY", 180}}),
                   textItem("赏你一瓶金创药。", 140, 180),
                   button("下一页", 400, 100, "next", true),
                   button("去郊外打猎", 620, 100, "hunt")};
    } else {
        content = {textItem("说书人：话说当年……（第二页）", 20, 300, Value("0xdfcdaa")),
                   textItem("居中的一行", 400, 240, Value(), Value(1)), button("听完了", 400, 100, "bye")};
    }
    // func names the script path on which script() expects the dialog's button words, so it has to
    // stay kTalkPath.
    plat::ValueMap record{{"title", Value(plat::ValueMap{{"str", "说书人"}, {"fontSize", 26}, {"color", "0xffe4b5"}})},
                          {"con_tab", Value(content)},
                          {"func", kTalkPath}};
    if (page == 1)
        record["fixed_tab"] = Value(plat::ValueList{button("接受任务", 130, 40, "101"), button("打开商店", 422, 40, "102"),
                                                    button("传送到野外", 714, 40, "103")});
    return Value(record).toJson();
}

// Carries just the name of the layout to embed. The ranking rows are not in it; chart() serves
// them for ranking type 110.
std::string NpcFeature::rankingRecord() {
    Value record(plat::ValueMap{
        {"title", Value(plat::ValueMap{{"str", "土豪榜"}})},
        {"con_tab", Value(plat::ValueList{Value(plat::ValueMap{{"mtype", "uif"}, {"res", "NpcChart110"}, {"posY", 340}})})},
        {"func", kTalkPath}});
    return record.toJson();
}

std::string NpcFeature::questRecord(int step) {
    plat::ValueList awards = {Value(plat::ValueMap{{"itemId", 10001}, {"num", 5}, {"bind", 1}}),
                              Value(plat::ValueMap{{"itemId", 20001001}, {"num", 2}, {"bind", 0}}),
                              Value(plat::ValueMap{{"itemId", 40001001}, {"num", 1}, {"bind", 0}})};
    const std::string names[kQuestSteps] = {"初入江湖", "拜见村长", "郊外试炼"};
    const std::string descs[kQuestSteps] = {
        "少侠初到比奇，先去见见<font color=#00ff00>老村长</font>吧。",
        "老村长说城外的<font color=#ff0000>稻草人</font>最近作乱。",
        "去比奇郊外击败稻草人，回来复命。"};
    // Steps past the last wrap round, so step 4 shows index 1. The step must not be negative, as
    // the remainder would then be negative too. The event counts from one: index 1 sends "step2".
    const int i = step % kQuestSteps;
    Value record(plat::ValueMap{{"m_tasknpc", 1}, {"task_name", names[i]}, {"desc", descs[i]},
                                {"award", Value(awards)}, {"event", "step" + std::to_string(i + 1)}});
    return record.toJson();
}

const std::vector<std::string>& NpcFeature::echoRecords() {
    // Built once and returned by reference. The order matters twice: npcTalk() walks it from front
    // to back, and script() picks entries 0, 1, 4 and 6 for the pictures, so a record inserted in
    // the middle shifts those.
    static const std::vector<std::string> records = {
        R"({"panelType":"npc","npcName":"皇城守卫","talk_str":"皇城重地，闲人免进。"})",
        R"({"panelType":"city","talk_str":{"strs1":["城战每周六晚八点开启。","<font color=#ff0000>报名需行会会长</font>"],"strs2":"当前城主：无"}})",
        R"({"panelType":"huanggong","talk_str":{"strs1":"皇宫只对城主行会开放。","strs2":["城主：无"]}})",
        R"({"panelType":"common","talk_str":{"strs1":"押送镖车可得丰厚奖励。","strs2":"今日可押镖 3 次","func":"npc.biaoju.onPanelData","resData":{"talkTitle":"镖局","btnName":"押镖"}}})",
        R"({"panelType":"dartaward","talk_str":{"strs1":"镖车安全抵达，这是你的奖励。","awards":[{"id":10001,"num":3},{"id":20001001,"num":2}],"func":"npc.biaoju.onPanelData"}})",
        R"({"panelType":"shaozhu","talk_str":{"strs1":"烧猪活动进行中。","strs2":"击败烧猪得经验","countstr":"剩余次数:","count":2,"func":"npc.shaozhu.onPanelData"}})",
        R"({"panelType":"kuangzhu","talk_str":{"strs1":"矿主：挖到的矿石可以换奖励。","strs2":"今日剩余:","count":5,"awards":[{"id":40001001,"num":1},{"id":40001001,"num":5},{"id":10001,"num":1}],"func":"npc.kuangzhu.onPanelData"}})",
        R"({"panelType":"kingguard","talk_str":{}})",
    };
    return records;
}

NpcFeature::RoleState& NpcFeature::stateOf(const std::string& role) {
    auto it = mRoles.find(role);
    if (it != mRoles.end()) return it->second;
    // Keeps the map at kMaxRoles entries at most. The role dropped is the first by name order, not
    // the oldest, and it starts again at quest step 0 and echo 0 when it returns.
    if (mRoles.size() >= kMaxRoles) mRoles.erase(mRoles.begin());
    return mRoles[role];
}

void NpcFeature::addRequests(std::map<uint16_t, RequestFn>& out) {
    // The old handler is copied out before its slot is overwritten; taken afterwards, it would be
    // the wrapper itself and call itself without end. The count() test avoids inserting an empty
    // entry. The lambdas hold this, so the feature must outlive the map.
    RequestFn talk = out.count(msg::cReqNPCTalk) ? out[msg::cReqNPCTalk] : RequestFn();
    mTalk = talk;
    out[msg::cReqNPCTalk] = [this, talk](Session& s, ByteArray& in) { return npcTalk(s, in, talk); };
    RequestFn script = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
    out[msg::cReqPushLuaTable] = [this, script](Session& s, ByteArray& in) { return this->script(s, in, script); };
    RequestFn chartFn = out.count(msg::cReqGetChartInfo) ? out[msg::cReqGetChartInfo] : RequestFn();
    out[msg::cReqGetChartInfo] = [this, chartFn](Session& s, ByteArray& in) { return chart(s, in, chartFn); };
}

// The request the wrapped handler would have got for that NPC and choice.
Answers NpcFeature::asNpcTalk(Session& s, uint32_t npc, const std::string& choice, const RequestFn& talk) {
    // With no earlier handler there is nobody to ask, and the answer is empty. Otherwise the body
    // is written in the layout npcTalk() reads and rewound, so that the handler reads from its
    // start. Going to the wrapped handler directly skips this feature's own NPC checks.
    if (!talk) return {};
    ByteArray b;
    b.writeUInt(npc);
    b.writeString(choice);
    b.rewind();
    return talk(s, b);
}

// Fields: uint npc id; string choice.
Answers NpcFeature::npcTalk(Session& s, ByteArray& in, const RequestFn& before) {
    // Reading moves the position in the buffer, so the copy is taken first; the earlier handler
    // has to see the request from its beginning.
    ByteArray copy = in;
    const uint32_t npc = in.readUInt();
    const std::string choice = in.readString();
    if (in.isShort()) return before ? before(s, copy) : Answers{};
    const double now = double(std::time(nullptr));
    if (npc == ScriptFeature::kTownNpc && choice == "100") {
        // The plain answer stays with the network client for the links it carries;
        // the dialog the player sees is the record that follows it.
        Answers out = before ? before(s, copy) : Answers{};
        out.push_back(scriptPush("talk_npc", talkRecord(1, now)));
        return out;
    }
    if (npc == kTalkNpc) return {scriptPush("talk_npc", talkRecord(1, now))};
    if (npc == kRankNpc) return {scriptPush("talk_npc", rankingRecord())};
    if (npc == kQuestNpc) {
        RoleState& r = stateOf(s.role);
        // Choice "100" shows the current step without moving it; any other choice advances.
        if (choice == "100") return {npcAnswer(npc, "指引官", questRecord(r.questStep))};
        // A continue: the step's event moves task 1000 on and the next step answers.
        r.questStep = (r.questStep + 1) % kQuestSteps;
        return {questStep(r.questStep), npcAnswer(npc, "指引官", questRecord(r.questStep))};
    }
    if (npc == kEchoNpc) {
        RoleState& r = stateOf(s.role);
        const auto& records = echoRecords();
        // One place more than there are records: with eight, counts 0 to 7 send a record, 8 sends
        // the plain notice and 9 starts over.
        const size_t i = r.echo++ % (records.size() + 1);
        if (i == records.size()) {  // one plain player-talk notice in the round
            ByteArray b = reply(msg::cNotifyPlayerTalk);
            b.writeInt(int(npc));
            b.writeString("皇城守卫：今日无事。");
            return {b};
        }
        return {scriptPush("npc_echo", records[i])};
    }
    return before ? before(s, copy) : Answers{};
}

// Fields: string script path; string text.
Answers NpcFeature::script(Session& s, ByteArray& in, const RequestFn& before) {
    ByteArray copy = in;
    const std::string path = in.readString();
    const std::string text = in.readString();
    if (in.isShort()) return before ? before(s, copy) : Answers{};
    if (path == kTalkPath) {
        if (text == "next") return {scriptPush("fresh_npc", talkRecord(2, double(std::time(nullptr))))};
        if (text == "hunt") return asNpcTalk(s, uint32_t(kTownElderId), "100", mTalk);
        if (text == "101" || text == "102" || text == "103") return asNpcTalk(s, ScriptFeature::kTownNpc, text, mTalk);
        // Unknown words on the talk path, "bye" among them, stop here and are not passed on.
        return {};
    }
    if (path == kGuidePath && (text.find("mainTaskOpen") != std::string::npos ||
                               text.find("mainTaskClose") != std::string::npos)) {
        std::fprintf(stderr, "devserver: %s %s %s\n", s.role.c_str(), path.c_str(), text.c_str());
        return {};
    }
    // The echo dialog's confirm paths.
    static const std::set<std::string> kEchoPaths = {"npc.huangcheng.onPanelData", "npc.biaoju.onPanelData",
                                                     "npc.shaozhu.onPanelData", "npc.kuangzhu.onPanelData"};
    if (kEchoPaths.count(path)) {
        // Text that is not a JSON map leaves cmd empty, and the alert still goes out. At most 32
        // bytes of cmd are repeated in it.
        auto body = Value::fromJson(text);
        const std::string cmd = body && body->isMap() ? body->get("cmd").toString() : "";
        return {alertOf("收到：" + path + " " + cmd.substr(0, 32))};
    }
    // The earlier handler runs first, so its answers come before the picture dialog appended
    // below.
    Answers out = before ? before(s, copy) : Answers{};
    if (path == kHudReadyPath)
        if (auto it = kPictureRoles.find(s.role); it != kPictureRoles.end()) {
            const auto& echo = echoRecords();
            switch (it->second) {
            case Picture::Talk: out.push_back(scriptPush("talk_npc", talkRecord(1, double(std::time(nullptr))))); break;
            case Picture::Ranking: out.push_back(scriptPush("talk_npc", rankingRecord())); break;
            // Uses step 0 directly and leaves the role's stored quest step alone.
            case Picture::Quest: out.push_back(npcAnswer(kQuestNpc, "指引官", questRecord(0))); break;
            case Picture::Plain: out.push_back(npcAnswer(kTalkNpc, "说书人", "说书人：今日不说书。")); break;
            case Picture::EchoNpc: out.push_back(scriptPush("npc_echo", echo[0])); break;
            case Picture::EchoCity: out.push_back(scriptPush("npc_echo", echo[1])); break;
            case Picture::EchoAward: out.push_back(scriptPush("npc_echo", echo[4])); break;
            case Picture::EchoCount: out.push_back(scriptPush("npc_echo", echo[6])); break;
            }
        }
    return out;
}

// Fields: int ranking type; int page.
Answers NpcFeature::chart(Session& s, ByteArray& in, const RequestFn& before) {
    ByteArray copy = in;
    const int type = in.readInt();
    const int page = in.readInt();
    // Other ranking types, and bodies too short for both numbers, go to the earlier handler.
    if (!in.isShort() && type == 110) return {chartAnswer(page)};
    return before ? before(s, copy) : Answers{};
}

std::unique_ptr<Feature> makeNpcFeature() { return std::make_unique<NpcFeature>(); }

}  // namespace devserver
