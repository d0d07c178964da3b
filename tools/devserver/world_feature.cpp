/*
 * Runs a small tile world for connected sessions: roles enter a map, walk, fight, pick up drops
 * and change maps while monsters act on a clock. Requests find the session's Player, change its
 * RoleState and the MapState it stands on, and return answers for the asker; what others must see
 * goes into their sessions' pushed queues through broadcast. tick supplies the time that deaths
 * and drops are stamped with, and runs monster thinking, corpse removal, respawns and drop expiry.
 * RoleState outlives the Player entry, so a role that leaves and enters again resumes where it
 * stood. Moves between maps call leaveMap before enterMap, because leaving announces itself on the
 * map the role still has.
 */
#include "tools/devserver/world_feature.h"

#include "tools/devserver/role_store.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
using namespace plat::world;
namespace msg = plat::msg;
namespace wmsg = plat::wmsg;

namespace {

// Monster ids come from the map and spawn index, drop ids from a running counter kept within
// kDropIdSpan, so drop ids stay between 500000 and 899999 and are reused only after a full round.
constexpr uint32_t kMonsterIds = 20000, kDropIds = 500000, kDropIdSpan = 400000;
constexpr int kPlayerStepMs = 600;

// Distance in steps where a diagonal counts as one: from (3,4) to (5,9) is 5. A test for at most 1
// therefore accepts the same tile and its eight neighbours.
int chebyshev(int ax, int ay, int bx, int by) { return std::max(std::abs(ax - bx), std::abs(ay - by)); }

ByteArray hpChange(uint32_t id, int hp, int maxHp) { return wmsg::write(wmsg::HPMPChange{id, hp, 0, maxHp, 0}); }

// Carries the total within the current level, the amount a level needs, and the change; the first
// two travel as doubles and the change as an int, so the write order and widths must stay.
ByteArray expChange(int exp, int change) {
    ByteArray b = reply(msg::cNotifyExpChange);
    b.writeDouble(exp);
    b.writeDouble(WorldFeature::kExpPerLevel);
    b.writeInt(change);
    return b;
}

ByteArray levelChange(int level) {
    ByteArray b = reply(msg::cNotifyLevelChange);
    b.writeInt(level);
    return b;
}

// The attributes an avatar enters with, each value built in place from its number:
// an initializer list of values, or a moved temporary one, trips a false warning
// of the compiler.
std::vector<wmsg::Attr> avatarAttrs(int hp, int maxHp, int level, int speed) {
    std::vector<wmsg::Attr> a;
    a.emplace_back(net_hp, hp);
    a.emplace_back(net_maxhp, maxHp);
    a.emplace_back(net_level, level);
    a.emplace_back(net_speed, speed);
    return a;
}

}  // namespace

// Returns a reference to one shared string, read when a constructor uses its default argument. Set
// it before the world is built; a later change does not reload the maps.
std::string& WorldFeature::resourceRoot() {
    static std::string root = "res";
    return root;
}

// Consulted at each broadcastOwn and each map enter, so a change takes effect at once for new
// messages but does not withdraw avatars already sent.
bool& WorldFeature::playersApart() {
    static bool apart = false;
    return apart;
}

// A failed load leaves mMaps empty, which makes ready() false; addRequests then registers no
// handler and onEnterGame creates no player.
WorldFeature::WorldFeature(std::string resRoot) : mResRoot(std::move(resRoot)) {
    std::string error;
    auto maps = loadWorldMaps(mResRoot, &error);
    if (!maps) {
        std::fprintf(stderr, "devserver: the world has no maps (%s)\n", error.c_str());
        return;
    }
    for (size_t mi = 0; mi < maps->size(); ++mi) {
        MapState m{std::move((*maps)[mi]), {}, {}, {}};
        mMaps.push_back(std::move(m));
    }
    // Monsters point at their spawn records, so they are made once the maps stay put.
    for (size_t mi = 0; mi < mMaps.size(); ++mi) {
        MapState& m = mMaps[mi];
        // One monster per spawn record, in the same order, so an index into monsters is also the
        // spawn index; monsterOf relies on that.
        for (size_t i = 0; i < m.def.monsters.size(); ++i) {
            Monster mon;
            // Unique while a map has at most 1000 spawns: map 1, spawn 3 gets 20000 + 1000 + 3 =
            // 21003.
            mon.id = kMonsterIds + uint32_t(mi * 1000 + i);
            // The pointer stays valid only while neither mMaps nor this map's def.monsters grows
            // or is reassigned. Adding residents or drops touches other vectors and is harmless to
            // it.
            mon.spawn = &m.def.monsters[i];
            spawnMonster(m, mon);
            m.monsters.push_back(mon);
        }
    }
}

