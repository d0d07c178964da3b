// The own character's message group: the attribute block, experience, level, money,
// HP/MP and inner power, and the small per-ghost stores (server parameters, model
// values, the experience holder of a monster).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "src/app/net/handler_table.h"

namespace app {

// Own-ghost entity kind.
inline constexpr int GHOST_THIS_KIND = 999;

// One total-attribute record; lower bound first in each pair (unlike the attribute block).
struct TotalAttr {
    int mJob = 0, mLevel = 0, mDC = 0, mDCmax = 0, mMC = 0, mMCmax = 0, mSC = 0, mSCmax = 0, mAC = 0,
        mACmax = 0, mMAC = 0, mMACmax = 0, mHPmax = 0, mMPmax = 0, mAccuary = 0, mDodge = 0, mLuck = 0,
        mDropProb = 0, mDoubleAttProb = 0;
};

// The own-character record. The five head fields are never changed by a message.
struct NetCharacter {
    int mID = 0;
    int mType = GHOST_THIS_KIND;
    int mCloth = -1;
    int mWeapon = -1;
    int mMount = -1;

    // The attribute block, in wire order (upper bound first in each pair).
    int mMaxHp = 0, mMaxMp = 0, mMaxBurden = 0, mBurden = 0, mMaxLoad = 0, mLoad = 0, mMaxBrawn = 0,
        mBrawn = 0, mMaxAC = 0, mAC = 0, mMaxMAC = 0, mMAC = 0, mMaxDC = 0, mDC = 0, mMaxMC = 0, mMC = 0,
        mMaxSC = 0, mSC = 0, mAccuracy = 0, mDodge = 0, mDropProb = 0, mDoubleAttProb = 0,
        mTotalUpdLevel = 0, mFightPoint = 0, mLuck = 0, xishou_prob = 0, xishou_pres = 0, critProb = 0,
        critPoint = 0, tenacity = 0, holyDam = 0;
    // False until the first attribute block since init: that one only stores.
    bool mHasAttributes = false;

    double mCurExperience = 0;
    double mCurrentLevelMaxExp = 0;
    int ExperienceChangeValue = 0;
    std::optional<int> mLevel;  // none until the first level message
    double mGameMoney = 0, mGameMoneyBind = 0;
    int mVCoin = 0, mVCoinBind = 0;
    int mX = 0, mY = 0;
    std::map<int, TotalAttr> mTotalAttrs;
};

struct MonsterOwner {
    int srcid = 0;
    int hiterid = 0;
    std::string name;
};

// The own character's tables; all reset by init.
struct CharacterState {
    // Ghosts with a parameter, model or owner entry at most; ghosts out of view go first.
    static constexpr size_t kMaxGhostEntries = 1024;
    // Entries kept per ghost (parameter ids, model ids) and total-attribute ids.
    static constexpr size_t kMaxPerGhost = 256;
    static constexpr size_t kMaxTotalAttrs = 256;

    NetCharacter mCharacter;
    std::map<int, std::map<int, std::string>> mParam;  // ghost -> parameter id -> text
    std::map<int, std::map<int, int>> mModels;          // ghost -> model id -> value
    std::map<int, MonsterOwner> mMonsterOwner;          // monster ghost -> holder
    plat::Value mExtendState = plat::Value::map();      // HUD state by name
    int mAttackMode = 101;
    double m_nCountDownDelay = 0;
    std::string m_strCountDownMsg;
    int mWarState = 0;
    std::string mKingGuild, mKingOfKings, KHcandidate;
    int mSlaveState = 0;
    plat::Value mExtendHalos = plat::Value::list();  // HUD button names
    int severDay = 0;
    plat::Value equipTable = plat::Value::map();
};

const MessageGroup& characterGroup();
// The kinds that come most often in play (HP and MP, attributes, money, experience, inner
// power) can be called without the table's indirect call: whether `table` holds this
// group's handler for each of them; and the handling of a message `id` in play with
// nothing to log, for a client whose table does: those kinds called directly, any other
// through the table.
bool holdsFrequentHandlers(const HandlerTable& table);
void handleInPlay(uint16_t id, NetClientImpl& client, plat::ByteArray& msg);

// The attribute-change floaters' entry (the change rows {char, value, value2}); a no-op
// until the floater module installs it.
std::function<void(const plat::Value& changes)>& handleAttrChangeEntry();

}  // namespace app
