// What the main role needs of the network client and the HUD, behind one interface.
// The requests (skills, items, pick-up, talk, collect, entity search), the skill and
// item records, the map-link graph, the task target and the collect state come from
// message groups that are built apart from the main role; the default binding reaches
// what the network client holds today and answers the neutral value for the rest, so
// the controller is complete and each part switches on as its group lands. Tests put a
// recording port in its place.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app {

// A link tile of the current map toward one destination map.
struct MapLinkRecord {
    int fromX = 0, fromY = 0;
};

// One monster spawn point of the current map, with the search's visit counter.
struct SpawnPoint {
    std::string name;
    int x = 0, y = 0, time = 0;
    int visit = 0;
};

// One entity listed by the server's entity search.
struct ListedGhost {
    int id = 0, x = 0, y = 0, gtype = 0;
};

// The armed cross-map walk (kept by the network client's map group in the game).
struct CrossMapWalk {
    // Hops still to take: the target map first, the next map to enter last.
    std::vector<std::string> mCrossMapPath;
    bool mCrossAutoMove = false;
    std::string mTargetMap;
    int mTargetMapX = 0, mTargetMapY = 0;
};

class MainRolePort {
public:
    virtual ~MainRolePort() = default;

    // ---- State of the network client ----
    // Paralysis: nothing sets it yet, so it stays unset.
    virtual bool mabiFlag() const { return false; }
    virtual std::string currentMapId() const = 0;
    virtual bool collecting() const = 0;
    virtual void setCollecting(bool on) = 0;
    virtual double collectDeadline() const = 0;
    virtual std::optional<std::string> taskTargetMon() const { return std::nullopt; }
    virtual std::optional<std::string> taskTargetMap() const { return std::nullopt; }
    // The main task's target name ("" when none).
    virtual std::string mainTaskTargetName() const { return ""; }
    virtual int attackMode() const = 0;
    virtual int slaveState() const = 0;
    virtual bool liehuoAction() const = 0;
    virtual bool ciShaOn() const = 0;
    virtual bool banYueOn() const = 0;
    virtual bool changeAimFirst() const = 0;
    virtual void setChangeAimFirst(bool on) = 0;
    virtual int lastAimGhost() const = 0;
    virtual void setLastAimGhost(int id) = 0;
    virtual std::optional<int> selectGridSkill() const = 0;
    virtual void setSelectGridSkill(std::optional<int> skill) = 0;
    virtual std::optional<int> castGridSkill() const = 0;
    virtual void setCastGridSkill(std::optional<int> skill) = 0;
    virtual std::optional<int> cdWaitNextSkill() const = 0;
    virtual void clearCdWaitNextSkill() = 0;

    // ---- Skill records and game helpers ----
    virtual bool skillLearned(int skill) const { (void)skill; return false; }
    virtual bool skillUseState(int skill) const { (void)skill; return false; }
    virtual bool mpEnough(int skill) const { (void)skill; return false; }
    virtual bool skillCdReady(int skill) const { (void)skill; return true; }
    // The skill's cast range in tiles; nothing for a skill without a description.
    virtual std::optional<long long> skillMaxDis(int skill) const { (void)skill; return std::nullopt; }
    virtual bool hasBuff(int ghostId, int buffId) const { (void)ghostId; (void)buffId; return false; }

    // ---- Items ----
    virtual bool bagFull() const = 0;
    // A bag position holding the type, negative for none.
    virtual int itemPosByType(int type) const { (void)type; return -1; }
    virtual bool pickState(int type) const { (void)type; return true; }
    virtual bool isEquipment(int type) const { (void)type; return false; }

    // ---- Map ----
    virtual bool wanderFight() const = 0;
    // Maps reachable by one link from `mapId`, in the server's order; null when unknown.
    virtual const std::vector<std::string>* miniMapConn(const std::string& mapId) const = 0;
    virtual std::optional<MapLinkRecord> mapConn(const std::string& destMapId) const = 0;
    virtual CrossMapWalk& crossWalk() = 0;
    virtual std::vector<SpawnPoint> mapMonGen() const { return {}; }
    virtual std::string mapMonGenId() const { return ""; }
    virtual std::optional<std::string> mapGhostReq() const { return std::nullopt; }
    virtual std::optional<std::string> mapGhostRes() const { return std::nullopt; }

    // ---- Settings ----
    virtual double setting(const std::string& mirror) const = 0;
    virtual plat::Value conf(const std::string& key) const = 0;

    // ---- Requests ----
    virtual void useSkill(int skill, int x, int y, int target) = 0;
    virtual void turn(int dir) = 0;
    virtual void bagUseItem(int pos, int type) = 0;
    virtual void pickUp(int id, int x, int y) = 0;
    virtual void pushLuaTable(const std::string& path, const std::string& text) = 0;
    virtual void npcTalk(int id, const std::string& text) = 0;
    virtual void startCollect(int id) = 0;
    virtual void reqFindMapGhost(const std::string& mapId, int count) = 0;

    // ---- Events and notices ----
    virtual void dispatch(const std::string& name, plat::ValueMap fields) = 0;
    virtual void alert(const std::string& msg, const std::string& placement) = 0;
};

// The binding to the network client and the settings store.
std::unique_ptr<MainRolePort> makeNetClientPort();

// The game scene's and the HUD's parts the main role calls; each does nothing until
// the scene installs it.
struct MainRoleSceneHooks {
    std::function<void()> hideUIPlayer;
    std::function<void(int effect)> showAutoActionAnima;
    std::function<void(int effect)> hideAutoActionAnima;
    std::function<void(int id)> ghostMapBye;
};
MainRoleSceneHooks& mainRoleSceneHooks();

}  // namespace app