// The handlers capture this, so the world must live as long as the table they are put in.
// Assignment with [] replaces a handler that was there before, unlike emplace.
void WorldFeature::addRequests(std::map<uint16_t, RequestFn>& out) {
    if (!ready()) return;
    out[msg::cReqWalkStep] = [this](Session& s, ByteArray& in) { return walkStep(s, in); };
    // The skills and items features answer these when they are there; until then the
    // world does, so a test can fight and pick up. emplace keeps an earlier handler.
    out.emplace(msg::cReqUseSkill, [this](Session& s, ByteArray& in) {
        // Initializers of separate declarators run left to right, so the three reads follow the
        // field order. As function arguments their order would be unspecified.
        int skill = in.readInt(), x = in.readInt(), y = in.readInt();
        uint32_t target = in.readUInt();
        Answers answers;
        // The check comes after the last read, so one test covers a message cut off at any field;
        // a short one gets an empty answer and changes nothing.
        if (!in.isShort()) skillUsed(s, skill, target, x, y, answers);
        return answers;
    });
    // The item type pickUp returns is dropped here. The client learns of the pick-up from the
    // broadcast that removes the drop, which reaches the picker too.
    out.emplace(msg::cReqPickUp, [this](Session& s, ByteArray& in) {
        uint32_t id = uint32_t(in.readInt());
        Answers answers;
        if (!in.isShort()) pickUp(s, id, answers);
        return answers;
    });
    out[msg::cReqFindMapGhost] = [this](Session&, ByteArray& in) { return findMapGhost(in); };
    out[msg::cReqCollectStart] = [this](Session& s, ByteArray& in) { return collectStart(s, in); };
}

// Fields: string map id, short count, string name ("" any), short type. The living
// monsters of that map, at most `count`.
Answers WorldFeature::findMapGhost(ByteArray& in) const {
    std::string mapId = in.readString();
    int count = in.readShort();
    std::string name = in.readString();
    // The type is read only to move past it; the answer holds monsters whatever was asked.
    in.readShort();
    if (in.isShort()) return {};
    std::vector<const Monster*> found;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // A count of 200 is cut to 64.
    size_t cap = std::min<size_t>(size_t(std::max(0, count)), kMaxSearchAnswer);
    if (int mi = mapIndex(mapId); mi >= 0)
        for (const Monster& mon : mMaps[size_t(mi)].monsters)
            if (found.size() < cap && mon.alive && (name.empty() || name == mon.spawn->name)) found.push_back(&mon);
    // The matches were gathered first because their number is written ahead of them. An unknown
    // map still gets a reply, with a count of 0.
    ByteArray b = reply(msg::cResFindMapGhost);
    b.writeString(mapId);
    b.writeString(name);
    b.writeShort(int(found.size()));
    for (const Monster* mon : found) {
        b.writeInt(int(mon->id));
        b.writeShort(mon->x);
        b.writeShort(mon->y);
        b.writeShort(GHOST_MONSTER);
    }
    return {b};
}

// Fields: int ghost id. A collectable next to the role shows the bar, then is gone;
// the end follows the bar in message order (the bar runs on the client).
Answers WorldFeature::collectStart(Session& s, ByteArray& in) {
    uint32_t id = uint32_t(in.readInt());
    Player* p = playerOf(s);
    if (in.isShort() || !p) return {};
    MapState& m = mMaps[size_t(p->role->map)];
    auto mon = std::find_if(m.monsters.begin(), m.monsters.end(), [&](const Monster& x) { return x.id == id; });
    // The order matters: the end iterator is tested before anything is read through it. A spawn
    // with no collect time is a fighter and cannot be gathered.
    if (mon == m.monsters.end() || !mon->alive || mon->spawn->collectSeconds <= 0 ||
        chebyshev(p->role->x, p->role->y, mon->x, mon->y) > 1)
        return {};
    ByteArray bar = result(msg::cNotifyShowProgressBar, mon->spawn->collectSeconds);
    bar.writeString("采集中");
    // Gathering uses the same dead state as a kill, so tick takes the object away after kCorpseMs
    // and brings it back after kRespawnMs. No drop or experience comes from it, as killMonster is
    // not called.
    mon->alive = false;
    mon->diedAt = mNow;
    broadcast(p->role->map, wmsg::write(wmsg::GhostDie{mon->id, p->entity}));
    return {bar, result(msg::cNotifyCollectEnd, int(id))};
}

// An empty string means the scenario is acceptable; otherwise the text starts with the field at
// fault and, for an unknown map, lists the known ids.
std::string WorldFeature::scenarioError(const Scenario& s) const {
    if (!ready()) return "";  // without maps the world keeps nothing of a scenario
    if (!s.map.empty() && mapIndex(s.map) < 0) {
        std::string known;
        for (const MapState& m : mMaps) known += (known.empty() ? "" : ", ") + m.def.id;
        return "map: no map '" + s.map + "' (" + known + ")";
    }
    // A name already stored passes even at the cap, since it replaces its entry and the table does
    // not grow.
    if (mScenarios.size() >= kMaxScenarios && !mScenarios.count(s.role.name))
        return "role: more than " + std::to_string(kMaxScenarios) + " scenario roles";
    return "";
}

// Takes the messages by value and keeps them; enterMap replays them to roles that arrive later. An
// unknown map, an empty arrival or a full map returns false and stores nothing.
bool WorldFeature::addResident(const std::string& map, std::vector<ByteArray> arrival) {
    const int mi = mapIndex(map);
    if (mi < 0 || arrival.empty() || mMaps[size_t(mi)].residents.size() >= kMaxResidentsPerMap) return false;
    mMaps[size_t(mi)].residents.push_back(std::move(arrival));
    return true;
}

bool WorldFeature::addScenario(const Scenario& s) {
    if (mScenarios.size() >= kMaxScenarios && !mScenarios.count(s.role.name)) return false;
    if (!s.map.empty() && mapIndex(s.map) < 0) return false;
    // Storing over an existing name assigns into the same map node, so a RoleState that already
    // points at this scenario keeps a valid pointer and sees the new contents.
    mScenarios[s.role.name] = s;
    // The scenario decides the state at the next enter.
    if (auto it = mRoles.find(s.role.name); it != mRoles.end() && !inPlay(it->second)) mRoles.erase(it);
    return true;
}

