// Typed records of the network client's cached server state, grouped by message group.
// Tables whose records are not typed yet are plat::Value maps/lists keyed as the readers
// store them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/net/script_records.h"
#include "src/app/net/social_records.h"

namespace app {

// Own-ghost entity kind.
inline constexpr int GHOST_THIS_KIND = 999;

struct NetCharacter {
    int mID = 0;
    int mType = GHOST_THIS_KIND;
    int mCloth = -1;
    int mWeapon = -1;
    int mMount = -1;
    // Attributes, experience, level and money as the attribute messages store them.
    plat::Value attrs = plat::Value::map();
};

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

// The current map, replaced by a new record on every map enter.
struct NetMap {
    plat::Value mMapID;  // unset before the first map enter and after a map leave
    int mMiniMapID = 0;  // number of the mini-map picture
    std::string mMapFile;  // stored only: the native layer loads the map
    std::string mName;     // display name
    plat::Value mLastMapID;  // set by a map leave to the map just left
};

// The state of each message group. Every field here is reset by NetClient's init (a new
// empty map or list, or unset nil); the fields that survive init live in NetClientImpl
// itself. A group's fields move into its own header when the group is built.

// Connection and login.
struct LoginState {
    double mPingDelay = 0;
    int mCreateJob = 0, mCreateGender = 0;

};

// The own character: attributes, models, modes and progress.
struct CharacterState {
    NetCharacter mCharacter;
    plat::Value mParam = plat::Value::map();
    plat::Value mModels = plat::Value::map();
    plat::Value mExtendState = plat::Value::map();
    int mAttackMode = 101;
    double m_nCountDownDelay = 0;
    std::string m_strCountDownMsg;
    int mWarState = 0;
    std::string mKingGuild, mKingOfKings, KHcandidate;
    int mSlaveState = 0;
    plat::Value mMonsterOwner = plat::Value::map();
    plat::Value mExtendHalos = plat::Value::list();
    int severDay = 0;
    plat::Value equipTable = plat::Value::map();

};

// Skills, buffs, shortcuts and combat.
struct SkillState {
    plat::Value m_skillsDesp = plat::Value::list();
    plat::Value m_netSkill = plat::Value::map();
    bool m_bBanYueOn = false, m_bCiShaOn = false;
    plat::Value m_skillCD = plat::Value::map();
    plat::Value mPublicCDTime = plat::Value::map();
    plat::Value mSkillCDTime = plat::Value::map();
    int mSkillSendTag = 0;
    bool mLiehuoAction = false;
    int mLiehuoType = 0;
    plat::Value mSelectGridSkill;
    plat::Value mCastGridSkill;
    plat::Value mCDWaitNextSKill;
    plat::Value NetAutoSkills = plat::Value::list();
    plat::Value mShortCut = plat::Value::map();
    plat::Value mStatusDesp = plat::Value::map();
    plat::Value mNetBuff = plat::Value::map();
    int mLastAimGhost = -1;
    bool mChangeAimFirst = false;

};

// Items, the bag, the depot and the shops.
struct ItemState {
    plat::Value mItemDesp = plat::Value::map();
    plat::Value mUpgradeDesp = plat::Value::map();
    plat::Value mItems = plat::Value::map();
    plat::Value mEquipItems = plat::Value::map();
    plat::Value mGemItems = plat::Value::map();
    int mBagSlotAdd = 0, mDepotSlotAdd = 0, mBagMaxSlot = 0;
    int mUseItemSendTag = 0;
    plat::Value mOthersItems = plat::Value::map();
    int mVcoinShopNpcID = -1;
    plat::Value mShopNpc = plat::Value::map();
    plat::Value mShopItemInfo = plat::Value::map();
    plat::Value mVcoinShopItem = plat::Value::map();
    plat::Value itemDailyUseLimit = plat::Value::map();
    plat::Value mSortFlag;
    bool mIsBagShowRedDot = false;

};

// The current map, its side data and the cross-map walk.
struct MapState {
    NetMap mNetMap;
    plat::Value mapOption = plat::Value::map();
    plat::Value mMapConn = plat::Value::map();
    plat::Value mMiniMapConn = plat::Value::map();
    plat::Value mMiniNpc = plat::Value::map();
    plat::Value mMapGhostReq;
    plat::Value mMapGhostRes;
    std::string mMapMonGenId;
    plat::Value mMapMonGen = plat::Value::list();
    std::string mMapGhostMapId;
    plat::Value mMapGhostList = plat::Value::map();
    bool m_bCollecting = false;
    double m_collectTime = 0;
    bool m_bReqCollect = false, m_bReqMountUp = false;
    bool mCrossAutoMove = false;
    std::string mTargetMap;
    int mTargetMapX = 0, mTargetMapY = 0;
    plat::Value mCrossMapPath = plat::Value::list();
    bool actionMoving = false;

};

// The script channel, notices, tasks and function unlocks: script_records.h.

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
