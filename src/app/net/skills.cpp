// Skill messages and the use request: the checks before a cast, the cast played at once
// on the own avatar (the answer is not awaited), the cooldown clocks, the warrior's
// switch and charge skills, and the upgrade red dot.
#include "src/app/net/skills.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_main_avatar.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"

namespace app {

using namespace plat::msg;

namespace {

constexpr int kSkillRedDot = 2022;
// Wire bytes of a description at least: 25 ints and 10 empty strings.
constexpr size_t kMinSkillDespBytes = 25 * 4 + 10 * 2;

// Warrior skills the own avatar plays no cast for.
bool warriorWithoutCast(int id) {
    using namespace Const;
    return id == SKILL_TYPE_LieHuoJianFa || id == SKILL_TYPE_PoTianZhan || id == SKILL_TYPE_ZhuRiJianFa ||
           id == SKILL_TYPE_MoFaDun || id == SKILL_TYPE_YeManChongZhuang;
}

// The male animation of a warrior hit; other resources are the same for both.
int maleResource(int res) {
    static const std::pair<int, int> table[] = {
        {10100, 10110}, {10120, 10130}, {10200, 10210}, {10220, 10230}, {10310, 10320}};
    for (auto [female, male] : table)
        if (res == female) return male;
    return res;
}

}  // namespace

// ---- Shared skill rules ----

const SkillDesp* findSkillDesp(const NetClientImpl& c, int skillType) {
    for (const SkillDesp& d : c.m_skillsDesp)
        if (d.skill_id == skillType) return &d;
    return nullptr;
}

bool isSwitchSkill(int t) { return t == Const::SKILL_TYPE_CiShaJianShu || t == Const::SKILL_TYPE_BanYueWanDao; }

bool isLieHuoTypeSkill(int t) {
    using namespace Const;
    return t == SKILL_TYPE_LieHuoJianFa || t == SKILL_TYPE_PoTianZhan || t == SKILL_TYPE_ZhuRiJianFa ||
           t == SKILL_TYPE_MoFaDun;
}

bool skillMpEnough(const NetClientImpl& c, int skillType) {
    const SkillDesp* d = findSkillDesp(c, skillType);
    plat::PixesMainAvatar* avatar = own::avatar();
    return d && avatar && avatar->NetAttr(Const::net_mp).asInt() >= d->mConsumeMp;
}

bool skillCDAllows(NetClientImpl& c, int skillType, bool alert) {
    if (isSwitchSkill(skillType)) return true;
    bool notices = alert && plat::log::debugLevel() == 1;
    const SkillDesp* d = findSkillDesp(c, skillType);
    if (!d) {
        if (notices) c.alertLocalMsg("无法获取技能" + std::to_string(skillType) + "的CD时间！", "alert");
        return false;
    }
    double now = game.getTime();
    double& publicAt = c.mPublicCDTime[d->mPublicCD];
    if (now - d->mPublicCD < publicAt) {
        if (notices) {
            plat::log::info("skill public cooldown since " + plat::formatNumber(publicAt));
            c.alertLocalMsg("技能" + std::to_string(skillType) + "在公共CD中！", "alert");
        }
        return false;
    }
    auto own = c.mSkillCDTime.find(skillType);
    double ownAt = own == c.mSkillCDTime.end() ? 0 : own->second;
    if (now - d->mSKillCD >= ownAt) return true;
    if (notices) c.alertLocalMsg("技能" + std::to_string(skillType) + "在CD中！", "alert");
    return false;
}

// ---- The use request ----

namespace {

// Plays the cast of a use on the own avatar; false when the announcement of the used
// skill's cooldown is off (an armed charge was spent instead).
bool playLocalCast(NetClientImpl& c, plat::PixesMainAvatar& avatar, int skillId, int x, int y, int targetId) {
    using namespace Const;
    auto& hooks = mainRoleHooks();
    bool announce = true;
    if (skillId == SKILL_TYPE_YiBanGongJi) {
        int dir = Game::getLogicDirection(plat::Vec2(float(own::x()), float(own::y())), plat::Vec2(float(x), float(y)));
        if (dir != own::dir()) c.Turn(dir);
    }
    const SkillDesp* desp = findSkillDesp(c, skillId);
    auto learned = c.m_netSkill.find(skillId);
    if (!desp || learned == c.m_netSkill.end()) return announce;
    int kind = desp->mEffectType, res = desp->mEffectResID;
    if (avatar.NetAttr(net_job).asInt() == JOB_ZS) {
        if (warriorWithoutCast(skillId)) return announce;
        kind = 0;
        res = 0;
        int chosen = hooks.getWarriorSkill ? hooks.getWarriorSkill() : SKILL_TYPE_YiBanGongJi;
        bool inReach = hooks.canCastLieHuo && hooks.canCastLieHuo();
        if (c.mLiehuoAction && c.mLiehuoType > 0 && inReach) {
            if (const SkillDesp* armed = findSkillDesp(c, c.mLiehuoType)) {
                kind = 10;
                res = armed->mEffectResID;
                c.dispatchEvent(EVENT_SKILL_COOLDOWN, {{"type", c.mLiehuoType}});
                c.mLiehuoAction = false;
                c.mLiehuoType = 0;
                announce = false;
            }
        } else if (chosen != SKILL_TYPE_YiBanGongJi) {
            if (const SkillDesp* hit = findSkillDesp(c, chosen)) {
                kind = 10;
                res = hit->mEffectResID;
            }
        } else {
            kind = 10;
            res = 10000;
        }
        if (avatar.NetAttr(net_gender).asInt() == GENDER_MALE) res = maleResource(res);
    }
    c.mLastLocalCast = LocalCast{skillId, kind, x, y, targetId, res, learned->second.mLevel};
    avatar.queueAction(kind == 10 ? STATE_ATTACK : STATE_MAGIC, plat::CCGhostManager::kCastMs);
    return announce;
}

}  // namespace

void NetClientImpl::UseSkill(int skillId, int x, int y, int targetId) {
    auto& hooks = mainRoleHooks();
    bool needsTarget = skillId == Const::SKILL_TYPE_YiBanGongJi || (hooks.isAttackSkill && hooks.isAttackSkill(skillId));
    if (needsTarget && hooks.checkCollect && hooks.checkCollect()) return;
    if (!skillMpEnough(*this, skillId)) return;
    if (!skillCDAllows(*this, skillId, true)) return;
    double now = game.getTime();
    bool announce = true;
    if (!isSwitchSkill(skillId))
        if (plat::PixesMainAvatar* avatar = own::avatar())
            announce = playLocalCast(*this, *avatar, skillId, x, y, targetId);
    if (const SkillDesp* d = findSkillDesp(*this, skillId)) mPublicCDTime[d->mPublicCD] = now;
    mSkillCDTime[skillId] = now;
    ++mSkillSendTag;
    if (!isSwitchSkill(skillId) && announce) dispatchEvent(EVENT_SKILL_COOLDOWN, {{"type", skillId}});
    if (hooks.checkMonKilled) hooks.checkMonKilled(targetId);
    // Fields: int skill id, int x, int y, uint target id, int send tag, int client time.
    ByteArray ba = BuildBA(cReqUseSkill);
    ba.writeInt(skillId);
    ba.writeInt(x);
    ba.writeInt(y);
    ba.writeUInt(static_cast<uint32_t>(targetId));
    ba.writeInt(mSkillSendTag);
    ba.writeInt(static_cast<int32_t>(plat::Value(game.getSkipTime()).asInt()));
    sendMsg(ba);
}

void NetClientImpl::checkSkillRedPoint() {
    bool any = false;
    for (const auto& [id, skill] : m_netSkill) {
        if (id == Const::SKILL_TYPE_YiBanGongJi) continue;
        plat::PixesMainAvatar* avatar = own::avatar();
        if (!avatar) return;
        const SkillDesp* d = findSkillDesp(*this, id);
        bool up = d && avatar->NetAttr(Const::net_level).asInt() >= skill.mLevel && skill.mExp > 0 &&
                  skill.mExp >= d->mNeedExp;
        skillRed[id] = up;
        any = any || up;
    }
    dispatchEvent(any ? EVENT_SHOW_REDPOINT : EVENT_REMOVE_REDPOINT, {{"lv", kSkillRedDot}, {"index", 1}});
}

namespace {

// Fields: int result, int skill id.
void on_cResUseSkill(NetClientImpl& c, ByteArray& msg) {
    int result = msg.readInt(), skillId = msg.readInt();
    if (msg.isShort()) return;
    if (isLieHuoTypeSkill(skillId)) {
        if (result == 9) {
            c.mLiehuoAction = true;
            c.mLiehuoType = skillId;
            // The clocks need the description's public group; the charge is armed without.
            if (const SkillDesp* desp = findSkillDesp(c, skillId)) {
                double now = game.getTime();
                c.mPublicCDTime[desp->mPublicCD] = now;
                c.mSkillCDTime[skillId] = now;
            }
            c.dispatchEvent(EVENT_SKILL_COOLDOWN, {{"type", skillId}});
        } else if (result == 7 && c.mLiehuoType == skillId) {
            c.mLiehuoAction = false;
            c.mLiehuoType = 0;
        }
    }
    c.dispatchEvent(EVENT_SKILL_CHANGE);
    if (auto& show = mainRoleHooks().showSkillName) show(skillId);
}

// Fields: int skill_id, string mName, mDesp, ints mIconID .. mNeedExp (21), strings
// mDamageDesp .. mExtEffectDespNext (8), int mDamageEffect.
SkillDesp readSkillDesp(ByteArray& msg) {
    SkillDesp d;
    d.skill_id = msg.readInt();
    d.mName = msg.readString();
    d.mDesp = msg.readString();
    for (int* f : {&d.mIconID, &d.mLevel, &d.mLevelMax, &d.mShortcut, &d.mEffectType, &d.mEffectResID,
                   &d.mBaseSpell, &d.mSpell, &d.mConsumeMp, &d.mUseRange, &d.mMinDis, &d.mMaxDis,
                   &d.mSoundID, &d.mIsShow, &d.mCastWay, &d.mSeletWay, &d.mSKillCD, &d.mPublicCD,
                   &d.mOrderID, &d.mNeedLevel, &d.mNeedExp})
        *f = msg.readInt();
    for (std::string* s : {&d.mDamageDesp, &d.mRangeDesp, &d.mCDDesp, &d.mExtEffectDesp, &d.mDamageDespNext,
                           &d.mRangeDespNext, &d.mCDDespNext, &d.mExtEffectDespNext})
        *s = msg.readString();
    d.mDamageEffect = msg.readInt();
    return d;
}

void on_cNotifySkillDesp(NetClientImpl& c, ByteArray& msg) {
    if (msg.remaining() < kMinSkillDespBytes) msg.markShort();
    SkillDesp d = readSkillDesp(msg);
    if (msg.isShort()) return;
    auto it = std::find_if(c.m_skillsDesp.begin(), c.m_skillsDesp.end(),
                           [&](const SkillDesp& s) { return s.skill_id == d.skill_id; });
    if (it == c.m_skillsDesp.end() && c.m_skillsDesp.size() >= SkillState::kMaxSkills) {
        plat::log::debug("net: skill store full, description " + std::to_string(d.skill_id) + " dropped");
        return;
    }
    // A description never resets a clock that already has a time.
    c.mSkillCDTime.try_emplace(d.skill_id, 0.0);
    c.mPublicCDTime.try_emplace(d.mPublicCD, 0.0);
    if (it != c.m_skillsDesp.end()) *it = std::move(d);
    else c.m_skillsDesp.push_back(std::move(d));
}

void applySwitchState(NetClientImpl& c, const NetSkill& s, bool announce) {
    if (s.mTypeID == Const::SKILL_TYPE_BanYueWanDao || s.mTypeID == Const::SKILL_TYPE_CiShaJianShu) {
        bool on = s.mParam1 > 0;
        (s.mTypeID == Const::SKILL_TYPE_BanYueWanDao ? c.m_bBanYueOn : c.m_bCiShaOn) = on;
        if (announce) c.dispatchEvent(EVENT_SKILL_STATE, {{"skill_type", s.mTypeID}});
    } else if (isLieHuoTypeSkill(s.mTypeID) && s.mParam1 == 0 && c.mLiehuoType == s.mTypeID) {
        c.mLiehuoAction = false;
        c.mLiehuoType = 0;
    }
}

// Fields: int skill id, int level, int skill experience, int parameter. Before the player
// is in the world (the login-time list) a change only stores the skill: announcing it
// would pause the main task for good, as nothing clears the new-skill flag then.
void on_cNotifySkillChange(NetClientImpl& c, ByteArray& msg) {
    NetSkill s;
    s.mTypeID = msg.readInt();
    s.mLevel = msg.readInt();
    s.mExp = msg.readInt();
    s.mParam1 = msg.readInt();
    if (msg.isShort()) return;
    const SkillDesp* desp = findSkillDesp(c, s.mTypeID);
    // A change may come before its description; the learned table has its own cap.
    if (!c.m_netSkill.count(s.mTypeID) && c.m_netSkill.size() >= SkillState::kMaxSkills) {
        plat::log::debug("net: skill table full, change of " + std::to_string(s.mTypeID) + " dropped");
        return;
    }
    std::string name = desp ? desp->mName : std::string();
    if (s.mLevel == 0)
        c.m_skillsDesp.erase(std::remove_if(c.m_skillsDesp.begin(), c.m_skillsDesp.end(),
                                            [&](const SkillDesp& d) { return d.skill_id == s.mTypeID; }),
                             c.m_skillsDesp.end());
    auto old = c.m_netSkill.find(s.mTypeID);
    bool isNew = old == c.m_netSkill.end();
    bool levelledUp = !isNew && s.mLevel > old->second.mLevel;
    c.m_netSkill[s.mTypeID] = s;
    applySwitchState(c, s, MAIN_IS_IN_GAME);
    if (!MAIN_IS_IN_GAME) return;
    if (isNew) {
        c.dispatchEvent(EVENT_SHOW_TIPS, {{"str", "newSkill"}, {"skillId", s.mTypeID}, {"skillName", name}});
        if (auto& stop = mainRoleHooks().stopAutoFight) stop();
        game.isNewSkill = true;
    }
    if (levelledUp) c.dispatchEvent(EVENT_SKILL_LEVEL_UP, {{"skill_type", s.mTypeID}});
    c.checkSkillRedPoint();
}

}  // namespace

const MessageGroup& skillsGroup() {
    static const MessageGroup group{"skills",
                                    {
                                        {cResUseSkill, on_cResUseSkill},
                                        {cNotifySkillDesp, on_cNotifySkillDesp},
                                        {cNotifySkillChange, on_cNotifySkillChange},
                                    }};
    return group;
}

}  // namespace app
