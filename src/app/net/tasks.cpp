/*
 * Takes game parameters, tasks and talk texts from messages into the client state, answers whether
 * tasks, buttons and features are available, and sends the player's talk choices. The handlers
 * read their whole message before storing anything, so a short one changes nothing; the task and
 * talk handlers then raise an event. The three talk handlers share one partner id and one text, so
 * the latest talk replaces the one before. rebuildGuiButtons fills the tables that checkGuiButton,
 * checkFuncOpened and checkFuncOpenedByID search.
 */
#include "src/app/net/tasks.h"

#include <algorithm>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/config.h"
#include "src/app/net/net_client.h"

namespace app {

namespace {

// Ints of the game-parameter record, in wire order.
constexpr int GameParam::*kGameParamFields[] = {
    &GameParam::mMaxMagicAnti,     &GameParam::mWalkSpeedWarriorClientParam,
    &GameParam::mStandRelivePrice, &GameParam::mChartOpenLimitLevel,
    &GameParam::mAddDepotPrice,    &GameParam::mDieDropBagProb,
    &GameParam::mDieDropLoadProb,  &GameParam::mProtectItemPrice,
    &GameParam::mProtectItemProbMax, &GameParam::mProtectItemProb,
    &GameParam::mProtectItemAdd,   &GameParam::mPKConfirm,
    &GameParam::mGuildMemberMax,   &GameParam::mTotalAttrLevelLimit,
};

// Reads in the order of kGameParamFields, so an entry moved or inserted there shifts the values
// after it. No event is raised; the new values are simply there for the next reader.
void on_cNotifyGameParam(NetClientImpl& c, ByteArray& msg) {
    GameParam param;
    for (auto field : kGameParamFields) param.*field = msg.readInt();
    if (msg.isShort()) return;
    c.mGameParam = param;
}

// Fields: int id, flags, state; short param 1 to 3; int param 4; string name, description.
void on_cNotifyTaskChange(NetClientImpl& c, ByteArray& msg) {
    NetTask task;
    task.mTaskID = msg.readInt();
    task.mFlags = msg.readInt();
    task.mState = msg.readInt();
    task.mParam_1 = msg.readShort();
    task.mParam_2 = msg.readShort();
    task.mParam_3 = msg.readShort();
    task.mParam_4 = msg.readInt();
    task.mName = msg.readString();
    task.mShortDesp = msg.readString();
    if (msg.isShort()) return;
    // The description may be JSON or plain text. When it does not parse, mInfo keeps its default
    // and mShortDesp still holds the text.
    if (auto info = plat::Value::fromJson(task.mShortDesp)) task.mInfo = *info;
    // Taken before the move, after which `task` should not be read.
    int id = task.mTaskID;
    c.storeTask(std::move(task));
    // storeTask may have dropped a new task at its cap, so a listener cannot count on finding
    // cur_id in mTasks.
    c.dispatchEvent(EVENT_TASK_CHANGE, {{"cur_id", id}});
}

// Fields: uint partner id; int flag; int param; string title; string text.
void on_cResNPCTalk(NetClientImpl& c, ByteArray& msg) {
    uint32_t id = msg.readUInt();
    // The two ints and the title are not kept, but they must be read to reach the text.
    msg.readInt();
    msg.readInt();
    msg.readString();
    std::string text = msg.readString();
    // An empty text opens no panel and leaves the previous talk in place; the item and player
    // talks below do accept one.
    if (msg.isShort() || text.empty()) return;
    c.m_nNpcTalkId = id;
    c.m_strNpcTalkMsg = text;
    // The text itself picks the panel: the marker may stand anywhere in it.
    const char* panel = text.find("m_tasknpc") != std::string::npos ? "panel_mainTask" : "panel_npctalk";
    c.dispatchEvent(EVENT_OPEN_PANEL, {{"str", panel}});
}

// Fields: int item id; int partner id; string title; string text.
void on_cNotifyItemTalk(NetClientImpl& c, ByteArray& msg) {
    int item = msg.readInt();
    // The id arrives signed here; the cast keeps its 32 bits, so -1 becomes 4294967295, the same
    // form on_cResNPCTalk stores.
    uint32_t partner = static_cast<uint32_t>(msg.readInt());
    msg.readString();
    std::string text = msg.readString();
    if (msg.isShort()) return;
    c.m_nItemTalkId = item;
    c.m_nNpcTalkId = partner;
    c.m_strNpcTalkMsg = text;
    c.dispatchEvent(EVENT_OPEN_PANEL, {{"str", "panel_itemtalk"}});
}

// Fields: int partner id; string text.
void on_cNotifyPlayerTalk(NetClientImpl& c, ByteArray& msg) {
    uint32_t partner = static_cast<uint32_t>(msg.readInt());
    std::string text = msg.readString();
    if (msg.isShort()) return;
    // m_nItemTalkId keeps the value of the last item talk, so it does not tell which kind of talk
    // is open.
    c.m_nNpcTalkId = partner;
    c.m_strNpcTalkMsg = text;
    c.dispatchEvent(EVENT_OPEN_PANEL, {{"str", "panel_playertalk"}});
}

// A number field of a server entry, saturated; `fallback` when it is not a number.
int intField(const plat::Value& entry, const char* key, int fallback = 0) {
    const plat::Value& v = entry.get(key);
    return v.isNumber() ? v.asInt() : fallback;
}

// An unlock entry; nothing when it is no object, or lacks the numeric funcid the
// by-id table keys it with.
std::optional<FuncInfo> funcInfoOf(const plat::Value& entry, bool needId = true) {
    // needId is false for entries keyed by name; a missing funcid then becomes 0.
    if (!entry.isMap() || (needId && !entry.get("funcid").isNumber())) return std::nullopt;
    FuncInfo info;
    info.funcid = intField(entry, "funcid");
    info.funcKey = entry.get("funcKey").isString() ? entry.get("funcKey").asString() : "";
    info.level = intField(entry, "level");
    info.opened = entry.get("opened").truthy();
    info.funcname = entry.get("funcname").isString() ? entry.get("funcname").asString() : "";
    info.entry = entry;
    return info;
}

NetClientImpl::FuncOpen openOf(const FuncInfo& info) {
    return {info.opened, info.level, info.funcname};
}

}  // namespace

std::string funcClosedNotice(const std::string& funcname, int level) {
    return funcname + "功能暂未开放，" + std::to_string(level) + "级开放";
}

void NetClientImpl::storeTask(NetTask task) {
    // The cap stops new ids only. A task already held is still updated when the table is full.
    if (!mTasks.count(task.mTaskID) && mTasks.size() >= script_caps::kMaxTasks) {
        plat::log::debug("net: task " + std::to_string(task.mTaskID) + " dropped, the task table is full");
        return;
    }
    if (task.mTaskID == MAIN_QUEST_ID) {
        // Both targets are cleared first, so a main task without a named monster does not keep the
        // target of the step before.
        mTaskTargetMon.reset();
        mTaskTargetMap.reset();
        const plat::Value& info = task.mInfo;
        const plat::Value& name = info.get("target_name");
        // The name compared here means "any monster": it gives no single target, so both stay
        // unset.
        if (info.get("target_type").isString() && info.get("target_type").asString() == "mon" && name.isString() &&
            name.asString() != "任意怪物") {
            mTaskTargetMon = name.asString();
            const plat::Value& map = info.get("target_map");
            // The map may come as text or as a number; either is kept as text.
            if (map.isString() || map.isNumber()) mTaskTargetMap = map.toString();
        }
    }
    // Has to stay last, since `info` above refers into `task`.
    mTasks[task.mTaskID] = std::move(task);
}

// Rebuilds the tables from nothing on each call. The by-name table is first derived from allFuncs,
// and a `basic` that is a map replaces it completely, even when that map is empty.
void NetClientImpl::rebuildGuiButtons(const plat::Value& allFuncs, const plat::Value& extend,
                                      const plat::Value& basic) {
    mAllFuncs.clear();
    mBasicButtons.clear();
    mExtendButtons.clear();
    for (const plat::Value& entry : allFuncs.asList()) {
        std::optional<FuncInfo> info = funcInfoOf(entry);
        if (!info) continue;
        if (mAllFuncs.size() >= script_caps::kMaxFuncs) {
            plat::log::debug("net: unlock entries past the cap dropped");
            break;
        }
        auto basicIt = mBasicButtons.find(info->funcKey);
        // The lowest level wins for a shared funcKey: of entries at 40 and 25 the one at 25 stays,
        // whichever comes first, and on a tie the earlier one. This copy must come before the move
        // below.
        if (basicIt == mBasicButtons.end() || info->level < basicIt->second.level) mBasicButtons[info->funcKey] = *info;
        // For a repeated funcid the later entry wins, unlike in the table by name.
        mAllFuncs[info->funcid] = std::move(*info);
    }
    for (const plat::Value& name : extend.asList()) {
        if (mExtendButtons.size() >= script_caps::kMaxExtendButtons) break;
        if (name.isString()) mExtendButtons.push_back(name.asString());
    }
    if (basic.isMap()) {
        mBasicButtons.clear();
        for (const auto& [key, entry] : basic.asMap()) {
            if (mBasicButtons.size() >= script_caps::kMaxFuncs) break;
            // An overlong key is skipped without ending the loop, while a full table ends it.
            if (key.size() > script_caps::kMaxKeyBytes) continue;
            if (std::optional<FuncInfo> info = funcInfoOf(entry, false)) mBasicButtons[key] = std::move(*info);
        }
    }
    // Raised once all tables are complete, so a listener does not see them half built.
    dispatchEvent(EVENT_GUI_BUTTON);
}

std::optional<std::pair<int, int>> NetClientImpl::checkTaskState(int taskId) const {
    auto it = mTasks.find(taskId);
    if (it == mTasks.end()) return std::nullopt;
    int state = it->second.mState;
    // Integer division truncates; the step is the floor, the sub-state keeps the sign of
    // the state (as the script's fmod does).
    int step = state / 10 - (state % 10 < 0 ? 1 : 0);
    // State 27 gives {2, 7}. State -13 gives -13 / 10 = -1, less 1 for the negative remainder, so
    // {-2, -3}; -20 has no remainder and gives {-2, 0}.
    return std::pair{step, state % 10};
}

bool NetClientImpl::checkGuiButton(const std::string& name) const {
    // With this switch on, the button stays hidden even if the extend list names it.
    if (config::PLATFORM_BANSHU && name == "btn_main_boss") return false;
    return std::find(mExtendButtons.begin(), mExtendButtons.end(), name) != mExtendButtons.end();
}

NetClientImpl::FuncOpen NetClientImpl::checkFuncOpenedByID(const plat::Value& funcId) const {
    if (!funcId.isNumber()) return {};
    auto it = mAllFuncs.find(funcId.asInt());
    // An unknown id gives the same default answer as an id that is no number.
    return it == mAllFuncs.end() ? FuncOpen{} : openOf(it->second);
}

NetClientImpl::FuncOpen NetClientImpl::checkFuncOpened(const std::string& name) const {
    // "main_boss" is looked up as "btn_main_boss"; a name with another beginning is used as it
    // stands. Stored keys are not rewritten, so they must already have the btn_ form.
    std::string key = name.starts_with("main_") ? "btn_" + name : name;
    auto it = mBasicButtons.find(key);
    return it == mBasicButtons.end() ? FuncOpen{} : openOf(it->second);
}

// Fields: uint npc id; string choice.
void NetClientImpl::NpcTalk(uint32_t npcId, const std::string& choice) {
    // The open talk is forgotten before the choice is sent, so its id and text stay empty until
    // another talk arrives. PlayerTalk and ItemTalk leave them alone.
    m_nNpcTalkId = 0;
    m_strNpcTalkMsg.clear();
    ByteArray ba = BuildBA(plat::msg::cReqNPCTalk);
    ba.writeUInt(npcId);
    ba.writeString(choice);
    sendMsg(ba);
}

// Fields: int seed; string choice.
void NetClientImpl::PlayerTalk(int seed, const std::string& choice) {
    ByteArray ba = BuildBA(plat::msg::cReqPlayerTalk);
    ba.writeInt(seed);
    ba.writeString(choice);
    sendMsg(ba);
}

// Fields: int item id; int seed; string choice.
void NetClientImpl::ItemTalk(int itemId, int seed, const std::string& choice) {
    ByteArray ba = BuildBA(plat::msg::cReqItemTalk);
    ba.writeInt(itemId);
    ba.writeInt(seed);
    ba.writeString(choice);
    sendMsg(ba);
}

// The table is built on the first call and the same object is returned afterwards. A new handler
// must be listed here to be reached through this group.
const MessageGroup& tasksGroup() {
    static const MessageGroup group{"tasks",
                                    {
                                        {plat::msg::cNotifyGameParam, on_cNotifyGameParam},
                                        {plat::msg::cNotifyTaskChange, on_cNotifyTaskChange},
                                        {plat::msg::cResNPCTalk, on_cResNPCTalk},
                                        {plat::msg::cNotifyItemTalk, on_cNotifyItemTalk},
                                        {plat::msg::cNotifyPlayerTalk, on_cNotifyPlayerTalk},
                                    }};
    return group;
}

}  // namespace app