// Compares addresses, not names. That works because std::map does not move its nodes, so the
// argument must be the element of mRoles and not a copy.
bool WorldFeature::inPlay(const RoleState& r) const {
    for (const auto& [sid, p] : mPlayers)
        if (p.role == &r) return true;
    return false;
}

// Returns -1 for an unknown id; callers must test that before casting to size_t, where it would
// become an enormous index. Index 0 is the town.
int WorldFeature::mapIndex(const std::string& id) const {
    for (size_t i = 0; i < mMaps.size(); ++i)
        if (mMaps[i].def.id == id) return int(i);
    return -1;
}

WorldFeature::Player* WorldFeature::playerOf(const Session& s) {
    auto it = mPlayers.find(s.id);
    return it == mPlayers.end() ? nullptr : &it->second;
}

WorldFeature::Player* WorldFeature::playerByEntity(uint32_t entity) {
    for (auto& [sid, p] : mPlayers)
        if (p.entity == entity) return &p;
    return nullptr;
}

// Builds the same avatar for both views: only the kind tells the client whether the entity is its
// own role. Rebirth, VIP and guild are added only when set, so a plain role sends none of them.
ByteArray WorldFeature::playerEnter(const Player& p, bool own) const {
    const RoleState& r = *p.role;
    wmsg::GhostEnter e;
    e.id = p.entity;
    e.kind = own ? GHOST_THIS : GHOST_PLAYER;
    e.name = p.session->role;
    e.x = r.x;
    e.y = r.y;
    e.dir = r.dir;
    e.attrs = avatarAttrs(r.hp, kPlayerHp, r.level, kPlayerStepMs);
    // The item rules read the player's job (cards, comparisons, the better-item check).
    e.attrs.emplace_back(net_job, p.session->job);
    // What other players read off a scenario's role: rebirth, guild and the VIP mark.
    if (r.rebirth > 0) e.attrs.emplace_back(net_zslevel, r.rebirth);
    if (r.vip > 0) e.attrs.emplace_back(net_state, r.vip);
    if (!r.guild.empty()) {
        e.attrs.emplace_back(net_guild_name, plat::Value(r.guild));
        e.attrs.emplace_back(net_guild_title, r.title);
    }
    return wmsg::write(e);
}

// Finds or creates the role's lasting state, places it on its first enter, ties it to the session
// and then fills the map. A session without a role name is ignored.
void WorldFeature::onEnterGame(Session& session, Answers& out) {
    if (!ready() || session.role.empty()) return;
    if (mPlayers.count(session.id)) onLeave(session);  // entering again on one connection
    auto it = mRoles.find(session.role);
    if (it == mRoles.end()) {
        if (mRoles.size() >= kMaxRoles) {  // forget someone not in play, to stay capped
            // Takes the first role by name that is not in play, not the oldest. That role loses
            // its place, level and experience and starts anew next time; if all are in play, none
            // is removed.
            auto old = std::find_if(mRoles.begin(), mRoles.end(), [&](const auto& kv) { return !inPlay(kv.second); });
            if (old != mRoles.end()) mRoles.erase(old);
        }
        it = mRoles.emplace(session.role, RoleState{}).first;
        auto sc = mScenarios.find(session.role);
        if (sc != mScenarios.end()) it->second.scenario = &sc->second;
    }
    RoleState& r = it->second;
    // True only for a newly made state. A returning role skips this block and keeps its map, tile,
    // level and HP.
    if (!r.placed) {
        r.placed = true;
        const Scenario* sc = r.scenario;
        // mapIndex cannot give -1 here, because addScenario refuses an unknown map; an empty map
        // name means the town.
        r.map = sc && !sc->map.empty() ? mapIndex(sc->map) : 0;
        const MapDef& def = mMaps[size_t(r.map)].def;
        // A scenario tile that cannot be walked on falls back to the map's entry, for both
        // coordinates together.
        bool tileOk = sc && def.grid.isWalkable(sc->x, sc->y);
        r.x = tileOk ? sc->x : def.enterX;
        r.y = tileOk ? sc->y : def.enterY;
        r.level = sc ? sc->role.level : session.level;
        if (sc) {
            r.vip = sc->vip;
            r.rebirth = sc->rebirth;
            r.guild = sc->guild;
            r.title = sc->title;
        }
        // Zero or less keeps the full default HP; 500 is cut to 200.
        if (sc && sc->hp > 0) r.hp = std::min(kPlayerHp, sc->hp);
    }
    Player& p = mPlayers[session.id];
    // Only a pointer is kept, so the session must stay alive until onLeave has erased this entry;
    // broadcasts write to it in between.
    p.session = &session;
    p.entity = roleGhostId(session);
    p.role = &r;
    // The game's enter already sent the town; a role elsewhere gets its own map.
    enterMap(p, r.map, r.x, r.y, out, r.map != 0);
    // Clearing the pointer makes the scenario's extra messages go out once, after the map's own; a
    // later enter does not repeat them.
    if (r.scenario) {
        for (const ByteArray& m : r.scenario->afterEnter) out.push_back(m);
        r.scenario = nullptr;
    }
    plat::log::debug("devserver world: " + session.role + " enters the game");
}

