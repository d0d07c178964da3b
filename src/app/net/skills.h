// The skill message group: skill descriptions, learned skills, the use answer, and the
// state the use request keeps (cooldown clocks, the send tag, armed charge, switches).
// Buffs, status, shortcuts and the attack mode share the group state (combat.h).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/net/combat.h"
#include "src/app/net/handler_table.h"

namespace app {

class NetClientImpl;

// One skill's description, in wire order.
struct SkillDesp {
    int skill_id = 0;
    std::string mName, mDesp;
    int mIconID = 0, mLevel = 0, mLevelMax = 0, mShortcut = 0, mEffectType = 0, mEffectResID = 0,
        mBaseSpell = 0, mSpell = 0, mConsumeMp = 0, mUseRange = 0, mMinDis = 0, mMaxDis = 0,
        mSoundID = 0, mIsShow = 0, mCastWay = 0, mSeletWay = 0, mSKillCD = 0, mPublicCD = 0,
        mOrderID = 0, mNeedLevel = 0, mNeedExp = 0;
    std::string mDamageDesp, mRangeDesp, mCDDesp, mExtEffectDesp, mDamageDespNext, mRangeDespNext,
        mCDDespNext, mExtEffectDespNext;
    int mDamageEffect = 0;
};

// One learned skill; mParam1 is the switch state (above 0 on) or the charge (0 gone).
struct NetSkill {
    int mTypeID = 0, mLevel = 0, mExp = 0, mParam1 = 0;
};

// The cast last played on the own avatar (kind, resource and level pick the animation).
struct LocalCast {
    int skillId = 0, kind = 0, x = 0, y = 0, target = 0, resource = 0, level = 0;
};

// Skills, buffs, shortcuts and combat; all reset by init.
struct SkillState {
    // Descriptions, and learned skills, kept at most each (so also cooldown clocks).
    static constexpr size_t kMaxSkills = 512;

    std::vector<SkillDesp> m_skillsDesp;   // arrival order, one per skill id
    std::map<int, NetSkill> m_netSkill;    // skill id -> learned skill
    bool m_bBanYueOn = false, m_bCiShaOn = false;
    plat::Value m_skillCD = plat::Value::map();
    std::map<int, double> mPublicCDTime;   // public cooldown length -> last cast (ms clock)
    std::map<int, double> mSkillCDTime;    // skill id -> last cast (ms clock)
    int mSkillSendTag = 0;
    bool mLiehuoAction = false;
    int mLiehuoType = 0;
    std::optional<LocalCast> mLastLocalCast;
    plat::Value mSelectGridSkill;
    plat::Value mCastGridSkill;
    plat::Value mCDWaitNextSKill;
    plat::Value NetAutoSkills = plat::Value::list();
    std::map<int, ShortCut> mShortCut;               // slot 1..16
    std::map<long long, StatusDef> mStatusDesp;      // status id * 100 + level
    std::map<int, std::map<int, NetBuff>> mNetBuff;  // ghost -> buff id -> buff
    int mLastAimGhost = -1;
    bool mChangeAimFirst = false;
};

const MessageGroup& skillsGroup();

// The skill rules the use request and the game helpers share.
const SkillDesp* findSkillDesp(const NetClientImpl& c, int skillType);
bool isSwitchSkill(int skillType);
bool isLieHuoTypeSkill(int skillType);
// The description exists, the own avatar exists and its MP covers the cost.
bool skillMpEnough(const NetClientImpl& c, int skillType);
// Whether the public and own cooldowns allow a cast now; `alert` shows why not at debug
// level 1. An absent public-group clock is stored as 0.
bool skillCDAllows(NetClientImpl& c, int skillType, bool alert);

}  // namespace app
