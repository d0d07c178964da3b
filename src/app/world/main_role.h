// The main role: the controller of the player's own avatar. One record holds its state;
// its operations are split by responsibility over the main_role_* files: state and the
// frame update (here), targets, skills and casting, hang-up with potions and automatic
// skills, auto-pick, cross-map walking with the search mode, and the avatar callbacks.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/native/net_ghost.h"
#include "platform/native/pixes_ghost.h"
#include "platform/native/pixes_main_avatar.h"
#include "src/app/world/main_role_port.h"

namespace app {

// The target record: the net ghost and the six attributes read at each lookup.
struct AimGhost {
    plat::NetGhost* ghost = nullptr;
    int mX = 0, mY = 0, mType = 0, mID = 0;
    long long mCollectTime = 0;
    long long mHp = 0;
    plat::Value NetAttr(int index) const { return ghost->NetAttr(index); }
    bool dead() const;
};

// A server flag: a number other than 0, or true.
inline bool isSet(const plat::Value& v) { return v.isBool() ? v.asBool() : v.isNumber() && v.asNumber() != 0; }

struct TilePos {
    int x = 0, y = 0;
};

struct WaitSkill {
    int type = 0, px = 0, py = 0;
};

class MainRoleImpl {
public:
    explicit MainRoleImpl(std::unique_ptr<MainRolePort> port = nullptr);

    // ---- The record ----
    int _lastAimID = 0;
    plat::PixesMainAvatar* _mainAvatar = nullptr;
    int mID = 0;
    int mX = 0, mY = 0, mDir = 0;
    int mJob = 0;
    bool _moveToNearAttack = false;
    std::optional<int> _moveToUseMagic;
    bool _moveAndUseMagic = false;
    bool _aiKeepAttack = false;
    bool _readyKeepAttack = false;
    std::optional<WaitSkill> _waitSkill;
    bool _autoFight = false;
    bool _autoPick = false;
    std::optional<TilePos> _aiStartPos;
    bool _autoMoving = false;
    bool _moveAndFinding = false;
    double _autoItemTime = 0;
    std::string _targetNPCName;
    bool _moveEndAutoPick = false;
    std::optional<double> _pickItemDelay;
    std::string _curMap;
    std::vector<SpawnPoint> _mapMonGen;
    std::optional<size_t> _runToIndex;
    std::map<int, ListedGhost> _mapGhostList;
    std::optional<int> _findToGhostId;
    plat::NodePtr mDartSprite, mDartHalo, mDartClothSprite;
    bool needCheckPickItem = false;
    std::optional<bool> _isDead;
    // The low-HP return was asked for in this spell of low HP.
    bool _lowHpReturnSent = false;

    MainRolePort& port() { return *mPort; }
    // How many times update has run: the game scene's frame loop must be its one driver.
    long long updateCount() const { return mUpdates; }

    // ---- State and frame update ----
    plat::PixesMainAvatar* updateAttr();
    void initVar(bool isDead = false);
    int getAimGhostID() const { return _aimGhostID; }
    void setAimGhostID(int aimid);
    std::optional<AimGhost> getAimGhost(int ghostID);
    void setMapGhostList(const std::string& mapId, const plat::Value& list);
    void setMapGhostList();
    void update();
    void setStatus(int statusid, int dura, const plat::Value& param);

    // ---- Targets ----
    bool isTaskTargetMon(const AimGhost& mon);
    bool isMonHigherPriority(const AimGhost& a, const AimGhost& b);
    std::optional<AimGhost> getAutoFightMonster();
    bool checkCollect();
    void doNearAttack();

    // ---- Skills and casting ----
    bool checkMoFaDun(int id) const;
    bool checkShiDuShu(int id) const;
    bool checkShengJiaShu(int id) const;
    int getAiSkill();
    int getEasyAiSkill(const std::optional<AimGhost>& target);
    int updateEnabledSkill(int skill);
    int checkDefaultSkillAttack();
    int getWarriorSkill();
    bool canCastBanYue();
    bool canCastCiSha();
    bool canCastLieHuo();
    bool isAttackSkill(int skillId) const;
    bool isSelectGridSkill(int skillId) const;
    bool isCastGridSkill(int skillId) const;
    void quickAttack(std::optional<int> skill_type = std::nullopt);
    void startCastSkill(int skill, bool noAutoChange = false);
    void pushGridSkillWait(int skill_type, int px, int py);

    // ---- Hang-up, potions, automatic skills ----
    void startAutoFight(int tag = 0);
    void stopAutoFight();
    void startAutoPick();
    void stopAutoPick();
    void doAutoFight();
    int keepEasyAi();
    void autoUseItem();
    bool autoSkillCheckAndCast();
    void handleAttacked(int attacker);
    void stopAutoDart();

    // ---- Auto-pick ----
    bool doAutoPick(bool autoFight = false);
    void autoOnepickItem();
    bool checkStandOnItem();
    void pickUpItemUnderFoot();

    // ---- Cross-map walking and search ----
    void startAutoMoveToMap(const std::string& mapId, int x, int y, int flag);
    bool searchCrossMapPath();
    void checkAutoMove();
    void MoveToContinueTask();
    std::optional<size_t> RunToMapMonster();
    std::optional<int> RunToFindMonster();
    // The nearby item worth picking and monster worth fighting (each may be absent).
    std::pair<plat::NetGhost*, plat::NetGhost*> findNearestItemMonster();
    int searchStep();

    // ---- Avatar callbacks and small entry points ----
    void auto_move_start(int targetX, int targetY, int flag);
    void auto_move_end(int targetX, int targetY, int flag);
    int mainrole_action_start(int index, plat::PixesMainAvatar* avatar);
    void mainrole_action_end(plat::PixesMainAvatar* avatar);
    void handle_ghost_die(int srcid, plat::PixesGhost* avatar);
    void showSkillName(int skillId);
    void wupinName(int typeId);
    void handleQiangHuaChange(int level);
    void checkMonKilled(int paramID);
    void checkShiftEquip();
    void completeCollect(int ghostId);
    bool isMySlave(int id);
    double getGhostDistance(const plat::NetGhost& ghost);

private:
    int mainAvatarState();
    void clearAvatarWalk();
    void deathReset();
    void updateDartHalo();
    void firePickDelay(double now);
    void wanderStep();
    int actionStartIndex1();
    int actionStartIndex2(plat::PixesMainAvatar* avatar);
    bool castSpell(int skill, bool noAutoChange, std::optional<AimGhost> target);
    void castPlainAttack(int skill, std::optional<AimGhost> target);
    void startRangeWalk(int skill);

    int _aimGhostID = 0;
    long long mUpdates = 0;
    std::unique_ptr<MainRolePort> mPort;
};

// The one controller, null before the first module reload.
extern MainRoleImpl* MainRole;
// Module reload: replaces the controller, registers the native callbacks and installs
// the hooks that reach it. A test may hand in its own port.
MainRoleImpl* createMainRole(std::unique_ptr<MainRolePort> port = nullptr);
void destroyMainRole();
// Registers the native callbacks 21, 22, 27, 28 and 31 with the event registry.
void registerMainRoleEvents();

// Squared tile distance in 64 bits (tiles come from the server).
long long tileDist2(int ax, int ay, int bx, int by);

}  // namespace app