// leaveMap reads the entry, so it must run before the erase. The RoleState stays in mRoles for the
// next enter. Safe to call for a session that has no player.
void WorldFeature::onLeave(Session& session) {
    Player* p = playerOf(session);
    if (!p) return;
    leaveMap(*p);
    mPlayers.erase(session.id);
}

// Moves the role and sends the arriving client all it needs of the map, the map enter first
// because the rest describes that map. When the role comes from another place, the caller must
// already have called leaveMap: r.map is overwritten here.
void WorldFeature::enterMap(Player& p, int map, int x, int y, Answers& out, bool sendMapEnter) {
    RoleState& r = *p.role;
    r.map = map;
    r.x = x;
    r.y = y;
    MapState& m = mMaps[size_t(map)];
    if (sendMapEnter)
        out.push_back(wmsg::writeMapEnter(m.def.id, m.def.file, m.def.name, m.def.miniMapId));
    out.push_back(playerEnter(p, true));
    if (r.vip > 0) {  // the own VIP level is a model of the own entity
        ByteArray vip = reply(msg::cNotifySetModel);
        vip.writeUInt(p.entity);
        vip.writeInt(5);
        vip.writeInt(r.vip);
        out.push_back(vip);
    }
    for (const MapLink& l : m.def.links) {
        // The max keeps the index valid when a link names an unknown map: -1 becomes 0 and the
        // first map's name is shown. walkStep does not follow such a link.
        wmsg::MapConn c{m.def.id, l.destMap, mMaps[size_t(std::max(0, mapIndex(l.destMap)))].def.name,
                        l.fromX, l.fromY, l.toX, l.toY, 1};
        out.push_back(wmsg::write(c));
    }
    sendMapSideData(m, out);
    for (const NpcSpawn& n : m.def.npcs)
        out.push_back(wmsg::write(wmsg::GhostEnter{uint32_t(n.id), GHOST_NPC, n.name, n.x, n.y, 4,
                                                   avatarAttrs(100, 100, 1, kPlayerStepMs)}));
    for (const auto& resident : m.residents) out.insert(out.end(), resident.begin(), resident.end());
    // A corpse still lying there is shown too, and monsterEnter marks it dead; one already removed
    // is skipped until it respawns.
    for (const Monster& mon : m.monsters)
        if (mon.shown) out.push_back(monsterEnter(mon));
    for (const Drop& d : m.drops) out.push_back(wmsg::write(wmsg::GroundItem{d.id, d.type, d.name, d.x, d.y, d.owner}));
    // Introduces both sides: the arriving client gets the others in its answer, while each of them
    // gets the newcomer through its pushed queue, having made no request to answer.
    for (auto& [sid, other] : mPlayers) {
        if (&other == &p || other.role->map != map || playersApart()) continue;
        out.push_back(playerEnter(other, false));
        other.session->pushed.push_back(playerEnter(p, false));
    }
}

// What the client keeps of a map besides its entities. The options come after the links:
// the client resumes a cross-map walk on the options, and it needs this map's exits then.
void WorldFeature::sendMapSideData(const MapState& m, Answers& out) const {
    ByteArray graph = reply(msg::cNotifyMiniMapConn);
    // The total is needed before the first pair, so the links are counted in a separate pass. The
    // graph covers all maps, not just this one.
    size_t links = 0;
    for (const MapState& any : mMaps) links += any.def.links.size();
    graph.writeInt(int(links));
    for (const MapState& any : mMaps)
        for (const MapLink& l : any.def.links) {
            graph.writeString(any.def.id);
            graph.writeString(l.destMap);
        }
    out.push_back(graph);
    wmsg::MapOption option{m.def.id, {}};
    bool safe = !m.def.wanderFight;
    // pkprohibit, pkallow, autoalive, nointeract, lockaction, wanderdight, fightstate
    int flags[7] = {safe ? 1 : 0, safe ? 0 : 1, 1, 0, 0, m.def.wanderFight ? 1 : 0, 0};
    std::copy(std::begin(flags), std::end(flags), option.flags);
    out.push_back(wmsg::write(option));
    // Fields: string map id, short count, count x (string name, short x, short y, int respawn seconds).
    ByteArray gen = reply(msg::cNotifyMapMonGen);
    gen.writeString(m.def.id);
    // Collected first so that the count written ahead matches the entries; gatherable spawns are
    // left out.
    std::vector<const MonsterSpawn*> fighting;
    for (const MonsterSpawn& sp : m.def.monsters)
        if (sp.collectSeconds <= 0) fighting.push_back(&sp);
    gen.writeShort(int(fighting.size()));
    for (const MonsterSpawn* sp : fighting) {
        gen.writeString(sp->name);
        gen.writeShort(sp->x);
        gen.writeShort(sp->y);
        gen.writeInt(int(kRespawnMs / 1000));
    }
    out.push_back(gen);
}

// Used for arriving roles and for respawns. The level is fixed at 1, and the dead mark is added
// only for a corpse, so a living monster's message does not carry it.
ByteArray WorldFeature::monsterEnter(const Monster& mon) const {
    wmsg::GhostEnter e{mon.id, GHOST_MONSTER, mon.spawn->name, mon.x, mon.y, mon.dir,
                       avatarAttrs(mon.hp, mon.spawn->maxHp, 1, int(kMonsterStepMs))};
    if (mon.spawn->collectSeconds > 0) e.attrs.emplace_back(net_collecttime, plat::Value(mon.spawn->collectSeconds));
    if (!mon.alive) e.attrs.emplace_back(net_dead, plat::Value(1));
    return wmsg::write(e);
}

