// The local test server's world: roles walking on the town and the field, an NPC,
// monsters that wander, chase, attack, die, drop and come back, ground items, experience
// and levels. It is a test tool with simple rules (docs/desktop.md, "The world"), not a
// game server; every table is small and capped. Other features reach it as GameWorld.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "tools/devserver/feature.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world_maps.h"

namespace devserver {

class WorldFeature : public Feature, public GameWorld {
public:
    // Rule numbers, in one place (times in ms).
    static constexpr int kPlayerHp = 200, kSkillDamage = 25, kSkillRange = 8;
    static constexpr int kMonsterDamage = 6, kAggroRange = 5, kLeashRange = 8, kWanderRange = 3;
    static constexpr double kMonsterThinkMs = 500, kMonsterStepMs = 800, kMonsterAttackMs = 1500;
    static constexpr double kCorpseMs = 3000, kRespawnMs = 15000, kDropLifeMs = 60000;
    static constexpr int kExpPerKill = 30, kExpPerLevel = 100;
    static constexpr size_t kMaxRoles = 256, kMaxDropsPerMap = 32, kMaxScenarios = 512, kMaxSearchAnswer = 64;
    static constexpr size_t kMaxResidentsPerMap = 32;

    // The maps are read from `resRoot`/map; without them the world answers nothing.
    explicit WorldFeature(std::string resRoot = resourceRoot());
    // The folder the feature list's world reads its maps from ("res": run from the tree).
    static std::string& resourceRoot();
    // While set, roles in play do not see one another (the town's bots still show): the
    // screenshot run plays many accounts at once, and each picture must not depend on
    // who else happens to stand at the town's entry.
    static bool& playersApart();
    const char* name() const override { return "world"; }
    bool ready() const { return !mMaps.empty(); }

    void addRequests(std::map<uint16_t, RequestFn>& out) override;
    void onEnterGame(Session& session, Answers& out) override;
    void onLeave(Session& session) override;
    void tick(double nowMs) override;
    GameWorld* world() override { return this; }

    void skillUsed(Session& session, int skillId, uint32_t targetId, int x, int y, Answers& out) override;
    std::optional<int> pickUp(Session& session, uint32_t itemId, Answers& out) override;
    void heal(Session& session, int hp, Answers& out) override;
    void returnToTown(Session& session, Answers& out) override;
    bool teleport(Session& session, const std::string& mapId, std::optional<std::pair<int, int>> tile,
                  Answers& out) override;
    bool flyTo(Session& session, const std::string& map, int x, int y, Answers& out) override;
    std::optional<MonsterSpot> monsterOf(const std::string& map, size_t spawnIndex) const override;
    std::optional<RoleVitals> vitalsOf(const Session& session) const override;
    std::optional<int> gainExperience(Session& session, int gain, Answers& out) override;
    bool addResident(const std::string& map, std::vector<plat::ByteArray> arrival) override;
    std::optional<RolePlace> whereIs(const std::string& role) const override;

    // A kill's experience: the messages a role's client gets, the level first and the
    // experience rolled over into it, in the order a real server sends them, so the
    // client never shows more than the level needs. Updates `level` and `exp`.
    static Answers gainExperience(int& level, int& exp, int gain);

    // The role of that name starts in the scenario's state at its next enter.
    bool addScenario(const Scenario& s);
    std::string scenarioError(const Scenario& s) const override;
    void useScenario(const Scenario& s) override { addScenario(s); }

    // Test views.
    struct Place {
        std::string map;
        int x = 0, y = 0;
    };
    std::optional<Place> placeOf(const std::string& role) const;
    // Living monsters that fight (collectable ones left out).
    int livingMonsters(const std::string& map) const;
    size_t dropCount(const std::string& map) const;

private:
    struct RoleState {
        int map = 0, x = 0, y = 0, dir = 4;
        int hp = kPlayerHp, level = 1, exp = 0;
        int vip = 0, rebirth = 0, title = 0;
        std::string guild;
        bool placed = false;
        const Scenario* scenario = nullptr;  // until its first enter
    };
    struct Monster {
        uint32_t id = 0;
        const MonsterSpawn* spawn = nullptr;
        int x = 0, y = 0, dir = 4, hp = 0;
        bool alive = false, shown = false;
        uint32_t target = 0;  // entity id of the player it hunts
        double nextThink = 0, nextStep = 0, nextAttack = 0, diedAt = 0;
    };
    struct Drop {
        uint32_t id = 0;
        int type = 0, x = 0, y = 0;
        std::string name;
        double until = 0;
        uint32_t owner = 0;  // the killer's entity
    };
    struct MapState {
        MapDef def;
        std::vector<Monster> monsters;
        std::vector<Drop> drops;
        std::vector<std::vector<plat::ByteArray>> residents;  // each one's arrival messages
    };
    struct Player {
        Session* session = nullptr;
        uint32_t entity = 0;
        RoleState* role = nullptr;
    };

    Answers walkStep(Session& s, plat::ByteArray& in);
    Answers findMapGhost(plat::ByteArray& in) const;
    Answers collectStart(Session& s, plat::ByteArray& in);
    void sendMapSideData(const MapState& m, Answers& out) const;
    plat::ByteArray monsterEnter(const Monster& mon) const;
    void enterMap(Player& p, int map, int x, int y, Answers& out, bool sendMapEnter);
    void leaveMap(const Player& p);
    void broadcast(int map, const plat::ByteArray& msg, const Player* except = nullptr);
    // What one player did, for the others on its map.
    void broadcastOwn(const Player& p, const plat::ByteArray& msg);
    void thinkMonster(MapState& m, Monster& mon, double now);
    void stepMonster(MapState& m, Monster& mon, int tx, int ty);
    void hitMonster(Player& p, MapState& m, Monster& mon, int damage);
    void killMonster(Player& killer, MapState& m, Monster& mon);
    void spawnMonster(MapState& m, Monster& mon);
    void addDrop(MapState& m, int type, const std::string& name, int x, int y, uint32_t owner);
    bool occupied(const MapState& m, int x, int y, const Monster* self) const;
    std::optional<std::pair<int, int>> randomArrival(const MapDef& def);
    bool inPlay(const RoleState& r) const;
    Player* playerOf(const Session& s);
    Player* playerByEntity(uint32_t entity);
    int mapIndex(const std::string& id) const;
    plat::ByteArray playerEnter(const Player& p, bool own) const;

    std::string mResRoot;
    std::vector<MapState> mMaps;
    std::map<std::string, RoleState> mRoles;       // by role name, capped
    std::map<std::string, Scenario> mScenarios;    // by role name, capped
    std::map<int, Player> mPlayers;                // by session id
    double mNow = 0;
    uint32_t mNextDrop = 1;
    std::minstd_rand mRandom{7};
};

}  // namespace devserver
