// The state of the script channel, the notices, the tasks and the function unlocks.
// Everything here is recreated by NetClient's init; the fields init keeps (the
// blackboard, guideTab) are members of NetClientImpl itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app {

// Caps of the stores the server names keys of. A new key beyond a cap is dropped with a
// debug line; queues drop their oldest entry (nothing in the network client drains them).
namespace script_caps {
inline constexpr size_t kMaxTasks = 512;
inline constexpr size_t kMaxFuncs = 2048;
inline constexpr size_t kMaxExtendButtons = 256;
inline constexpr size_t kMaxFuncGroups = 64;
inline constexpr size_t kMaxFuncsPerGroup = 512;
inline constexpr size_t kMaxAlertsPerQueue = 64;
inline constexpr size_t kMaxTipKeys = 64;
inline constexpr size_t kMaxAutoSkills = 64;
inline constexpr size_t kMaxItemLimits = 4096;
inline constexpr size_t kMaxDieRecordNames = 64;
inline constexpr size_t kMaxDieRecords = 20;
inline constexpr size_t kMaxKeyBytes = 128;
}  // namespace script_caps

// One task, as the task messages and the "taskChange" push write it.
struct NetTask {
    int mTaskID = 0;
    int mFlags = 0;
    int mState = 0;  // tens and above: the step; last digit: the sub-state
    int mParam_1 = 0, mParam_2 = 0, mParam_3 = 0;  // 16-bit on the wire
    int mParam_4 = 0;
    std::string mName;
    std::string mShortDesp;
    plat::Value mInfo;  // decoded mShortDesp: target_type, target_name, target_map ...; nil when not JSON
};

// The game-parameter record, in wire order.
struct GameParam {
    int mMaxMagicAnti = 0, mWalkSpeedWarriorClientParam = 0, mStandRelivePrice = 0, mChartOpenLimitLevel = 0,
        mAddDepotPrice = 0, mDieDropBagProb = 0, mDieDropLoadProb = 0, mProtectItemPrice = 0,
        mProtectItemProbMax = 0, mProtectItemProb = 0, mProtectItemAdd = 0, mPKConfirm = 0, mGuildMemberMax = 0,
        mTotalAttrLevelLimit = 0;
};

// One unlockable function of "allGuiButtons".
struct FuncInfo {
    int funcid = 0;
    std::string funcKey;  // a button or open name
    int level = 0;        // opening level
    bool opened = true;
    std::string funcname;  // shown name
    plat::Value entry;     // the entry as sent, with the server's further keys
};

// The script channel, notices, tasks and function unlocks.
struct ScriptState {
    // Tasks by id (at most kMaxTasks) and the main quest's target monster, set only
    // while the main quest targets a named monster.
    std::map<int, NetTask> mTasks;
    std::optional<std::string> mTaskTargetMon;
    std::optional<std::string> mTaskTargetMap;
    GameParam mGameParam;
    // The current dialog: partner, item and the last answer's text.
    uint32_t m_nNpcTalkId = 0;
    int m_nItemTalkId = 0;
    std::string m_strNpcTalkMsg;
    // Unlocked functions: group ("menu", "rbpart", ...) -> name -> 1.
    std::map<std::string, std::map<std::string, int>> m_func;
    std::vector<std::string> mExtendButtons;
    std::map<std::string, FuncInfo> mBasicButtons;
    std::map<int, FuncInfo> mAllFuncs;
    // {visible, data} of the last "funcPreview"; nil before one.
    plat::Value mFuncPreview;
    // The decoded body of the last "equippreview"; nil before one.
    plat::Value previewData;
    bool menuChange = false;
    plat::Value notice = plat::Value::map();
    // The raw body of the last "hidePersonBoss" ("" once the tracker showed it).
    std::string PersonBossData;
    // Clock seconds of the last accepted call-friend request.
    double lastCallFriendTime = 0;
    // Notice queues, one per placement, oldest first (at most kMaxAlertsPerQueue each).
    plat::Value m_alertListAlert = plat::Value::list();
    plat::Value m_alertListMid = plat::Value::list();
    plat::Value m_alertListBottom = plat::Value::list();
    plat::Value m_alertListPost = plat::Value::list();
    plat::Value m_alertListRight = plat::Value::list();
    plat::Value m_alertListCenterEXP = plat::Value::list();
    plat::Value m_alertListCenterMoney = plat::Value::list();
    plat::Value m_alertListCenterInnerPower = plat::Value::list();
    plat::Value m_alertListMap = plat::Value::list();
    // The `param` of each "post" and "bottom" text, appended and trimmed with it, so the
    // notice layer takes the link of the text it shows.
    plat::Value m_alertParamsPost = plat::Value::list();
    plat::Value m_alertParamsBottom = plat::Value::list();
    // Bottom-tip queues: key -> list (at most kMaxTipKeys keys).
    plat::Value tipsMsg = plat::Value::map();
    plat::Value AlertCheckbox = plat::Value::map();
};

}  // namespace app