// Must run while the role still has its old map, since broadcastOwn sends to the players there.
// Clearing the target stops monsters from hunting an entity that has gone.
void WorldFeature::leaveMap(const Player& p) {
    broadcastOwn(p, wmsg::write(wmsg::GhostLeave{p.entity}));
    for (MapState& m : mMaps)
        for (Monster& mon : m.monsters)
            if (mon.target == p.entity) mon.target = 0;
}

// Queues the message for players on that map instead of answering a request. The exception is
// matched by address, so it must be the entry in mPlayers, not a copy of it.
void WorldFeature::broadcast(int map, const ByteArray& message, const Player* except) {
    for (auto& [sid, p] : mPlayers)
        if (&p != except && p.role->map == map) p.session->pushed.push_back(message);
}

void WorldFeature::broadcastOwn(const Player& p, const ByteArray& message) {
    if (!playersApart()) broadcast(p.role->map, message, &p);
}

// A step is taken when it starts on the server's tile of the role and ends on a walkable
// one; otherwise the answer puts the client back where the server has it.
Answers WorldFeature::walkStep(Session& s, ByteArray& in) {
    std::string why;
    auto step = wmsg::readWalkStep(in, &why);
    Player* p = playerOf(s);
    if (!step || !p) return {};
    RoleState& r = *p->role;
    MapState& m = mMaps[size_t(r.map)];
    int nx = step->fromX + kDirDx[step->dir], ny = step->fromY + kDirDy[step->dir];
    // If the server has the role on (10,10) and the client says it starts from (11,10), nothing
    // moves and the result carries code 1 with (10,10). An accepted step carries 0 and the new
    // tile.
    if (step->fromX != r.x || step->fromY != r.y || !m.def.grid.isWalkable(nx, ny))
        return {wmsg::write(wmsg::WalkStepResult{1, r.x, r.y, r.dir})};
    r.x = nx;
    r.y = ny;
    r.dir = step->dir;
    broadcastOwn(*p, wmsg::write(wmsg::GhostStep{p->entity, step->mode, step->fromX, step->fromY, nx, ny}));
    Answers out{wmsg::write(wmsg::WalkStepResult{0, nx, ny, r.dir})};
    // The step result is already in the answers, so the client hears of the finished step before
    // the map change.
    for (const MapLink& l : m.def.links) {
        int dest = mapIndex(l.destMap);
        if (l.fromX != nx || l.fromY != ny || dest < 0) continue;
        leaveMap(*p);
        enterMap(*p, dest, l.toX, l.toY, out, true);
        // The loop must stop here: the remaining links belong to the map just left, and one step
        // may use only one exit.
        break;
    }
    return out;
}

// A strike needs a living, fighting monster on the role's map within kSkillRange; otherwise it
// ends without an answer. The two unnamed coordinates play no part.
void WorldFeature::skillUsed(Session& session, int skillId, uint32_t targetId, int, int, Answers& out) {
    Player* p = playerOf(session);
    if (!p) return;
    MapState& m = mMaps[size_t(p->role->map)];
    auto mon = std::find_if(m.monsters.begin(), m.monsters.end(), [&](const Monster& x) { return x.id == targetId; });
    if (mon == m.monsters.end() || !mon->alive || mon->spawn->collectSeconds > 0) return;
    if (chebyshev(p->role->x, p->role->y, mon->x, mon->y) > kSkillRange) return;
    int dir = dirToward(p->role->x, p->role->y, mon->x, mon->y);
    // A negative direction leaves the facing as it was.
    if (dir >= 0) p->role->dir = dir;
    wmsg::GhostAction a{p->entity, skillId > 0 ? 2 : 1, skillId, p->role->dir, mon->id};
    // The attacker gets the action as an answer and the others by broadcast. The injury that
    // follows goes to all on the map, the attacker included, through the pushed queues.
    out.push_back(wmsg::write(a));
    broadcastOwn(*p, wmsg::write(a));
    hitMonster(*p, m, *mon, kSkillDamage);
}

// HP stops at 0 while the injury reports the full blow: a monster at 20 HP hit for 25 ends at 0
// and shows -25. Being hit also makes the attacker its target, whoever it hunted before.
void WorldFeature::hitMonster(Player& p, MapState& m, Monster& mon, int damage) {
    mon.hp = std::max(0, mon.hp - damage);
    mon.target = p.entity;
    // The map number is the element's position in mMaps, so m must be a reference into that
    // vector; a copy would make this subtraction meaningless.
    int map = int(&m - mMaps.data());
    broadcast(map, wmsg::write(wmsg::Injury{mon.id, mon.hp, 0, -damage, 0, p.entity, 0, 0}));
    broadcast(map, hpChange(mon.id, mon.hp, mon.spawn->maxHp));
    if (mon.hp == 0) killMonster(p, m, mon);
}

// Level 1 with 80 experience gaining 30 reaches 110, which becomes level 2 with 10 left. Gaining
// 250 from 0 adds two levels and leaves 50, with a single level message.
Answers WorldFeature::gainExperience(int& level, int& exp, int gain) {
    Answers out;
    exp = std::max(0, exp) + std::max(0, gain);
    if (exp >= kExpPerLevel) {
        level += exp / kExpPerLevel;
        exp %= kExpPerLevel;
        out.push_back(levelChange(level));
    }
    out.push_back(expChange(exp, gain));
    return out;
}

