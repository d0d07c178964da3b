/*
 * Runs the role's unattended play: fighting, drinking potions, casting job skills and answering
 * attacks. The start and stop methods set shared flags, and the fighting steps read them before
 * acting. While _aiKeepAttack or _readyKeepAttack is set, doAutoFight() stands back; keepEasyAi()
 * casts for _aiKeepAttack and clears both once the target is gone, which hands the choice of the
 * next monster to doAutoFight(). Auto-fight and auto-pick exclude each other, as each start method
 * stops the other mode first. Potions and job skills do not depend on these flags.
 */
#include "src/app/world/main_role_hangup.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/world/main_role.h"

namespace app {

namespace w = plat::world;
using namespace Const;

// The division truncates, so 605 of 1000 gives 60 and still meets a limit of 60. An unknown
// maximum gives nothing instead of 0, because 0 would look like an almost dead role to
// autoUseItem() and trigger potions or the return.
std::optional<long long> wholePercent(long long value, long long max) {
    if (max <= 0) return std::nullopt;
    // HP x 100 is taken in 128 bits: the attribute may be as large as 64 bits hold.
    return static_cast<long long>(static_cast<__int128>(value) * 100 / max);
}

void MainRoleImpl::startAutoFight(int) {
    if (port().mabiFlag()) return;
    // Both stops come before the flags are set below: stopAutoFight() clears _autoFight and
    // _aiKeepAttack, so calling it later would undo the start. It also means listeners get a
    // "stop" event for the fight button before the "start" one.
    stopAutoPick();
    stopAutoFight();
    clearAvatarWalk();
    _autoMoving = false;
    updateAttr();
    // Taken after updateAttr(); doAutoFight() measures from this tile when it decides whether to
    // walk back.
    _aiStartPos = TilePos{mX, mY};
    _autoFight = true;
    // Lets keepEasyAi() go on with a target that is already aimed at. Without a living target it
    // clears the flag, and doAutoFight() can then search.
    _aiKeepAttack = true;
    if (auto& show = mainRoleSceneHooks().showAutoActionAnima) show(kHangUpAnima);
    port().dispatch(EVENT_QUICKBUTTON_STATE, {{"state", "start"}, {"key", "fight"}});
}

// Drops the pending walk, search and delayed-pick state together with the mode flags, so that
// nothing left over resumes after the stop. It leaves _autoMoving alone, which is why
// startAutoFight() resets that one itself.
void MainRoleImpl::stopAutoFight() {
    _autoFight = false;
    _aiKeepAttack = false;
    _readyKeepAttack = false;
    _moveAndFinding = false;
    _runToIndex.reset();
    _findToGhostId.reset();
    _moveToUseMagic.reset();
    _moveAndUseMagic = false;
    _pickItemDelay.reset();
    if (auto& hide = mainRoleSceneHooks().hideAutoActionAnima) hide(kHangUpAnima);
    port().dispatch(EVENT_QUICKBUTTON_STATE, {{"state", "stop"}, {"key", "fight"}});
}

void MainRoleImpl::startAutoPick() {
    if (port().mabiFlag()) return;
    stopAutoFight();
    // Must be set before the call below, since doAutoPick() gives up when neither auto-pick nor
    // its argument asks for it.
    _autoPick = true;
    doAutoPick();
    port().dispatch(EVENT_QUICKBUTTON_STATE, {{"key", "pick"}});
}

void MainRoleImpl::stopAutoPick() {
    _autoPick = false;
    port().dispatch(EVENT_QUICKBUTTON_STATE, {{"key", "pick"}});
}

void MainRoleImpl::stopAutoDart() { port().pushLuaTable("gui.PanelDart.handlePanelData", "{\"actionid\":\"reqStopAuto\"}"); }

// Each offset has a size of at least 1 before its sign is drawn, so the goal differs from the
// current tile. With 3 and 5 and only the second sign flipped, a role at (20, 20) heads for (23,
// 15). _mainAvatar is used unchecked, so callers must have made sure of it, as doAutoFight() does
// through updateAttr().
void MainRoleImpl::wanderStep() {
    auto& rnd = plat::Random::instance();
    int dx = rnd.range(1, 5), dy = rnd.range(1, 8);
    if (rnd.range(0, 1)) dx = -dx;
    if (rnd.range(0, 1)) dy = -dy;
    _mainAvatar->startAutoMoveToPos(mX + dx, mY + dy);
}

// Takes one decision per call: pick a drop, select a monster, move, or cast. Selecting returns at
// once, so the cast comes in a later call that finds the monster aimed at.
void MainRoleImpl::doAutoFight() {
    auto& p = port();
    if (p.mabiFlag() || !_autoFight || _aiKeepAttack || _readyKeepAttack) return;
    if (!updateAttr() || mainAvatarState() != w::STATE_IDLE) return;
    if (_autoMoving || _moveAndFinding) return;
    auto target = _aimGhostID > 0 ? getAimGhost(_aimGhostID) : std::nullopt;
    // Drops come before fighting. A true result means a walk to an item has begun, and casting now
    // would cut across it.
    if (doAutoPick(true)) return;
    // An aimed monster that the task does not want is treated as no target, so the search below
    // may replace it.
    if (target && !isTaskTargetMon(*target)) target.reset();
    if (!target || target->mType != GHOST_MONSTER || target->dead() || target->mHp <= 0) {
        auto best = getAutoFightMonster();
        if (best && !isTaskTargetMon(*best)) best.reset();
        if (best) {
            plat::CCGhostManager::instance().selectSomeOne(best->mID);
            return;
        }
        if (!p.wanderFight() && !p.taskTargetMon()) {
            std::string map = p.currentMapId();
            bool walkBack = std::find(std::begin(kWalkBackMaps), std::end(kWalkBackMaps), map) != std::end(kWalkBackMaps);
            if (walkBack) {
                // The limit is squared and exclusive: 9 and 12 tiles away give 81 + 144 = 225 and
                // the role stays, while 10 and 12 give 244 and it walks back.
                if (_aiStartPos && tileDist2(_aiStartPos->x, _aiStartPos->y, mX, mY) > kWalkBackDist2) {
                    _mainAvatar->startAutoMoveToPos(_aiStartPos->x, _aiStartPos->y);
                    _autoMoving = true;
                }
            } else {
                wanderStep();
            }
            return;
        }
        // Holds later calls at the check near the top while the search for a monster is under way;
        // stopAutoFight() clears it.
        _moveAndFinding = true;
        if (mainAvatarState() == w::STATE_IDLE) mainrole_action_start(2, _mainAvatar);
        return;
    }
    // A queued skill goes ahead of getAiSkill() once its cooldown is over. One that is still
    // cooling down stays queued, and the normal choice is cast meanwhile.
    if (auto queued = p.cdWaitNextSkill(); queued && p.skillCdReady(*queued)) {
        startCastSkill(*queued);
        p.clearCdWaitNextSkill();
        stopAutoFight();
        return;
    }
    startCastSkill(getAiSkill());
}

// Answers 1 when a skill was cast and 0 otherwise. A skill on cooldown leaves the flags as they
// are, so a later call tries again; a missing or dead target clears both.
int MainRoleImpl::keepEasyAi() {
    if (port().mabiFlag() || (!_aiKeepAttack && !_readyKeepAttack)) return 0;
    auto target = _aimGhostID > 0 ? getAimGhost(_aimGhostID) : std::nullopt;
    if (!target || target->dead()) {
        _aiKeepAttack = false;
        _readyKeepAttack = false;
        return 0;
    }
    if (!_aiKeepAttack) return 0;
    int skill = getEasyAiSkill(target);
    if (!port().skillCdReady(skill)) return 0;
    startCastSkill(skill);
    return 1;
}

void MainRoleImpl::autoUseItem() {
    auto& p = port();
    if (p.mabiFlag() || p.currentMapId() == kNoPotionMap) return;
    const plat::NetGhost* own = plat::NetCC::instance().getMainGhost();
    if (!own) return;
    auto hp = wholePercent(own->NetAttr(w::net_hp).asInt64(), own->NetAttr(w::net_maxhp).asInt64());
    auto mp = wholePercent(own->NetAttr(w::net_mp).asInt64(), own->NetAttr(w::net_maxmp).asInt64());
    plat::Value item = p.conf("SmartLowHPItem");
    bool lowHp = hp && p.setting("SmartLowHP") == 1 && *hp <= p.setting("SmartLowHPPercent");
    // One return per spell of low HP: each request may use up a return item.
    if (!lowHp) {
        // The return is armed again only by a known percentage that is not low, or with the
        // setting off. An unknown maximum leaves the flag alone, since it proves no recovery.
        if (hp) _lowHpReturnSent = false;
    } else if (item.isNumber() && item.asNumber() > 0 && !_lowHpReturnSent) {
        p.pushLuaTable("item.chuansong.luaitem", "huicheng");
        _lowHpReturnSent = true;
    }
    // Tries the ids in list order and uses the first one found in the bag, so the order of the
    // list is the order of preference.
    auto drink = [&](const int* begin, const int* end) {
        for (const int* id = begin; id != end; ++id) {
            int pos = p.itemPosByType(*id);
            if (pos >= 0) {
                p.bagUseItem(pos, *id);
                return true;
            }
        }
        return false;
    };
    // A successful HP potion ends the call, so MP waits for the next one. When the bag holds no HP
    // potion, the MP check still runs.
    if (hp && p.setting("SmartEatHP") == 1 && *hp <= p.setting("SmartEatHPPercent") &&
        drink(std::begin(hpDrug), std::end(hpDrug)))
        return;
    if (mp && p.setting("SmartEatMP") == 1 && *mp <= p.setting("SmartEatMPPercent"))
        drink(std::begin(mpDrug), std::end(mpDrug));
}

// Casts at most one skill per call, on the role itself at its own tile, and tells whether it did.
bool MainRoleImpl::autoSkillCheckAndCast() {
    auto& p = port();
    if (p.mabiFlag() || !updateAttr()) return false;
    const plat::NetGhost* own = plat::NetCC::instance().getMainGhost();
    if (!own) return false;
    int job = own->NetAttr(w::net_job).asInt();
    bool mounted = own->NetAttr(w::net_mount).asInt64() > 0;
    auto readyNow = [&](int s) { return p.mpEnough(s) && p.skillCdReady(s); };
    auto cast = [&](int s) {
        p.useSkill(s, mX, mY, mID);
        return true;
    };
    if (job == JOB_ZS && !p.liehuoAction()) {
        // The choice rests on the first skill being switched on and learned, not on its being
        // ready: while it cools down, the second one is not cast in its place.
        if (p.skillUseState(SKILL_TYPE_ZhuRiJianFa) && p.skillLearned(SKILL_TYPE_ZhuRiJianFa)) {
            if (readyNow(SKILL_TYPE_ZhuRiJianFa)) return cast(SKILL_TYPE_ZhuRiJianFa);
        } else if (p.skillUseState(SKILL_TYPE_LieHuoJianFa) && p.skillLearned(SKILL_TYPE_LieHuoJianFa) &&
                   readyNow(SKILL_TYPE_LieHuoJianFa)) {
            return cast(SKILL_TYPE_LieHuoJianFa);
        }
    } else if (job == JOB_FS) {
        if (p.skillLearned(SKILL_TYPE_MoFaDun) && !mounted && p.setting("AutoShield") == 1 &&
            readyNow(SKILL_TYPE_MoFaDun) && !checkMoFaDun(mID))
            return cast(SKILL_TYPE_MoFaDun);
    } else if (job == JOB_DS) {
        // The summon is tried before the shield and, unlike the shield, is also allowed while
        // mounted.
        if (p.slaveState() == 0 && p.skillLearned(SKILL_TYPE_ZhaoHuanShenShou) &&
            p.skillUseState(SKILL_TYPE_ZhaoHuanShenShou) && readyNow(SKILL_TYPE_ZhaoHuanShenShou))
            return cast(SKILL_TYPE_ZhaoHuanShenShou);
        if (p.skillLearned(SKILL_TYPE_YouLingDun) && !mounted && p.skillUseState(SKILL_TYPE_YouLingDun) &&
            readyNow(SKILL_TYPE_YouLingDun) && !checkShengJiaShu(mID))
            return cast(SKILL_TYPE_YouLingDun);
    }
    return false;
}

void MainRoleImpl::handleAttacked(int attacker) {
    auto& p = port();
    // The attacker becomes the target only when there is no aim or the aimed ghost can no longer
    // be found, so a choice already made is kept.
    if (_aimGhostID == 0 || !getAimGhost(_aimGhostID)) {
        auto a = getAimGhost(attacker);
        if (a && (a->mType == GHOST_MONSTER || a->mType == GHOST_PLAYER))
            plat::CCGhostManager::instance().selectSomeOne(attacker);
    }
    if (!_autoFight || p.setting("AutoFightBack") != 1) return;
    // Looked up again because the selection above may have changed the aim. The blow goes to the
    // aimed target, which need not be the attacker.
    auto target = _aimGhostID > 0 ? getAimGhost(_aimGhostID) : std::nullopt;
    if (!target) return;
    // Players are answered outside peace mode only. Monsters are left alone while _moveEndAutoPick
    // is set, so that a walk begun by doAutoPick() can finish.
    if (target->mType == GHOST_PLAYER && p.attackMode() != kPeaceMode) startCastSkill(getAiSkill());
    else if (target->mType == GHOST_MONSTER && !_moveEndAutoPick) startCastSkill(getAiSkill());
}

}  // namespace app
