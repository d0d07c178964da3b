/*
 * Chooses skills for the main role and turns the choice into a cast, a turn or a walk toward the
 * target. quickAttack settles the keep-attack flag and a target, then startCastSkill takes out the
 * ground-skill toggles and sends the rest to castSpell or castPlainAttack. Those two work from mX,
 * mY and mDir, so updateAttr has to run before them. When the target is out of reach no cast is
 * sent: a flag such as _moveToUseMagic or _moveToNearAttack is set and an idle avatar is started.
 * The chooser methods return a skill id and leave the casting to others.
 */
#include "src/app/world/main_role_skills.h"

#include <algorithm>

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/world/main_role.h"

namespace app {

namespace w = plat::world;
using namespace Const;

namespace {
// Tests base + 1 up to base + count, never base itself: base 30000 with count 10 covers 30001 to
// 30010.
bool anyBuff(const MainRolePort& port, int id, int base, int count) {
    for (int i = 1; i <= count; ++i)
        if (port.hasBuff(id, base + i)) return true;
    return false;
}

size_t monstersAround(int x, int y) {
    return plat::NetCC::instance().getGhostsAroundPos(x, y, GHOST_MONSTER).size();
}

// A range beyond any map keeps the square inside 64 bits.
constexpr long long kMaxRange = 3'000'000'000LL;
}  // namespace

bool MainRoleImpl::checkMoFaDun(int id) const { return anyBuff(*mPort, id, 30000, 10); }
bool MainRoleImpl::checkShiDuShu(int id) const { return anyBuff(*mPort, id, 31000, 10); }
bool MainRoleImpl::checkShengJiaShu(int id) const { return anyBuff(*mPort, id, 32000, 13); }

bool MainRoleImpl::isAttackSkill(int s) const { return inGroup(attackSkills, s); }
bool MainRoleImpl::isSelectGridSkill(int s) const { return inGroup(selectGridSkills, s); }
bool MainRoleImpl::isCastGridSkill(int s) const { return inGroup(castGridSkills, s); }

// Reads the job straight from the network ghost, so it does not depend on a fresh mJob. It checks
// that the spell is learned, but neither mana nor cooldown.
int MainRoleImpl::getAiSkill() {
    const plat::NetGhost* own = plat::NetCC::instance().getMainGhost();
    int job = own ? own->NetAttr(w::net_job).asInt() : 0;
    if (job == JOB_DS && port().skillLearned(SKILL_TYPE_LingHunHuoFu)) return SKILL_TYPE_LingHunHuoFu;
    if (job == JOB_FS && port().skillLearned(SKILL_TYPE_LeiDianShu)) return SKILL_TYPE_LeiDianShu;
    return SKILL_TYPE_YiBanGongJi;
}

// Uses mJob, mX and mY as last refreshed; there is no updateAttr here, so the caller has to
// provide current values. Within a job a later match replaces an earlier one.
int MainRoleImpl::getEasyAiSkill(const std::optional<AimGhost>& target) {
    auto& p = port();
    // Cooldown is not part of this test; the warrior branch asks for it separately.
    auto ready = [&](int s) { return p.skillLearned(s) && p.mpEnough(s) && p.skillUseState(s); };
    int skill = SKILL_TYPE_YiBanGongJi;
    if (mJob == JOB_ZS) {
        if (ready(SKILL_TYPE_ZhuRiJianFa) && p.skillCdReady(SKILL_TYPE_ZhuRiJianFa)) skill = SKILL_TYPE_ZhuRiJianFa;
    } else if (mJob == JOB_FS) {
        if (target && monstersAround(target->mX, target->mY) > 1 && ready(SKILL_TYPE_BingPaoXiao))
            skill = SKILL_TYPE_BingPaoXiao;
        // Runs second so that it wins over BingPaoXiao when both apply. The distance is squared: a
        // diagonal neighbour gives 1 + 1 = 2 and passes, two tiles straight gives 4 and does not.
        if (target && tileDist2(mX, mY, target->mX, target->mY) <= 2 && monstersAround(mX, mY) > 1 &&
            ready(SKILL_TYPE_DiYuLeiGuang))
            skill = SKILL_TYPE_DiYuLeiGuang;
        if (skill == SKILL_TYPE_YiBanGongJi && ready(SKILL_TYPE_LeiDianShu)) skill = SKILL_TYPE_LeiDianShu;
    } else if (mJob == JOB_DS) {
        if (target && !checkShiDuShu(target->mID) && ready(SKILL_TYPE_ShiDuShu)) skill = SKILL_TYPE_ShiDuShu;
        // skillUseState is left out here, so this fallback is taken even when that state is off.
        if (skill == SKILL_TYPE_YiBanGongJi && p.skillLearned(SKILL_TYPE_LingHunHuoFu) &&
            p.mpEnough(SKILL_TYPE_LingHunHuoFu))
            skill = SKILL_TYPE_LingHunHuoFu;
    }
    return skill;
}

// For JOB_FS and JOB_DS a plain attack, or a spell the mana does not cover, becomes the job's
// basic spell. That replacement is returned without a mana test of its own. Other jobs get their
// skill back unchanged.
int MainRoleImpl::updateEnabledSkill(int skill) {
    updateAttr();
    bool keep = skill != SKILL_TYPE_YiBanGongJi && port().mpEnough(skill);
    if (mJob == JOB_FS) return keep ? skill : SKILL_TYPE_LeiDianShu;
    if (mJob == JOB_DS) return keep ? skill : SKILL_TYPE_LingHunHuoFu;
    return skill;
}

int MainRoleImpl::checkDefaultSkillAttack() {
    if (!updateAttr()) return SKILL_TYPE_YiBanGongJi;
    if (mJob == JOB_FS) return SKILL_TYPE_LeiDianShu;
    if (mJob != JOB_DS) return SKILL_TYPE_YiBanGongJi;
    // The flag works once: it is cleared here, so the next call goes on to the buff test below.
    if (port().changeAimFirst()) {
        port().setChangeAimFirst(false);
        return port().skillUseState(SKILL_TYPE_ShiDuShu) ? SKILL_TYPE_ShiDuShu : SKILL_TYPE_YiBanGongJi;
    }
    // Looks at the port's last aimed ghost, not _aimGhostID: ShiDuShu comes first, and
    // LingHunHuoFu follows once one of its buffs is on that ghost.
    return checkShiDuShu(port().lastAimGhost()) ? SKILL_TYPE_LingHunHuoFu : SKILL_TYPE_ShiDuShu;
}

int MainRoleImpl::getWarriorSkill() {
    if (canCastBanYue() && port().mpEnough(SKILL_TYPE_BanYueWanDao)) return SKILL_TYPE_BanYueWanDao;
    if (canCastCiSha() && port().mpEnough(SKILL_TYPE_CiShaJianShu)) return SKILL_TYPE_CiShaJianShu;
    return SKILL_TYPE_YiBanGongJi;
}

// True when at least two players, monsters or foreign slaves stand on the four tiles swept from
// one step left of the facing to two steps right of it.
bool MainRoleImpl::canCastBanYue() {
    if (!port().banYueOn() || !port().skillLearned(SKILL_TYPE_BanYueWanDao)) return false;
    updateAttr();
    auto& cc = plat::NetCC::instance();
    int count = 0;
    for (int turn : {-1, 0, 1, 2}) {
        // Wraps the direction into 0 to 7. With mDir 0 and turn -1, -1 % 8 stays -1 in C++, and
        // adding 8 before the second modulo gives 7; without that the table index would be
        // negative.
        int d = ((mDir + turn) % 8 + 8) % 8;
        int x = mX + m_tile_step[d][0], y = mY + m_tile_step[d][1];
        for (int kind : {GHOST_PLAYER, GHOST_MONSTER, GHOST_SLAVE}) {
            for (int id : cc.getGhostAtPos(x, y, kind)) {
                if (kind == GHOST_SLAVE && isMySlave(id)) continue;
                // Ghosts are counted, not tiles, so two on one tile are enough.
                if (++count >= 2) return true;
            }
        }
    }
    return false;
}

// Accepts a whole 5 by 5 square around the role, so an offset of (2, 1) passes. The straight-line
// test in castPlainAttack is stricter. Widening to long long before subtracting avoids int
// overflow.
bool MainRoleImpl::canCastCiSha() {
    auto aim = getAimGhost(_aimGhostID);
    if (!aim) return false;
    updateAttr();
    if (!port().ciShaOn() || !port().skillLearned(SKILL_TYPE_CiShaJianShu)) return false;
    return std::llabs(static_cast<long long>(aim->mX) - mX) <= 2 && std::llabs(static_cast<long long>(aim->mY) - mY) <= 2;
}

// Covers the role's own tile and its eight neighbours. Whether the skill is learned or affordable
// is not looked at.
bool MainRoleImpl::canCastLieHuo() {
    auto aim = getAimGhost(_aimGhostID);
    if (!aim) return false;
    updateAttr();
    return std::llabs(static_cast<long long>(aim->mX) - mX) < 2 && std::llabs(static_cast<long long>(aim->mY) - mY) < 2;
}

// No skill means the plain attack button, which turns keep-attack on. An attack skill turns it off
// and is cast exactly as chosen, without castSpell's automatic swap. Other skills leave the flag
// alone and skip the target search.
void MainRoleImpl::quickAttack(std::optional<int> skill_type) {
    if (port().mabiFlag()) return;
    stopAutoDart();
    stopAutoFight();
    bool noAutoChange = false;
    if (!skill_type) {
        _aiKeepAttack = true;
    } else if (isAttackSkill(*skill_type)) {
        _aiKeepAttack = false;
        noAutoChange = true;
    }
    if (skill_type && !isAttackSkill(*skill_type)) {
        startCastSkill(*skill_type);
        return;
    }
    // A gatherable target is walked to instead of being attacked, so this must come before a skill
    // is chosen.
    if (checkCollect()) return;
    int skill = skill_type ? *skill_type : checkDefaultSkillAttack();
    auto target = _aimGhostID > 0 ? getAimGhost(_aimGhostID) : std::nullopt;
    if (!target) {
        if (auto best = getAutoFightMonster()) {
            plat::CCGhostManager::instance().selectSomeOne(best->mID);
            // Reads _aimGhostID again, so it relies on selectSomeOne having updated that field; if
            // it did not, target stays empty and nothing is cast.
            target = getAimGhost(_aimGhostID);
        }
    }
    if (target) startCastSkill(skill, noAutoChange);
}

// Casts at once when neither keep-attack flag is set. Otherwise the cast is parked in _waitSkill,
// which holds one entry: a newer request replaces the older.
void MainRoleImpl::pushGridSkillWait(int skill_type, int px, int py) {
    if (!_aiKeepAttack && !_readyKeepAttack) {
        port().useSkill(skill_type, px, py, 0);
        return;
    }
    _waitSkill = WaitSkill{skill_type, px, py};
}

void MainRoleImpl::startRangeWalk(int skill) {
    // While a walk is pending its skill is kept and further requests are dropped.
    if (_moveToUseMagic) return;
    _moveToUseMagic = skill;
    _moveAndUseMagic = true;
    if (_mainAvatar && mainAvatarState() == w::STATE_IDLE) mainrole_action_start(2, _mainAvatar);
}

namespace {
// A skill without a known range counts as out of range. Squares are compared, so no root is
// needed: range 7 gives 49, and an offset of (5, 5) gives 50, which is outside.
bool outOfRange(const MainRolePort& port, int skill, long long dist2) {
    auto range = port.skillMaxDis(skill);
    if (!range) return true;
    long long r = std::clamp(*range, 0LL, kMaxRange);
    return dist2 > r * r;
}
}  // namespace

void MainRoleImpl::startCastSkill(int skill, bool noAutoChange) {
    auto& p = port();
    if (p.mabiFlag()) return;
    if (isCastGridSkill(skill)) {
        // Choosing the active skill again clears it, so the same button switches it on and off.
        p.setCastGridSkill(p.castGridSkill() == skill ? std::nullopt : std::optional<int>(skill));
        p.dispatch(EVENT_GROUND_SKILL_STATE, {{"skill_type", skill}});
        return;
    }
    // 507, 508 and 512 are also in toneUpSKills; returning here keeps them as grid selections
    // instead of casting them on the current target.
    if (isSelectGridSkill(skill)) {
        p.setSelectGridSkill(p.selectGridSkill() == skill ? std::nullopt : std::optional<int>(skill));
        p.dispatch(EVENT_GRID_SKILL_STATE, {});
        return;
    }
    // May replace the id, so it has to run before the choice between castSpell and
    // castPlainAttack.
    skill = updateEnabledSkill(skill);
    if (skill == SKILL_TYPE_ShiDuShu) p.setChangeAimFirst(false);
    auto target = _aimGhostID > 0 ? getAimGhost(_aimGhostID) : std::nullopt;
    updateAttr();
    if (skill != SKILL_TYPE_YiBanGongJi && !inGroup(flagSkills, skill))
        castSpell(skill, noAutoChange, target);
    else
        castPlainAttack(skill, target);
}

// Returns true only when useSkill was sent. A running cooldown, a missing or forbidden target, or
// a started range walk gives false.
bool MainRoleImpl::castSpell(int skill, bool noAutoChange, std::optional<AimGhost> target) {
    auto& p = port();
    if (!p.skillCdReady(skill)) return false;
    if (!target) {
        if (inGroup(needTargetSkills, skill)) return false;
        p.useSkill(skill, mX, mY, 0);
        return true;
    }
    bool onTile = target->mX == mX && target->mY == mY;
    long long d2 = tileDist2(mX, mY, target->mX, target->mY);
    // Sharing the target's tile also starts the walk. The test comes before the turn, so the role
    // does not turn for a cast that is put off.
    if (inGroup(rangeWalkSkills, skill) && (onTile || outOfRange(p, skill, d2))) {
        startRangeWalk(skill);
        return false;
    }
    if (skill != SKILL_TYPE_YeManChongZhuang) {
        int dir = w::dirToward(mX, mY, target->mX, target->mY);
        // A negative direction is ignored, which keeps mDir valid as an index into m_tile_step.
        if (dir >= 0 && dir != mDir) {
            p.turn(dir);
            mDir = dir;
        }
    }
    if (inGroup(toneUpSKills, skill)) {
        bool friendly = target->mType == GHOST_PLAYER || target->mType == GHOST_THIS || target->mType == GHOST_SLAVE;
        // For other kinds of target the id is 0, so the cast names just the tile.
        p.useSkill(skill, target->mX, target->mY, friendly ? target->mID : 0);
        return true;
    }
    if (inGroup(noTargetSkills, skill)) {
        p.useSkill(skill, mX, mY, mID);
        return true;
    }
    // Placed after the two groups above, because those may be cast while the role itself is
    // selected.
    if (target->mType == GHOST_THIS) {
        p.alert(kNoSelfTarget, "alert");
        return false;
    }
    if (!noAutoChange) {
        if (skill == SKILL_TYPE_LeiDianShu && monstersAround(target->mX, target->mY) > 1 &&
            p.skillLearned(SKILL_TYPE_BingPaoXiao) && p.skillUseState(SKILL_TYPE_BingPaoXiao))
            skill = SKILL_TYPE_BingPaoXiao;
        // Cannot apply after the swap above, since skill is then no longer LeiDianShu. BingPaoXiao
        // therefore wins here, while getEasyAiSkill prefers DiYuLeiGuang.
        if (skill == SKILL_TYPE_LeiDianShu && monstersAround(mX, mY) > 1 && p.skillLearned(SKILL_TYPE_DiYuLeiGuang) &&
            p.skillUseState(SKILL_TYPE_DiYuLeiGuang) && d2 <= 2)
            skill = SKILL_TYPE_DiYuLeiGuang;
        if (skill == SKILL_TYPE_LingHunHuoFu && !checkShiDuShu(target->mID) && p.skillLearned(SKILL_TYPE_ShiDuShu) &&
            p.mpEnough(SKILL_TYPE_ShiDuShu) && p.skillUseState(SKILL_TYPE_ShiDuShu)) {
            skill = SKILL_TYPE_ShiDuShu;
            // The range was tested for the earlier skill, so it is tested again for the swapped
            // one.
            if (onTile || outOfRange(p, skill, d2)) {
                startRangeWalk(skill);
                return false;
            }
        }
    }
    p.useSkill(skill, target->mX, target->mY, target->mID);
    if (inGroup(waitAfterSkills, skill) && !_aiKeepAttack) {
        // pushGridSkillWait reads this flag and parks ground casts while it is set.
        _readyKeepAttack = true;
        clearAvatarWalk();
    }
    return true;
}

void MainRoleImpl::castPlainAttack(int skill, std::optional<AimGhost> target) {
    auto& p = port();
    if (skill == SKILL_TYPE_YiBanGongJi && !p.skillCdReady(skill)) return;
    if (skill != SKILL_TYPE_YiBanGongJi) {
        // Switch-type strikes go out on the role's own tile with id 0, so they need no target.
        p.useSkill(skill, mX, mY, 0);
        return;
    }
    if (!target || !_mainAvatar) return;
    bool startedOnTile = target->mX == mX && target->mY == mY;
    if (startedOnTile) {
        auto around = plat::NetCC::instance().getGhostsAroundPos(mX, mY, GHOST_MONSTER);
        // A hit needs another tile, so with a second monster near the aim moves to the first one
        // not standing on the role.
        if (around.size() > 1) {
            for (int id : around) {
                auto g = getAimGhost(id);
                if (!g || (g->mX == mX && g->mY == mY)) continue;
                _aimGhostID = id;
                plat::CCGhostManager::instance().selectSomeOne(id);
                target = getAimGhost(_aimGhostID);
                break;
            }
        }
    }
    if (!target) return;
    bool stabReach = p.ciShaOn() && !p.banYueOn() && p.skillLearned(SKILL_TYPE_CiShaJianShu) && !p.liehuoAction();
    bool onStab = false;
    if (stabReach) {
        int d = w::dirToward(mX, mY, target->mX, target->mY);
        // Matches exactly two tiles along one of the eight directions: from (10, 10) the tile (12,
        // 10) fits and (12, 11) does not.
        if (d >= 0) onStab = target->mX == mX + 2 * m_tile_step[d][0] && target->mY == mY + 2 * m_tile_step[d][1];
    }
    // Below 4 means the eight neighbours, with squares 1 and 2. startedOnTile still holds after
    // the aim has changed, so that case always takes the approach below.
    bool hitNow = !startedOnTile && (onStab || tileDist2(mX, mY, target->mX, target->mY) < 4);
    if (!_aiKeepAttack) {
        _readyKeepAttack = true;
        clearAvatarWalk();
    }
    if (hitNow) {
        p.useSkill(skill, target->mX, target->mY, target->mID);
        return;
    }
    _moveToNearAttack = true;
    clearAvatarWalk();
    if (mainAvatarState() == w::STATE_IDLE) mainrole_action_start(2, _mainAvatar);
}

}  // namespace app
