// A game feature of the local test server (items, skills, chat...): the requests it
// answers and what it sends when a role enters the game. Each feature keeps its own
// per-role state in memory, capped, so a long-running server never grows without bound.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/net/byte_array.h"
#include "protocol/message_table.h"

namespace devserver {

struct Scenario;

// One connection: the account it authenticated as and the role it entered ("" until then).
struct Session {
    std::string account;
    std::string role;
    int job = 100;  // the entered role's job
    int level = 1;  // the entered role's level when it was made
    bool firstEntry = false;  // the role entered for the first time since a player made it
    int id = 0;  // the connection's number, unique while the server runs
    // A bot holds a trade with each player it deals with; its trade requests name the one.
    std::string tradePartner;
    // Messages for this connection that no request of its own asked for (other players'
    // steps, monsters); the connection loop sends them after the current answers.
    std::vector<plat::ByteArray> pushed;
};

using Answers = std::vector<plat::ByteArray>;

// The world's side that other features reach: monsters, drops and HP live there. The
// skills feature tells it what a skill hit; the items feature takes drops from it.
class GameWorld {
public:
    virtual ~GameWorld() = default;
    // The session's role used a skill on an entity (0: none) or a tile.
    virtual void skillUsed(Session& session, int skillId, uint32_t targetId, int x, int y, Answers& out) = 0;
    // Takes a ground item next to the role off the map: its item type, or nullopt.
    virtual std::optional<int> pickUp(Session& session, uint32_t itemId, Answers& out) = 0;
    // The role drank a potion: its HP rises by `hp`, up to the maximum.
    virtual void heal(Session& session, int hp, Answers& out) = 0;
    // A return scroll: the role goes to the town's arrival point.
    virtual void returnToTown(Session& session, Answers& out) = 0;
    // A teleport: the role goes to tile (x, y) of map `mapId`, or to a random walkable
    // tile of it without a tile. False (nothing sent) for an unknown map, a tile that is
    // not walkable, or a session without a role in the world.
    virtual bool teleport(Session& session, const std::string& mapId, std::optional<std::pair<int, int>> tile,
                          Answers& out) = 0;
    // A teleport: the role goes to that tile of that map (its arrival point when the tile
    // cannot be stood on); false for an unknown map or a role not in the game.
    virtual bool flyTo(Session& session, const std::string& map, int x, int y, Answers& out) { return false; }
    // A monster spawn of a map by its index in the spawn list: where it stands and whether
    // it lives; nullopt for an unknown map or index.
    struct MonsterSpot {
        uint32_t id = 0;
        std::string name;
        int x = 0, y = 0;
        bool alive = false;
    };
    virtual std::optional<MonsterSpot> monsterOf(const std::string& map, size_t spawnIndex) const { return std::nullopt; }
    // The entered role's level and HP as the world keeps them; nullopt before it entered.
    struct RoleVitals {
        int level = 1;
        int hp = 0, maxHp = 0;
    };
    virtual std::optional<RoleVitals> vitalsOf(const Session& session) const { return std::nullopt; }
    // The entered role gains experience (a recycle's): the level and experience messages
    // go to `out`; the level it stands at afterwards, nullopt before it entered.
    virtual std::optional<int> gainExperience(Session& session, int gain, Answers& out) { return std::nullopt; }
    // Someone the server itself keeps on a map (the bots): every role arriving there gets
    // these messages, the entity's enter first. False for an unknown map or a full one.
    virtual bool addResident(const std::string& map, std::vector<plat::ByteArray> arrival) { return false; }
    // Where a role in the world stands; nullopt when it is not in the world.
    struct RolePlace {
        std::string map;
        int x = 0, y = 0;
    };
    virtual std::optional<RolePlace> whereIs(const std::string& role) const { return std::nullopt; }
};
// Gets the request after its id; returns the answers in the order they go out.
using RequestFn = std::function<Answers(Session& session, plat::ByteArray& request)>;
// A feature's own answer to a request, or nullopt to pass it on.
using OwnRequestFn = std::function<std::optional<Answers>(Session& session, plat::ByteArray& request)>;

// Puts `own` in front of the handler of `id` registered so far: what `own` passes on
// reaches that handler with the request unread, so features sharing a message (the
// script channel) cooperate.
inline void chainRequest(std::map<uint16_t, RequestFn>& out, uint16_t id, OwnRequestFn own) {
    RequestFn before = out.count(id) ? out[id] : RequestFn();
    out[id] = [own = std::move(own), before](Session& s, plat::ByteArray& in) {
        plat::ByteArray copy = in;
        std::optional<Answers> answers = own(s, in);
        if (answers || !before) return answers.value_or(Answers{});
        return before(s, copy);
    };
}

// A script-channel request (a script path, then a JSON table) for `own`: one that is
// short or whose text is not a JSON table passes on as chainRequest does.
using OwnScriptFn = std::function<std::optional<Answers>(Session& session, const std::string& path,
                                                          const plat::Value& table)>;
inline void chainScriptRequest(std::map<uint16_t, RequestFn>& out, OwnScriptFn own) {
    chainRequest(out, plat::msg::cReqPushLuaTable,
                 [own = std::move(own)](Session& s, plat::ByteArray& in) -> std::optional<Answers> {
                     const std::string path = in.readString(), text = in.readString();
                     if (in.isShort()) return std::nullopt;
                     const std::optional<plat::Value> table = plat::Value::fromJson(text);
                     if (!table || !table->isMap()) return std::nullopt;
                     return own(s, path, *table);
                 });
}

class Feature {
public:
    virtual ~Feature() = default;
    virtual const char* name() const = 0;
    // Adds the feature's request handlers by request id.
    virtual void addRequests(std::map<uint16_t, RequestFn>& out) = 0;
    // Appends what the client gets right after the map enter of a successful enter-game.
    virtual void onEnterGame(Session& session, Answers& out) {}
    // The connection closed (after onEnterGame or not).
    virtual void onLeave(Session& session) {}
    // Time passes (the server's clock in milliseconds); pushes go to Session::pushed.
    virtual void tick(double nowMs) {}
    // A scenario file's role, before any client enters it: why this feature cannot use it
    // ("FIELD: reason"; "" when it can), then the feature keeps what it needs of it.
    virtual std::string scenarioError(const Scenario&) const { return ""; }
    virtual void useScenario(const Scenario&) {}
    // The world feature answers itself here; the server hands it to every feature.
    virtual GameWorld* world() { return nullptr; }
    virtual void setWorld(GameWorld* world) {}
};

// Every feature of the server, in the order their enter-game answers go out. A new
// feature adds its line in features.cpp.
std::vector<std::unique_ptr<Feature>> makeFeatures();

}  // namespace devserver