void WorldFeature::killMonster(Player& killer, MapState& m, Monster& mon) {
    plat::log::debug("devserver world: " + killer.session->role + " kills " + mon.spawn->name);
    int map = int(&m - mMaps.data());
    // These three fields start the respawn clock and end the hunt; tick does the rest. The list
    // keeps the entry, so its id and spawn index stay the same.
    mon.alive = false;
    mon.target = 0;
    mon.diedAt = mNow;
    broadcast(map, wmsg::write(wmsg::GhostDie{mon.id, killer.entity}));
    // The drop is the killer's: others' clients leave it alone.
    if (mon.spawn->itemType > 0) addDrop(m, mon.spawn->itemType, mon.spawn->itemName, mon.x, mon.y, killer.entity);
    RoleState& r = *killer.role;
    const int before = r.level;
    for (ByteArray& b : gainExperience(r.level, r.exp, kExpPerKill)) killer.session->pushed.push_back(std::move(b));
    // The level message goes to the killer alone. The attribute update also tells the other
    // players on the map, whose copy of the avatar would otherwise keep the old level.
    if (r.level != before) {
        wmsg::GhostAttr level{killer.entity, {}};
        level.attrs.emplace_back(net_level, plat::Value(r.level));
        killer.session->pushed.push_back(wmsg::write(level));
        broadcastOwn(killer, wmsg::write(level));
    }
}

void WorldFeature::addDrop(MapState& m, int type, const std::string& name, int x, int y, uint32_t owner) {
    int map = int(&m - mMaps.data());
    // Drops are appended and erasing keeps their order, so the front is the oldest. At 32 drops it
    // is announced as gone before the new one is added.
    if (m.drops.size() >= kMaxDropsPerMap) {  // the oldest goes first
        broadcast(map, wmsg::write(wmsg::GhostLeave{m.drops.front().id}));
        m.drops.erase(m.drops.begin());
    }
    // The counter starts at 1, so the first id is 500001. The lifetime runs from the last tick's
    // time.
    Drop d{kDropIds + (mNextDrop++ % kDropIdSpan), type, x, y, name, mNow + kDropLifeMs, owner};
    m.drops.push_back(d);
    broadcast(map, wmsg::write(wmsg::GroundItem{d.id, d.type, d.name, d.x, d.y, d.owner}));
}

// Returns the item's type, or nothing when the drop is unknown, on another map or more than one
// tile away. Storing the item is left to the caller.
std::optional<int> WorldFeature::pickUp(Session& session, uint32_t itemId, Answers&) {
    Player* p = playerOf(session);
    if (!p) return std::nullopt;
    MapState& m = mMaps[size_t(p->role->map)];
    auto d = std::find_if(m.drops.begin(), m.drops.end(), [&](const Drop& x) { return x.id == itemId; });
    if (d == m.drops.end() || chebyshev(p->role->x, p->role->y, d->x, d->y) > 1) return std::nullopt;
    // Copied out because the erase below invalidates the iterator; the broadcast also reads the id
    // before that.
    int type = d->type;
    broadcast(p->role->map, wmsg::write(wmsg::GhostLeave{d->id}));
    m.drops.erase(d);
    return type;
}

// Healing stops at kPlayerHp: 190 plus 50 gives 200. An amount of zero or less sends nothing,
// while a role already at full HP still gets the message.
void WorldFeature::heal(Session& session, int hp, Answers& out) {
    Player* p = playerOf(session);
    if (!p || hp <= 0) return;
    RoleState& r = *p->role;
    r.hp = std::min(kPlayerHp, r.hp + hp);
    out.push_back(hpChange(p->entity, r.hp, kPlayerHp));
    broadcastOwn(*p, hpChange(p->entity, r.hp, kPlayerHp));
}

void WorldFeature::returnToTown(Session& session, Answers& out) {
    Player* p = playerOf(session);
    if (!p) return;
    // front() needs at least one map; a player exists only when the world has maps, and the check
    // above has established that there is one.
    const MapDef& town = mMaps.front().def;
    leaveMap(*p);
    enterMap(*p, 0, town.enterX, town.enterY, out, true);
}

// A teleport is a fresh map enter, on the same map too: the client drops its walk and
// everything it knew of the map, as after a return scroll.
bool WorldFeature::teleport(Session& session, const std::string& mapId, std::optional<std::pair<int, int>> tile,
                            Answers& out) {
    Player* p = playerOf(session);
    const int mi = mapIndex(mapId);
    if (!p || mi < 0) return false;
    const MapDef& def = mMaps[size_t(mi)].def;
    if (!tile) tile = randomArrival(def);
    // All checks come before leaveMap, so a refused teleport leaves the role on its tile and sends
    // nothing to anyone.
    if (!tile || !def.grid.isWalkable(tile->first, tile->second)) return false;
    leaveMap(*p);
    enterMap(*p, mi, tile->first, tile->second, out, true);
    return true;
}

