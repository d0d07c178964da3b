/*
 * Fills the network client's hook table with small callables that forward to the main role. Each
 * one looks up MainRole when it is called, so a call made while there is no controller is dropped
 * or gets a fixed answer. Plain forwards go through onRole(); field access and calls that need a
 * choice are written as lambdas.
 */
#include "src/app/world/main_role_link.h"

#include "src/app/net/main_role_hooks.h"
#include "src/app/world/game_skills.h"
#include "src/app/world/main_role_services.h"

namespace app {

namespace {

// A hook that calls the controller while one exists and answers `none` otherwise.
template <class R, class... A>
std::function<R(A...)> onRole(R (MainRoleImpl::*op)(A...), R none = R()) {
    // Captures the method and the fallback but not the controller, so a replaced controller is
    // picked up by the next call.
    return [op, none](A... a) -> R { return MainRole ? (MainRole->*op)(a...) : none; };
}
// Void methods need their own overload: the one above has a parameter of type R, which cannot be
// void.
template <class... A>
std::function<void(A...)> onRole(void (MainRoleImpl::*op)(A...)) {
    return [op](A... a) {
        if (MainRole) (MainRole->*op)(a...);
    };
}

}  // namespace

void installMainRoleNetHooks() {
    auto& h = mainRoleHooks();
    // The cast is needed because R is deduced from both arguments, and a bare nullptr would not
    // match the method's pointer type.
    h.updateAttr = onRole(&MainRoleImpl::updateAttr, static_cast<plat::PixesMainAvatar*>(nullptr));
    h.mID = [] { return MainRole ? MainRole->mID : 0; };
    h.mX = [] { return MainRole ? MainRole->mX : 0; };
    h.mY = [] { return MainRole ? MainRole->mY : 0; };
    h.mDir = [] { return MainRole ? MainRole->mDir : 0; };
    h.setDir = [](int dir) {
        if (MainRole) MainRole->mDir = dir;
    };
    h.isAttackSkill = [](int id) { return MainRole && MainRole->isAttackSkill(id); };
    h.checkCollect = onRole(&MainRoleImpl::checkCollect, false);
    h.getWarriorSkill = onRole(&MainRoleImpl::getWarriorSkill, 100);
    h.canCastLieHuo = onRole(&MainRoleImpl::canCastLieHuo, false);
    h.checkMonKilled = onRole(&MainRoleImpl::checkMonKilled);
    h.showSkillName = onRole(&MainRoleImpl::showSkillName);
    h.stopAutoFight = onRole(&MainRoleImpl::stopAutoFight);
    h.setMoveToNearAttack = [](bool on) {
        if (MainRole) MainRole->_moveToNearAttack = on;
    };
    h.handleAttacked = onRole(&MainRoleImpl::handleAttacked);
    h.setMapGhostList = [](const std::string& mapId, const plat::Value& list) {
        if (!MainRole) return;
        // An empty map id selects the overload without arguments, and the list is then ignored.
        if (mapId.empty()) MainRole->setMapGhostList();
        else MainRole->setMapGhostList(mapId, list);
    };
    h.checkAutoMove = onRole(&MainRoleImpl::checkAutoMove);
    h.MoveToContinueTask = onRole(&MainRoleImpl::MoveToContinueTask);
    h.startAutoMoveToMap = [](const std::string& mapId, int x, int y, int flag) {
        if (MainRole) MainRole->startAutoMoveToMap(mapId, x, y, flag);
    };
    h.setTargetNPCName = [](const std::string& name) {
        if (MainRole) MainRole->_targetNPCName = name;
    };
    h.completeCollect = onRole(&MainRoleImpl::completeCollect);
    installGameSkillHooks();
}

}  // namespace app
