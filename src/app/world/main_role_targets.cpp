/*
 * Ranks nearby monsters and acts on the aimed one. getAutoFightMonster keeps the winner of
 * isMonHigherPriority, which weighs the task target, then the boss flag, then distance and hp. It
 * reads mX and mY without refreshing them, so callers run updateAttr first. checkCollect and
 * doNearAttack treat a monster with a positive mCollectTime as something to gather.
 */
#include "src/app/world/main_role_targets.h"

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/world/main_role.h"

namespace app {

namespace w = plat::world;

namespace {
// Only a number counts: a boolean or a text boss flag reads as 0.
long long bossValue(const AimGhost& g) {
    plat::Value v = g.NetAttr(w::net_isboss);
    return v.isNumber() ? v.asInt64() : 0;
}
}  // namespace

// Filters only on the task's own map and only when a monster name is set; in other cases every
// ghost passes.
bool MainRoleImpl::isTaskTargetMon(const AimGhost& mon) {
    auto map = port().taskTargetMap();
    if (!map || *map != port().currentMapId()) return true;
    auto name = port().taskTargetMon();
    if (name && mon.mType == Const::GHOST_MONSTER) {
        plat::Value n = mon.NetAttr(w::net_name);
        return n.isString() && n.asString() == *name;
    }
    return true;
}

bool MainRoleImpl::isMonHigherPriority(const AimGhost& a, const AimGhost& b) {
    if (!_mainAvatar) return false;
    long long dA = tileDist2(mX, mY, a.mX, a.mY), dB = tileDist2(mX, mY, b.mX, b.mY);
    bool tA = isTaskTargetMon(a), tB = isTaskTargetMon(b);
    if (tA != tB) return tA;
    long long bA = bossValue(a), bB = bossValue(b);
    if (bA != bB) return bA == kBossFlag;
    // A monster on the role's own tile, at distance 0, never counts as nearer.
    bool nearer = dA > 0 && dA < dB;
    // Bosses compare hp first and distance second; ordinary monsters do the reverse.
    if (bA == kBossFlag) return a.mHp == b.mHp ? nearer : a.mHp < b.mHp;
    return dA == dB ? a.mHp < b.mHp : nearer;
}

std::optional<AimGhost> MainRoleImpl::getAutoFightMonster() {
    std::optional<AimGhost> best;
    for (int id : plat::NetCC::instance().getNearGhost(Const::GHOST_MONSTER)) {
        auto g = getAimGhost(id);
        if (!g) continue;
        if (!best || isMonHigherPriority(*g, *best)) best = g;
    }
    return best;
}

bool MainRoleImpl::checkCollect() {
    auto aim = getAimGhost(_aimGhostID);
    updateAttr();
    if (!aim || aim->mType != Const::GHOST_MONSTER || aim->mCollectTime <= 0) return false;
    _moveToNearAttack = true;
    clearAvatarWalk();
    if (_mainAvatar && mainAvatarState() == w::STATE_IDLE) mainrole_action_start(2, _mainAvatar);
    return true;
}

void MainRoleImpl::doNearAttack() {
    if (port().mabiFlag()) return;
    auto aim = getAimGhost(_aimGhostID);
    if (!aim) return;
    updateAttr();
    if (aim->mType == Const::GHOST_MONSTER && aim->mCollectTime > 0) {
        // The collecting test stops a second request while gathering is under way.
        if (aim->mHp > 0 && !port().collecting()) port().startCollect(aim->mID);
        return;
    }
    port().useSkill(Const::SKILL_TYPE_YiBanGongJi, aim->mX, aim->mY, aim->mID);
}

}  // namespace app