// A walkable tile that is no exit, drawn from the world's seeded source; a few hundred
// draws find one on any usable map, and a map without one gives nothing.
std::optional<std::pair<int, int>> WorldFeature::randomArrival(const MapDef& def) {
    constexpr int kDraws = 512;
    const int w = def.grid.width(), h = def.grid.height();
    if (w <= 0 || h <= 0) return std::nullopt;
    for (int i = 0; i < kDraws; ++i) {
        // Two draws per try, x before y. The generator is shared with wandering monsters, so the
        // tile also depends on the draws made earlier.
        const int x = int(mRandom() % unsigned(w)), y = int(mRandom() % unsigned(h));
        const bool exit = std::any_of(def.links.begin(), def.links.end(),
                                      [&](const MapLink& l) { return l.fromX == x && l.fromY == y; });
        if (def.grid.isWalkable(x, y) && !exit) return std::pair{x, y};
    }
    return std::nullopt;
}

// An unwalkable target is replaced by the map's entry instead of being refused. teleport still
// checks that entry, so false is possible on a known map as well.
bool WorldFeature::flyTo(Session& session, const std::string& map, int x, int y, Answers& out) {
    const int dest = mapIndex(map);
    if (dest < 0) return false;
    const MapDef& def = mMaps[size_t(dest)].def;
    const bool standable = def.grid.isWalkable(x, y);
    return teleport(session, map, std::pair{standable ? x : def.enterX, standable ? y : def.enterY}, out);
}

std::optional<GameWorld::RoleVitals> WorldFeature::vitalsOf(const Session& session) const {
    auto it = mPlayers.find(session.id);
    if (it == mPlayers.end() || !it->second.role) return std::nullopt;
    return RoleVitals{it->second.role->level, it->second.role->hp, kPlayerHp};
}

// Serves experience that comes from a request: the messages go into the caller's answers, not the
// pushed queue as for a kill. Returns the level after the gain, or nothing for a session not in
// play.
std::optional<int> WorldFeature::gainExperience(Session& session, int gain, Answers& out) {
    auto it = mPlayers.find(session.id);
    if (it == mPlayers.end() || !it->second.role) return std::nullopt;
    RoleState& r = *it->second.role;
    for (ByteArray& b : gainExperience(r.level, r.exp, gain)) out.push_back(std::move(b));
    return r.level;
}

// Gives the monster's current tile, which may differ from its spawn point, and includes dead ones
// with alive false.
std::optional<GameWorld::MonsterSpot> WorldFeature::monsterOf(const std::string& map, size_t spawnIndex) const {
    const int i = mapIndex(map);
    if (i < 0 || spawnIndex >= mMaps[size_t(i)].monsters.size()) return std::nullopt;
    const Monster& mon = mMaps[size_t(i)].monsters[spawnIndex];
    return MonsterSpot{mon.id, mon.spawn->name, mon.x, mon.y, mon.alive};
}

// Makes both the first monster and each respawn. The id and spawn must be set beforehand; they are
// left alone here, as are the timers.
void WorldFeature::spawnMonster(MapState& m, Monster& mon) {
    const MonsterSpawn& s = *mon.spawn;
    // The spawn point, or the nearest walkable tile around it.
    mon.x = s.x;
    mon.y = s.y;
    // Tries tiles 1 to 8 steps out along each direction, nearest first; both loop conditions end
    // the search once a walkable tile is taken. If none is found the monster stays on its spawn
    // point.
    for (int r = 0; r < 8 && !m.def.grid.isWalkable(mon.x, mon.y); ++r)
        for (int d = 0; d < kDirCount && !m.def.grid.isWalkable(mon.x, mon.y); ++d)
            if (m.def.grid.isWalkable(s.x + kDirDx[d] * (r + 1), s.y + kDirDy[d] * (r + 1)))
                mon.x = s.x + kDirDx[d] * (r + 1), mon.y = s.y + kDirDy[d] * (r + 1);
    mon.hp = s.maxHp;
    mon.alive = mon.shown = true;
    mon.target = 0;
    mon.dir = 4;
}

// Only other living monsters block a tile; corpses, players and NPCs do not.
bool WorldFeature::occupied(const MapState& m, int x, int y, const Monster* self) const {
    for (const Monster& o : m.monsters)
        if (&o != self && o.alive && o.x == x && o.y == y) return true;
    return false;
}

void WorldFeature::stepMonster(MapState& m, Monster& mon, int tx, int ty) {
    int want = dirToward(mon.x, mon.y, tx, ty);
    if (want < 0) return;
    // Straight on, else one turn either way: enough to slip round a rock.
    for (int turn : {0, 1, -1, 2, -2}) {
        // Adding kDirCount keeps the remainder from going negative: direction 0 with turn -1
        // becomes the last direction, not -1.
        int d = (want + turn + kDirCount) % kDirCount;
        int nx = mon.x + kDirDx[d], ny = mon.y + kDirDy[d];
        // Safe zones are closed to monsters here, for chasing and wandering alike. If all five
        // directions fail, the monster stays where it is.
        if (!m.def.grid.isWalkable(nx, ny) || m.def.grid.isSafeZone(nx, ny) || occupied(m, nx, ny, &mon)) continue;
        int map = int(&m - mMaps.data());
        // Sent before the position changes, because the message needs both the old and the new
        // tile.
        broadcast(map, wmsg::write(wmsg::GhostStep{mon.id, 1, mon.x, mon.y, nx, ny}));
        mon.x = nx;
        mon.y = ny;
        mon.dir = d;
        return;
    }
}

