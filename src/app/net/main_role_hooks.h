// What the character, skill, map and combat handlers ask of the main-role controller,
// which lives in a higher layer and installs these. Each hook is optional: without the
// controller the handlers fall back to the native layer's own ghost and avatar (the
// own id, tile and facing), and the controller's reactions simply do not happen.
#pragma once

#include <functional>
#include <string>

#include "platform/core/value.h"

namespace plat {
class PixesMainAvatar;
}

namespace app {

struct MainRoleHooks {
    // The controller's refetch of its avatar handle (updateAttr). The handlers themselves
    // always ask the ghost manager, whose avatar is the one alive.
    std::function<plat::PixesMainAvatar*()> updateAttr;
    // The controller's own id, tile and facing (mID, mX, mY, mDir); setDir takes a turn.
    std::function<int()> mID;
    std::function<int()> mX, mY, mDir;
    std::function<void(int)> setDir;

    std::function<bool(int skillId)> isAttackSkill;
    std::function<bool()> checkCollect;
    std::function<int()> getWarriorSkill;
    std::function<bool()> canCastLieHuo;
    std::function<void(int ghostId)> checkMonKilled;
    std::function<void(int skillId)> showSkillName;
    std::function<void()> stopAutoFight;
    std::function<void(bool)> setMoveToNearAttack;
    std::function<void(int attackerId)> handleAttacked;

    // Map walking: a copy of the monster search (an empty map id clears it), the walk
    // across maps, the task walk and the walk target.
    std::function<void(const std::string& mapId, const plat::Value& list)> setMapGhostList;
    std::function<void()> checkAutoMove;
    std::function<void()> MoveToContinueTask;
    std::function<void(const std::string& mapId, int x, int y, int flag)> startAutoMoveToMap;
    std::function<void(const std::string& name)> setTargetNPCName;
    std::function<void(int ghostId)> completeCollect;
};

MainRoleHooks& mainRoleHooks();

// The own ghost's facts through the controller when it is installed, else the native layer.
namespace own {
int id();
int x();
int y();
int dir();
plat::PixesMainAvatar* avatar();
plat::PixesMainAvatar* refetchAvatar();
}  // namespace own

}  // namespace app
