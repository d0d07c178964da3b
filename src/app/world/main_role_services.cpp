#include "src/app/world/main_role_services.h"

#include <memory>

#include "platform/native/ghost_manager.h"
#include "platform/native/world_constants.h"
#include "src/app/game.h"

namespace app {

MainRoleImpl* MainRole = nullptr;

namespace {
std::unique_ptr<MainRoleImpl> gMainRole;
}

MainRoleImpl* createMainRole() {
    MainRole = nullptr;
    gMainRole = std::make_unique<MainRoleImpl>();
    MainRole = gMainRole.get();
    gameHooks().mainRoleInitVar = [] {
        if (MainRole) MainRole->initVar();
    };
    return MainRole;
}

void destroyMainRole() {
    MainRole = nullptr;
    gMainRole.reset();
}

plat::PixesMainAvatar* MainRoleImpl::updateAttr() {
    _mainAvatar = plat::CCGhostManager::instance().getMainAvatar();
    if (!_mainAvatar) return nullptr;
    mID = _mainAvatar->id();
    mX = _mainAvatar->tileX();
    mY = _mainAvatar->tileY();
    mDir = _mainAvatar->PAttr(plat::world::avatar_dir).asInt();
    mJob = _mainAvatar->NetAttr(plat::world::net_job).asInt();
    return _mainAvatar;
}

void MainRoleImpl::initVar(bool) {
    _mainAvatar = nullptr;
    _targetNPCName.clear();
    _moveToNearAttack = false;
}

bool MainRoleImpl::isAttackSkill(int skillId) const {
    return skillId == 405 || skillId == 414 || skillId == 504 || skillId == 503;
}

// The controller's automation is not built yet: these keep their contract names and
// answer the neutral value.
void MainRoleImpl::setStatus(int, int, const plat::Value&) {}
void MainRoleImpl::startAutoFight() {}
void MainRoleImpl::stopAutoFight() { _moveToNearAttack = false; }
void MainRoleImpl::startAutoMoveToMap(const std::string&, int, int, int) {}
void MainRoleImpl::checkAutoMove() {}
void MainRoleImpl::MoveToContinueTask() {}
bool MainRoleImpl::checkCollect() { return false; }
void MainRoleImpl::completeCollect(int) {}
int MainRoleImpl::getWarriorSkill() { return 100; }
bool MainRoleImpl::canCastLieHuo() { return false; }
void MainRoleImpl::checkMonKilled(int) {}
void MainRoleImpl::showSkillName(int) {}
void MainRoleImpl::handleAttacked(int) {}
void MainRoleImpl::setMapGhostList(const std::string&, const plat::Value&) {}
void MainRoleImpl::setMapGhostList() {}
void MainRoleImpl::wupinName(int) {}
void MainRoleImpl::checkShiftEquip() {}
void MainRoleImpl::handleQiangHuaChange(int) {}
void MainRoleImpl::auto_move_start(int, int, int) {}
void MainRoleImpl::auto_move_end(int, int, int) {}
int MainRoleImpl::mainrole_action_start(int, plat::PixesMainAvatar*) { return 0; }
void MainRoleImpl::mainrole_action_end(plat::PixesMainAvatar*) {}
void MainRoleImpl::handle_ghost_die(int, plat::PixesGhost*) {}

}  // namespace app
