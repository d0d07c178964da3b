// The main-role controller as the rest of the client reaches it: the own avatar's handle
// and tile, the automation switches, and the operations other modules call. Until the
// controller itself is built, each operation is a no-op that answers its neutral value,
// so callers can be written and tested against the final names now.
#pragma once

#include <string>

#include "platform/core/value.h"
#include "platform/native/pixes_ghost.h"
#include "platform/native/pixes_main_avatar.h"
#include "src/app/ui/UIPixesGhost.h"

namespace app {

class MainRoleImpl {
public:
    // The own native avatar, or null before the player is on a map.
    plat::PixesMainAvatar* _mainAvatar = nullptr;
    // The own entity id, tile and direction (0 to 7), and the job, copied from the avatar.
    int mID = 0;
    int mX = 0, mY = 0, mDir = 0;
    int mJob = 0;
    // Name of the NPC or monster the current walk leads to ("" for none).
    std::string _targetNPCName;
    // True while the avatar walks up to its target in order to strike it.
    bool _moveToNearAttack = false;

    // Refreshes the avatar handle and copies its id, tile, direction and job; the
    // avatar, or null when there is none yet. The handle is taken from the ghost
    // manager on every call, so it never outlives the avatar it names.
    plat::PixesMainAvatar* updateAttr();
    // Forgets target, automation and map state and drops the avatar handle.
    void initVar(bool isDead = false);
    void setStatus(int statusid, int dura, const plat::Value& param);

    void startAutoFight();
    void stopAutoFight();
    void startAutoMoveToMap(const std::string& mapId, int x, int y, int mode);
    void checkAutoMove();
    void MoveToContinueTask();
    // The attack skills that need a target.
    bool isAttackSkill(int skillId) const;
    bool checkCollect();
    void completeCollect(int ghostId);
    // The warrior's automatic hit; the plain attack (100) until the controller decides.
    int getWarriorSkill();
    bool canCastLieHuo();
    void checkMonKilled(int paramID);
    void showSkillName(int skillId);
    void handleAttacked(int attacker);
    // With a map id and list: keeps a copy while the map is the current one; without
    // arguments: empties the copy.
    void setMapGhostList(const std::string& mapId, const plat::Value& list);
    void setMapGhostList();
    // The flying icon of a gained item over the avatar.
    void wupinName(int typeId);
    // Runs after every item change; no weapon pairs are defined, so it changes nothing.
    void checkShiftEquip();
    void handleQiangHuaChange(int level);

    // Native event handlers the controller registers.
    void auto_move_start(int targetX, int targetY, int flag);
    void auto_move_end(int targetX, int targetY, int flag);
    // 1 when the controller took the action over.
    int mainrole_action_start(int index, plat::PixesMainAvatar* avatar);
    void mainrole_action_end(plat::PixesMainAvatar* avatar);
    void handle_ghost_die(int srcid, plat::PixesGhost* avatar);
};

// The one controller, null before the first module reload.
extern MainRoleImpl* MainRole;
// Module reload: replaces the controller (and installs the relogin reset hook).
MainRoleImpl* createMainRole();
void destroyMainRole();


}  // namespace app
