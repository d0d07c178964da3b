// Typed records of the network client's cached server state, grouped by message group.
// Tables whose records are not typed yet are plat::Value maps/lists keyed as the readers
// store them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/net/character.h"
#include "src/app/net/item_records.h"
#include "src/app/net/skills.h"
#include "src/app/net/social_records.h"
#include "src/app/net/world_map.h"

namespace app {

// One entry of the character list, in wire order.
struct NetChar {
    int mLevel = 0;
    int mJob = 0;
    int mGender = 0;
    int mSvrid = 0;
    int mOnline = 0;
    std::string mName;
    std::string mSeedName;
    int mCloth = 0;
    int mWeapon = 0;
    int mFashionCloth = 0;
    int mFashionWeapon = 0;
    int mWing = 0;
};

// The cross-server ticket, in the notice's field order.
struct KuaFuInfo {
    std::string ticket, loginid, charname, kuafuip, kuafuport, kuafuparam;
    int ticketseed = 0;
    std::string localip, localport, localPTID, localServerID, localArea;
};

// The state of each message group. Every field here is reset by NetClient's init (a new
// empty map or list, or unset nil); the fields that survive init live in NetClientImpl
// itself. A group's fields move into its own header when the group is built.

// Connection and login.
struct LoginState {
    double mPingDelay = 0;
    int mCreateJob = 0, mCreateGender = 0;

};


// The script channel, notices, tasks and function unlocks.
struct ScriptState {
    plat::Value mTasks = plat::Value::map();
    plat::Value mTaskTargetMon;
    plat::Value mTaskTargetMap;
    plat::Value mGameParam = plat::Value::map();
    int m_nNpcTalkId = 0, m_nItemTalkId = 0;
    std::string m_strNpcTalkMsg;
    plat::Value m_func = plat::Value::map();
    plat::Value mExtendButtons = plat::Value::map();
    plat::Value mBasicButtons = plat::Value::map();
    plat::Value mAllFuncs = plat::Value::map();
    plat::Value mFuncPreview = plat::Value::map();
    plat::Value previewData;
    bool menuChange = false;
    plat::Value notice = plat::Value::map();
    std::string PersonBossData;
    double lastCallFriendTime = 0;
    plat::Value m_alertListAlert = plat::Value::list();
    plat::Value m_alertListMid = plat::Value::list();
    plat::Value m_alertListBottom = plat::Value::list();
    plat::Value m_alertListPost = plat::Value::list();
    plat::Value m_alertListRight = plat::Value::list();
    plat::Value m_alertListCenterEXP = plat::Value::list();
    plat::Value m_alertListCenterMoney = plat::Value::list();
    plat::Value m_alertListCenterInnerPower = plat::Value::list();
    plat::Value m_alertListMap = plat::Value::list();
    plat::Value tipsMsg = plat::Value::map();
    plat::Value AlertCheckbox = plat::Value::map();

};

// Chat, relations, team, guild, trade and other players: social_records.h.

// Every group state, reset together by init.
struct NetTables : LoginState,
                   CharacterState,
                   SkillState,
                   ItemState,
                   MapState,
                   OthersState,
                   ScriptState,
                   ChatState,
                   GuildTradeState {};

}  // namespace app