void WorldFeature::thinkMonster(MapState& m, Monster& mon, double now) {
    int map = int(&m - mMaps.data());
    Player* target = mon.target ? playerByEntity(mon.target) : nullptr;
    // A hunted role that left the map, went home to safety or ran too far is let go.
    if (target && (target->role->map != map || m.def.grid.isSafeZone(target->role->x, target->role->y) ||
                   chebyshev(mon.x, mon.y, mon.spawn->x, mon.spawn->y) > kLeashRange))
        target = nullptr, mon.target = 0;
    if (!target) {
        // Takes the first role in range by session id, not the nearest one.
        for (auto& [sid, p] : mPlayers) {
            const RoleState& r = *p.role;
            if (r.map == map && !m.def.grid.isSafeZone(r.x, r.y) && chebyshev(mon.x, mon.y, r.x, r.y) <= kAggroRange) {
                target = &p;
                mon.target = p.entity;
                break;
            }
        }
    }
    if (target) {
        RoleState& r = *target->role;
        if (chebyshev(mon.x, mon.y, r.x, r.y) <= 1) {
            // Returning here keeps the monster beside the role until its next blow, at least 1500
            // ms after the last.
            if (now < mon.nextAttack) return;
            mon.nextAttack = now + kMonsterAttackMs;
            int dir = dirToward(mon.x, mon.y, r.x, r.y);
            if (dir >= 0) mon.dir = dir;
            broadcast(map, wmsg::write(wmsg::GhostAction{mon.id, 1, 0, mon.dir, target->entity}));
            // The role never dies here: its HP stops at 1, so a test can always fight on.
            r.hp = std::max(1, r.hp - kMonsterDamage);
            for (const ByteArray& hurt : {wmsg::write(wmsg::Injury{target->entity, r.hp, 0, -kMonsterDamage, 0, mon.id, 0, 0}),
                                          hpChange(target->entity, r.hp, kPlayerHp)}) {
                target->session->pushed.push_back(hurt);
                broadcastOwn(*target, hurt);
            }
        } else if (now >= mon.nextStep) {
            // Steps happen only during a think. After a step at 0 the next is allowed from 800,
            // but thinks come 500 ms apart at the soonest, so it falls at 1000 or later.
            mon.nextStep = now + kMonsterStepMs;
            stepMonster(m, mon, r.x, r.y);
        }
        return;
    }
    // Wandering: now and then a step to a random tile near home.
    if (now < mon.nextStep || mRandom() % 4 != 0) return;
    mon.nextStep = now + kMonsterStepMs;
    // The range is 3, so the draw is 0 to 6 and the offset -3 to 3. The result is a goal, not a
    // jump: stepMonster moves one tile toward it.
    int tx = mon.spawn->x + int(mRandom() % (2 * kWanderRange + 1)) - kWanderRange;
    int ty = mon.spawn->y + int(mRandom() % (2 * kWanderRange + 1)) - kWanderRange;
    stepMonster(m, mon, tx, ty);
}

void WorldFeature::tick(double nowMs) {
    // Set first because deaths, drops and gathering take their time from mNow, also in requests
    // handled between two ticks.
    mNow = nowMs;
    for (size_t mi = 0; mi < mMaps.size(); ++mi) {
        MapState& m = mMaps[mi];
        for (Monster& mon : m.monsters) {
            if (!mon.alive) {
                // A monster that died at 10000 disappears at 13000 and returns at 25000. If one
                // late tick passes both times, the removal still goes out before the new enter,
                // which uses the same id.
                if (mon.shown && nowMs >= mon.diedAt + kCorpseMs) {
                    mon.shown = false;
                    broadcast(int(mi), wmsg::write(wmsg::GhostLeave{mon.id}));
                }
                if (nowMs >= mon.diedAt + kRespawnMs) {
                    spawnMonster(m, mon);
                    broadcast(int(mi), monsterEnter(mon));
                }
                continue;
            }
            if (mon.spawn->collectSeconds > 0) continue;  // ore stands still
            if (nowMs < mon.nextThink) continue;
            mon.nextThink = nowMs + kMonsterThinkMs;
            thinkMonster(m, mon, nowMs);
        }
        // The predicate also sends the message; erase_if calls it once per element, so an expired
        // drop is announced once.
        std::erase_if(m.drops, [&](const Drop& d) {
            if (nowMs < d.until) return false;
            broadcast(int(mi), wmsg::write(wmsg::GhostLeave{d.id}));
            return true;
        });
    }
}

// Also answers for a role that has left the game, since its state is kept. Nothing is returned for
// one that has not been placed or has been forgotten.
std::optional<WorldFeature::Place> WorldFeature::placeOf(const std::string& role) const {
    auto it = mRoles.find(role);
    if (it == mRoles.end() || !it->second.placed) return std::nullopt;
    return Place{mMaps[size_t(it->second.map)].def.id, it->second.x, it->second.y};
}

std::optional<GameWorld::RolePlace> WorldFeature::whereIs(const std::string& role) const {
    auto p = placeOf(role);
    if (!p) return std::nullopt;
    return RolePlace{p->map, p->x, p->y};
}

// An unknown map gives 0, the same as a map whose fighters are all dead.
int WorldFeature::livingMonsters(const std::string& map) const {
    int i = mapIndex(map);
    if (i < 0) return 0;
    return int(std::count_if(mMaps[size_t(i)].monsters.begin(), mMaps[size_t(i)].monsters.end(),
                             [](const Monster& m) { return m.alive && m.spawn->collectSeconds <= 0; }));
}

size_t WorldFeature::dropCount(const std::string& map) const {
    int i = mapIndex(map);
    return i < 0 ? 0 : mMaps[size_t(i)].drops.size();
}

}  // namespace devserver
