// The local test server's world on its own clock: what a role sees on entering, steps
// checked against the grid, a fight to the drop and the experience, the link tiles,
// two clients seeing each other, the scenario files, and what hang-up needs of it (map
// side data, search, collecting, owned drops into the bag, potions, the return scroll,
// the elder's walk order).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/character_feature.h"
#include "tools/devserver/hud_menu_feature.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"

namespace {

using devserver::Answers;
using devserver::Scenario;
using devserver::Session;
using devserver::World;
using devserver::WorldFeature;
using plat::ByteArray;
namespace msg = plat::msg;
namespace wmsg = plat::wmsg;
using namespace plat::world;

// One connection: logs in, creates a role and enters; keeps everything it was sent.
struct Player {
    // Runs the login in the order a client has to keep: authenticate, create the role, enter with
    // its name and seed. When the constructor returns, the role stands in the world and got holds
    // the answers to all three requests.
    Player(World& w, int sessionId, const std::string& account, const std::string& role) : world(w) {
        session.id = sessionId;
        ByteArray auth = req(msg::cReqAuthenticate);
        auth.writeInt(101);
        auth.writeString("ticket-" + account);
        send(std::move(auth));
        ByteArray create = req(msg::cReqCreateCharacter);
        create.writeString(role);
        create.writeInt(100);
        create.writeInt(200);
        auto created = send(std::move(create));
        std::string seed;
        if (!created.empty()) {
            created[0].readUShort();
            created[0].readInt();
            seed = created[0].readString();
        }
        // The world's own list has the last word on the seed. hunter() registers its role before
        // connecting, so the create answer cannot be relied on to carry that role's seed.
        if (const auto* roles = world.roles(account))
            for (const auto& r : *roles)
                if (r.name == role) seed = r.seed;
        ByteArray enter = req(msg::cReqEnterGame);
        enter.writeString(role);
        enter.writeString(seed);
        send(std::move(enter));
    }
    // Starts a message with its id; the caller appends the fields in wire order, and send()
    // rewinds it before the world reads it.
    static ByteArray req(uint16_t id) {
        ByteArray b;
        b.writeShort(id);
        return b;
    }
    // Hands one request to the world and returns its direct answers, which are also stored in got.
    // A test can so look at the answers to this request alone, or at the whole history through
    // of(). What the world pushes is not in the returned list.
    std::vector<ByteArray> send(ByteArray b) {
        b.rewind();
        auto out = world.handle(session, b);
        for (auto& a : out) got.push_back(a);
        return out;
    }
    // Collects what the world pushed since the last call.
    void collect() {
        // Pushes join got here, behind the answers already stored. The order that kinds() reports
        // is therefore reliable among answers and among pushes, but a push made before an answer
        // can still be listed after it.
        for (auto& p : session.pushed) got.push_back(p);
        // Without this the next call would store the same pushes again and the exact counts in the
        // tests would be wrong.
        session.pushed.clear();
    }
    // The messages of one kind received so far, positioned after their id.
    std::vector<ByteArray> of(uint16_t id) {
        collect();
        std::vector<ByteArray> out;
        // Works on a copy of each message, because reading moves its position. The stored ones
        // stay complete, so the same kind can be asked for repeatedly, and the counts keep growing
        // until a test clears got.
        for (ByteArray a : got) {
            a.rewind();
            if (a.readUShort() == id) out.push_back(a);
        }
        return out;
    }
    // Other players on connections: the town's resident bots left out.
    std::vector<wmsg::GhostEnter> otherRoles() {
        std::vector<wmsg::GhostEnter> out;
        for (auto& e : entered(GHOST_PLAYER))
            if (!devserver::findBot(e.name)) out.push_back(e);
        return out;
    }
    // Lists who has entered since the start or the last clear of got, not who is present now: an
    // entity that has left or died is still in the list, and one that entered twice is there
    // twice.
    std::vector<wmsg::GhostEnter> entered(int kind) {
        std::vector<wmsg::GhostEnter> out;
        for (ByteArray& b : of(msg::cNotifyGhostEnter))
            if (auto e = wmsg::readGhostEnter(b); e && e->kind == kind) out.push_back(*e);
        return out;
    }
    // Monsters that fight: collectable objects (a collect time) come as monsters too.
    std::vector<wmsg::GhostEnter> fighters() {
        std::vector<wmsg::GhostEnter> out;
        for (auto& e : entered(GHOST_MONSTER)) {
            bool collectable = false;
            // The presence of the attribute decides, not its value. The ore is left out this way
            // although it enters as a monster.
            for (const auto& [index, value] : e.attrs) collectable = collectable || index == plat::world::net_collecttime;
            if (!collectable) out.push_back(e);
        }
        return out;
    }
    // The kinds received so far, in order.
    std::vector<uint16_t> kinds() {
        collect();
        std::vector<uint16_t> out;
        for (ByteArray a : got) {
            a.rewind();
            out.push_back(uint16_t(a.readUShort()));
        }
        return out;
    }
    // The from tile is the one the client believes it stands on. The server compares it with its
    // own, so a test that passes a stale tile gets a refusal.
    void step(int dir, int fromX, int fromY) { send(wmsg::write(wmsg::WalkStep{1, dir, fromX, fromY})); }
    // Strikes one target; the other fields are the same for each blow. Whether the blow lands
    // depends on the cooldown kept by the skills' clock, so callers that want several hits move
    // that clock in between.
    void skill(uint32_t target) {
        ByteArray b = req(msg::cReqUseSkill);
        for (int v : {100, 0, 0}) b.writeInt(v);
        b.writeUInt(target);
        b.writeInt(1);
        b.writeInt(0);
        send(std::move(b));
    }

    World& world;
    // tick() is given no session, yet its pushes arrive in this one, so the world keeps hold of it
    // after a request. It has to stay in place for as long as the world is ticked, which is why
    // hunter() hands out its Player by pointer.
    Session session;
    // Tests clear this before a request when they want to count that request's messages alone.
    std::vector<ByteArray> got;
};

class WorldFeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the World is built, since the feature takes its maps from there and
        // ready() is checked right after. The setting is shared by the whole process, so
        // TearDown() puts the default back.
        WorldFeature::resourceRoot() = std::string(SOURCE_ROOT) + "/res";
        world = std::make_unique<World>();
        // The cast is not checked at run time; it relies on the name "world" belonging to the
        // WorldFeature.
        feature = static_cast<WorldFeature*>(world->feature("world"));
        ASSERT_TRUE(feature && feature->ready());
    }
    void TearDown() override { WorldFeature::resourceRoot() = "res"; }
    // Moves the simulated clock in steps of 25 ms without waiting, so 100 ms are four ticks. The
    // time carries on from one call to the next, and from the jumps that the fighting tests make.
    void tickFor(double ms) {
        for (double end = now + ms; now < end; now += 25) world->tick(now);
    }
    // A role put straight into the field next to its first monsters.
    std::unique_ptr<Player> hunter(const std::string& role, int sessionId = 1, int x = 8, int y = 8, int hp = 0) {
        // The order matters: the scenario and the role must be known before the Player connects,
        // because entering the game is the moment the scenario places the role. The account gets
        // its name from the role, so two hunters with different names never share an account.
        Scenario s;
        s.role.name = role;
        s.map = "v002";
        s.x = x;
        s.y = y;
        s.hp = hp;
        EXPECT_TRUE(feature->addScenario(s));
        EXPECT_EQ(world->addRole("acc_" + role, s.role), 100);
        return std::make_unique<Player>(*world, sessionId, "acc_" + role, role);
    }

    std::unique_ptr<World> world;
    // Borrowed from the world, which owns it.
    WorldFeature* feature = nullptr;
    // Shared by the world's ticks and the skills' ticks. It only moves forward.
    double now = 0;
};

TEST_F(WorldFeatureTest, ATownEnterShowsTheOwnRoleTheNpcAndTheLinkButNoMonsters) {
    Player p(*world, 1, "alice", "阿丽");
    auto own = p.entered(GHOST_THIS);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].name, "阿丽");
    std::vector<std::string> npcs;
    // The names are compared in the order in which the NPCs entered, so a new town NPC or another
    // order needs a change here.
    for (const auto& n : p.entered(GHOST_NPC)) npcs.push_back(n.name);
    EXPECT_EQ(npcs, (std::vector<std::string>{"老村长", "说书人", "榜单使者", "指引官", "皇城守卫"}))
        << "the elder and the dialog NPCs";
    EXPECT_TRUE(p.fighters().empty());
    auto conn = p.of(msg::cNotifyMapConn);
    ASSERT_EQ(conn.size(), 1u);
    EXPECT_EQ(wmsg::readMapConn(conn[0])->destMapId, "v002");
}

// The character's level and HP are the world's, and every connection's HP message names
// its own avatar, after that avatar entered (a client drops it for an unknown entity).
TEST_F(WorldFeatureTest, EachRolesLevelAndHpMessagesAreItsOwn) {
    Player first(*world, 1, "alice", "阿丽");
    auto second = hunter("猎手", 7, 8, 8, 120);
    // The two roles have different HP, kPlayerHp and 120, and stand on different maps. A message
    // sent to the wrong connection or with the other's id would therefore be noticed.
    for (Player* p : {&first, second.get()}) {
        auto own = p->entered(GHOST_THIS);
        ASSERT_EQ(own.size(), 1u);
        auto levels = p->of(msg::cNotifyLevelChange);
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].readInt(), 1) << own[0].name;
        auto hpmp = p->of(msg::cNotifyHPMPChange);
        ASSERT_FALSE(hpmp.empty());
        EXPECT_EQ(hpmp[0].readUInt(), own[0].id) << own[0].name;
        EXPECT_EQ(hpmp[0].readInt(), p == &first ? WorldFeature::kPlayerHp : 120);
        auto kinds = p->kinds();
        // Gives the position of the first message of a kind. A missing kind gives the list's
        // length, so a missing enter message fails the comparison below.
        auto at = [&](uint16_t id) { return std::find(kinds.begin(), kinds.end(), id) - kinds.begin(); };
        EXPECT_LT(at(msg::cNotifyGhostEnter), at(msg::cNotifyHPMPChange)) << own[0].name;
    }
}

TEST_F(WorldFeatureTest, StepsAreCheckedAgainstTheGridAndTheServersTile) {
    Player p(*world, 1, "alice", "阿丽");  // town, (30, 30)
    // The cases run in order and each starts where the one before ended. The first moves the role
    // to (30, 31); the second claims (10, 10), is refused and is told the server's tile, still
    // (30, 31); the third goes on from there to (31, 31).
    struct Case {
        const char* what;
        int dir, fromX, fromY;
        int result, x, y;
    } cases[] = {
        {"an open tile", DIR_DOWN, 30, 30, 0, 30, 31},
        {"from a tile the server does not have", DIR_DOWN, 10, 10, 1, 30, 31},
        {"on again", DIR_RIGHT, 30, 31, 0, 31, 31},
    };
    for (const auto& c : cases) {
        p.got.clear();
        p.step(c.dir, c.fromX, c.fromY);
        auto res = p.of(msg::cResWalkStep);
        ASSERT_EQ(res.size(), 1u) << c.what;
        auto r = wmsg::readWalkStepResult(res[0]);
        EXPECT_EQ(r->result, c.result) << c.what;
        EXPECT_EQ(std::make_pair(r->x, r->y), std::make_pair(c.x, c.y)) << c.what;
    }
    // Into the town wall: walk to the edge, the last step is refused.
    int y = 31;
    // Starts at (31, 31). The steps up to row 58 are accepted, and the last one, from 58 to 59,
    // meets the wall. The place stays at 58 and the last answer is a refusal.
    for (; y <= 58; ++y) p.step(DIR_DOWN, 31, y);
    auto place = feature->placeOf("阿丽");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->y, 58);
    auto last = wmsg::readWalkStepResult(p.of(msg::cResWalkStep).back());
    EXPECT_EQ(last->result, 1);
}

TEST_F(WorldFeatureTest, TheLinkTileChangesTheMapBothWays) {
    Player p(*world, 1, "alice", "阿丽");
    // The last step starts at row 56 and lands on (30, 57), the town's link tile. The step itself
    // changes the map; no further request is needed.
    for (int y = 30; y < 57; ++y) p.step(DIR_DOWN, 30, y);
    auto place = feature->placeOf("阿丽");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->map, "v002");
    EXPECT_EQ(p.of(msg::cNotifyMapEnter).size(), 2u);  // the game's enter (town), then the field
    EXPECT_EQ(p.fighters().size(), 8u);
    // Back from the arrival tile (5, 5) over (4, 4) to the field's link (3, 3).
    p.step(DIR_UP_LEFT, 5, 5);
    p.step(DIR_UP_LEFT, 4, 4);
    EXPECT_EQ(feature->placeOf("阿丽")->map, "v001");
}

TEST_F(WorldFeatureTest, HitsKillAMonsterWhichDropsGivesExperienceAndComesBack) {
    auto p = hunter("猎手");
    auto monsters = p->fighters();
    ASSERT_FALSE(monsters.empty());
    uint32_t target = monsters[0].id;
    // One blow a second on the skills' clock (they keep their cooldowns), while the
    // world stands still so the monster stays in reach.
    devserver::Feature* skills = world->feature("skills");
    // Ten blows are the upper limit and the loop ends with the first death. If the monster
    // survives them all, the check on died below fails instead of the test running on.
    for (int i = 0; i < 10 && p->of(msg::cNotifyGhostDie).empty(); ++i) {
        if (skills) skills->tick(now += 1000);
        p->skill(target);
    }
    auto died = p->of(msg::cNotifyGhostDie);
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(wmsg::readGhostDie(died[0])->id, target);
    // The field starts with eight fighters, so one is missing until it respawns.
    EXPECT_EQ(feature->livingMonsters("v002"), 7);
    ASSERT_EQ(p->of(msg::cNotifyExpChange).size(), 2u);  // the enter's, then the kill's
    auto drops = p->of(msg::cNotifyGroundItem);
    ASSERT_EQ(drops.size(), 1u);
    auto drop = wmsg::readGroundItem(drops[0]);
    // Hitting the dead does nothing more.
    p->skill(target);
    EXPECT_EQ(p->of(msg::cNotifyGhostDie).size(), 1u);
    // Too far to pick up from (8, 8) unless it fell next to the role.
    ByteArray pick = Player::req(msg::cReqPickUp);
    pick.writeInt(int(drop->id));
    pick.writeInt(0);
    pick.writeInt(0);
    // Within reach means at most one tile away, diagonals included. Where the drop falls is not
    // fixed, so the test works out the expected outcome from the drop's own tile: gone if it was
    // near, still lying there if not.
    bool near = std::max(std::abs(drop->x - 8), std::abs(drop->y - 8)) <= 1;
    p->send(std::move(pick));
    EXPECT_EQ(feature->dropCount("v002"), near ? 0u : 1u);
    // The extra second leaves room for the tick that brings the monster back.
    tickFor(WorldFeature::kRespawnMs + 1000);
    EXPECT_EQ(feature->livingMonsters("v002"), 8);
}

TEST_F(WorldFeatureTest, MonstersChaseAndHitARoleOutsideTheSafeZone) {
    auto p = hunter("猎手");
    tickFor(8000);
    EXPECT_FALSE(p->of(msg::cNotifyGhostStep).empty());
    auto injuries = p->of(msg::cNotifyInjury);
    ASSERT_FALSE(injuries.empty());
    auto hurt = wmsg::readInjury(injuries.back());
    EXPECT_EQ(hurt->id, p->entered(GHOST_THIS)[0].id);
    EXPECT_GE(hurt->hp, 1);  // the role never dies here
}

TEST_F(WorldFeatureTest, TwoClientsSeeEachOtherEnterStepAndLeave) {
    Player a(*world, 1, "alice", "阿丽");
    Player b(*world, 2, "bob", "阿博");
    // The first client has sent nothing since the second one came, so its view of the newcomer,
    // and later of the step and the leaving, must have been pushed to it.
    ASSERT_EQ(a.otherRoles().size(), 1u);
    ASSERT_EQ(b.otherRoles().size(), 1u);
    b.step(DIR_DOWN, 30, 30);
    auto steps = a.of(msg::cNotifyGhostStep);
    ASSERT_EQ(steps.size(), 1u);
    auto s = wmsg::readGhostStep(steps[0]);
    // The step names the entity by the id it entered with; a client has nothing else to match the
    // two by.
    EXPECT_EQ(s->id, a.otherRoles()[0].id);
    EXPECT_EQ(std::make_pair(s->toX, s->toY), std::make_pair(30, 31));
    world->leave(b.session);
    EXPECT_EQ(a.of(msg::cNotifyGhostLeave).size(), 1u);
}

TEST_F(WorldFeatureTest, PlayersApartSeeNoOtherRoleNorWhatItDoes) {
    // The switch is shared by the whole process. It is set before either role enters and put back
    // before the checks, so a failing check cannot leave it on for other tests.
    devserver::WorldFeature::playersApart() = true;
    Player a(*world, 1, "alice", "阿丽");
    Player b(*world, 2, "bob", "阿博");
    // The step and the leaving are there to cause messages:
    // TwoClientsSeeEachOtherEnterStepAndLeave shows that both reach the other client when the
    // switch is off.
    b.step(DIR_DOWN, 30, 30);
    world->leave(b.session);
    devserver::WorldFeature::playersApart() = false;
    EXPECT_TRUE(a.otherRoles().empty());
    EXPECT_TRUE(b.otherRoles().empty());
    EXPECT_TRUE(a.of(msg::cNotifyGhostStep).empty());
    EXPECT_TRUE(a.of(msg::cNotifyGhostLeave).empty());
}

TEST(DevserverScenario, FilesAreReadOrRefusedWithAReason) {
    // The first case is also used on its own below, so it must stay the complete one. The refused
    // cases cover a missing role, a message kind that does not go to the client, an unknown field
    // type, a number no int can hold (5e26), a wrong type for the items and text that is no JSON.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {R"({"role": {"name": "甲", "level": 7}, "map": "v002", "x": 8, "y": 9,
             "after_enter": [{"kind": "cNotifyLevelChange", "fields": [{"int": 7}]}]})", true},
        {R"({"role": {"name": "甲"}})", true},
        {R"({"map": "v002"})", false},                                                   // no role
        {R"({"role": {"name": "甲"}, "after_enter": [{"kind": "cReqWalkStep"}]})", false},  // not to the client
        {R"({"role": {"name": "甲"}, "after_enter": [{"kind": "cNotifyLevelChange", "fields": [{"long": 1}]}]})", false},
        {R"({"role": {"name": "甲"}, "after_enter": [{"kind": "cNotifyLevelChange", "fields": [{"int": 5e26}]}]})", false},
        {R"({"role": {"name": "甲"}, "items": 3})", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        std::string why;
        auto s = devserver::parseScenario(c.text, &why);
        EXPECT_EQ(s.has_value(), c.ok) << c.text << " " << why;
        // A refusal without a reason counts as a failure too, since whoever writes a scenario file
        // has nothing else to go by.
        if (!c.ok) { EXPECT_FALSE(why.empty()) << c.text; }
    }
    auto s = devserver::parseScenario(cases[0].text);
    ASSERT_TRUE(s && s->size() == 1);
    EXPECT_EQ(s->front().role.level, 7);
    ASSERT_EQ(s->front().afterEnter.size(), 1u);
    // The parsed message is ready to be read from its id on, so no rewind is needed here.
    ByteArray m = s->front().afterEnter[0];
    EXPECT_EQ(m.readUShort(), msg::cNotifyLevelChange);
    EXPECT_EQ(m.readInt(), 7);
    std::string why;
    // A name that leads out of the scenario directory must be refused, while the one below loads a
    // real file from the source tree.
    EXPECT_FALSE(devserver::loadScenario(SOURCE_ROOT "/tools/devserver/scenarios", "../etc", &why));
    EXPECT_TRUE(devserver::loadScenario(SOURCE_ROOT "/tools/devserver/scenarios", "field_hunter", &why)) << why;
}

TEST_F(WorldFeatureTest, AScenarioPlacesTheRoleAndSendsItsMessagesOnce) {
    auto p = hunter("猎手");
    auto place = feature->placeOf("猎手");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->map, "v002");
    EXPECT_EQ(std::make_pair(place->x, place->y), std::make_pair(8, 8));
    EXPECT_EQ(p->of(msg::cNotifyMapEnter).size(), 2u);  // the game's town, then the field
}

// Per map: its links, then its options (the client resumes a cross-map walk on those
// and needs the links by then), the map graph and the fighting spawns.
TEST_F(WorldFeatureTest, EachMapEnterSendsItsLinksBeforeItsOptionsAndItsSpawns) {
    Player p(*world, 1, "alice", "阿丽");
    for (int y = 30; y < 57; ++y) p.step(DIR_DOWN, 30, y);
    ASSERT_EQ(feature->placeOf("阿丽")->map, "v002");
    auto kinds = p.kinds();
    std::vector<size_t> conn, option;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == msg::cNotifyMapConn) conn.push_back(i);
        if (kinds[i] == msg::cNotifyMapOption) option.push_back(i);
    }
    ASSERT_EQ(conn.size(), 2u);
    ASSERT_EQ(option.size(), 2u);
    // Compares the first links with the first options and the second with the second, that is,
    // town with town and field with field.
    for (size_t m = 0; m < 2; ++m) EXPECT_LT(conn[m], option[m]) << "map " << m;
    auto options = p.of(msg::cNotifyMapOption);
    struct Want {
        const char* map;
        int wanderdight;
    } want[] = {{"v001", 0}, {"v002", 1}};
    for (size_t m = 0; m < 2; ++m) {
        auto o = wmsg::readMapOption(options[m]);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->mapId, want[m].map);
        EXPECT_EQ(o->flags[5], want[m].wanderdight) << want[m].map;
    }
    // The graph is a count followed by pairs of from and to. Two links make four strings: v001 to
    // v002, then v002 to v001. The reads must follow this order, since each one moves the
    // position.
    auto graph = p.of(msg::cNotifyMiniMapConn).back();
    ASSERT_EQ(graph.readInt(), 2);
    std::vector<std::string> ends;
    for (int i = 0; i < 4; ++i) ends.push_back(graph.readString());
    EXPECT_EQ(ends, (std::vector<std::string>{"v001", "v002", "v002", "v001"}));
    auto gen = p.of(msg::cNotifyMapMonGen).back();
    EXPECT_EQ(gen.readString(), "v002");
    EXPECT_EQ(gen.readShort(), 8) << "the ore is no spawn to hunt at";
    EXPECT_EQ(gen.readString(), "稻草人");
    // The two reads go into variables first. As arguments of make_pair their order would not be
    // fixed, and x and y could come out swapped.
    int x = gen.readShort(), y = gen.readShort();
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(10, 9));
}

TEST_F(WorldFeatureTest, TheSearchAnswersTheLivingMonstersOfAMap) {
    auto p = hunter("猎手");
    // The field has nine to find, the eight fighters and the ore. The count is an upper limit: 10
    // gives nine, 3 gives three, and -1 gives none instead of counting as unlimited. An empty name
    // matches any monster, and a name narrows the list, here to four.
    struct Case {
        const char* map;
        int count;
        const char* name;
        int found;
    } cases[] = {
        {"v002", 10, "", 9}, {"v002", 3, "", 3}, {"v002", 10, "鸡", 4}, {"v002", -1, "", 0},
        {"v001", 10, "", 0}, {"nowhere", 10, "", 0},
    };
    for (const auto& c : cases) {
        ByteArray b = Player::req(msg::cReqFindMapGhost);
        b.writeString(c.map);
        b.writeShort(c.count);
        b.writeString(c.name);
        b.writeShort(0);
        auto out = p->send(std::move(b));
        // There is one answer in every case, even for an unknown map, so a client waiting for its
        // search is not left hanging.
        ASSERT_EQ(out.size(), 1u) << c.map;
        out[0].rewind();
        EXPECT_EQ(out[0].readUShort(), msg::cResFindMapGhost);
        EXPECT_EQ(out[0].readString(), c.map);
        out[0].readString();
        EXPECT_EQ(out[0].readShort(), c.found) << c.map << " " << c.count << " " << c.name;
    }
}

TEST_F(WorldFeatureTest, TheOreIsCollectedFromNextToItOnly) {
    auto far = hunter("远者", 1);
    auto near = hunter("近者", 2, 31, 28);
    uint32_t ore = 0;
    for (auto& e : near->entered(GHOST_MONSTER))
        if (e.name == "矿石") ore = e.id;
    ASSERT_NE(ore, 0u);
    // Returns the kinds of the direct answers alone. An empty list means the request was refused,
    // because a refusal is silent here. What the world pushes to either client is not in it.
    auto collect = [](Player& p, uint32_t id) {
        ByteArray b = Player::req(msg::cReqCollectStart);
        b.writeInt(int(id));
        auto out = p.send(std::move(b));
        std::vector<uint16_t> kinds;
        for (auto& a : out) {
            a.rewind();
            kinds.push_back(uint16_t(a.readUShort()));
        }
        return kinds;
    };
    EXPECT_TRUE(collect(*far, ore).empty()) << "too far";
    EXPECT_TRUE(collect(*near, far->fighters()[0].id).empty()) << "a fighter is no ore";
    // The end follows once the bar has run (the HUD menus' side of the server times it).
    EXPECT_EQ(collect(*near, ore), (std::vector<uint16_t>{msg::cNotifyShowProgressBar}));
    // The far client sent nothing that would explain this, so the ore's disappearance was pushed
    // to it. It comes at the start of the collection, not at the end.
    EXPECT_EQ(far->of(msg::cNotifyGhostDie).size(), 1u) << "everyone sees it go";
    EXPECT_TRUE(collect(*near, ore).empty()) << "once";
}

// The HUD menus' side of the server times the collection on the world's ore.
TEST_F(WorldFeatureTest, ACollectionEndsWhenItsBarHasRunAndBreaksWhenTheRoleWalksAway) {
    auto p = hunter("矿工", 1, 31, 28);
    uint32_t ore = 0;
    for (auto& e : p->entered(GHOST_MONSTER))
        if (e.name == "矿石") ore = e.id;
    // Gives the number of direct answers: 1 when the collection has begun, 0 when it was refused.
    auto start = [&] {
        ByteArray b = Player::req(msg::cReqCollectStart);
        b.writeInt(int(ore));
        return p->send(std::move(b)).size();
    };
    tickFor(100);
    ASSERT_EQ(start(), 1u);
    tickFor(2500);
    EXPECT_TRUE(p->of(msg::cNotifyCollectEnd).empty()) << "the bar still runs";
    // Together with the 2500 ms before, 3200 ms have passed. The bar's running time must therefore
    // lie between these two, and a change of it beyond them needs new numbers here.
    tickFor(700);
    EXPECT_EQ(p->of(msg::cNotifyCollectEnd).size(), 1u);

    tickFor(WorldFeature::kRespawnMs + 1000);  // the ore is back
    ASSERT_EQ(start(), 1u);
    bool walked = false;
    // Tiles around the ore may be blocked, so directions are tried until one really moves the
    // role. Each attempt starts from the server's own tile; a refusal then comes from the grid and
    // not from a wrong start.
    for (int dir : {DIR_LEFT, DIR_UP, DIR_DOWN, DIR_UP_LEFT}) {
        auto place = feature->placeOf("矿工");
        p->step(dir, place->x, place->y);
        if (feature->placeOf("矿工")->x != place->x || feature->placeOf("矿工")->y != place->y) {
            walked = true;
            break;
        }
    }
    ASSERT_TRUE(walked);
    EXPECT_EQ(p->of(msg::cNotifyCollectBreak).size(), 1u);
    // Longer than the bar runs, so an end that was still pending would have come by now. The one
    // end counted below is that of the first collection.
    tickFor(4000);
    EXPECT_EQ(p->of(msg::cNotifyCollectEnd).size(), 1u) << "a broken collection never ends";
}

// The first spawn stands in for the field boss: its return is announced, and the fly to it
// lands the role beside it.
TEST_F(WorldFeatureTest, TheFieldBossComesBackWithANoticeAndItsFlyLandsBesideIt) {
    auto p = hunter("寻宝", 1, 9, 9);
    uint32_t boss = p->fighters()[0].id;
    devserver::Feature* skills = world->feature("skills");
    for (int i = 0; i < 10 && p->of(msg::cNotifyGhostDie).empty(); ++i) {
        if (skills) skills->tick(now += 1000);
        p->skill(boss);
    }
    ASSERT_FALSE(p->of(msg::cNotifyGhostDie).empty());
    // Picks the boss notices out of the pushed tables. The name must be read first and the flag
    // skipped before the JSON, and the list holds all notices so far, not just new ones.
    auto notices = [&] {
        std::vector<plat::Value> out;
        for (ByteArray& b : p->of(msg::cNotifyPushLuaTable)) {
            if (b.readString() != "showRefreshBoss") continue;
            b.readInt();  // flag
            out.push_back(plat::Value::fromJson(b.readString()).value_or(plat::Value()));
        }
        return out;
    };
    tickFor(1000);
    EXPECT_TRUE(notices().empty()) << "not while it is dead";
    // With the second before it this passes the respawn time by 1000 ms, so the boss is back when
    // the notices are read.
    tickFor(WorldFeature::kRespawnMs);
    auto shown = notices();
    ASSERT_EQ(shown.size(), 1u);
    // The monster returns under the id it had before it died, which is why the id taken at the
    // start still serves for the fly.
    EXPECT_EQ(shown[0]["monId"].asInt(), int(boss));
    EXPECT_NE(shown[0]["tips"].asString().find("稻草人王"), std::string::npos);

    auto fly = [&](int monId) {
        ByteArray b = Player::req(msg::cReqPushLuaTable);
        b.writeString("mon.bossRefresh.onPanelData");
        b.writeString(plat::Value(plat::ValueMap{{"actionid", "flyToMon"}, {"monId", monId}}).toJson());
        p->send(std::move(b));
    };
    fly(int(boss) + 1);
    EXPECT_EQ(feature->placeOf("寻宝")->x, 9) << "another monster's fly goes nowhere";
    // Asked for after the respawn and right before the fly, because the monster may have wandered
    // during the ticks. No tick comes in between, so the landing tile is exactly one to the left
    // of it.
    auto spot = world->feature("world")->world()->monsterOf("v002", 0);
    ASSERT_TRUE(spot);
    fly(int(boss));
    auto place = feature->placeOf("寻宝");
    EXPECT_EQ(place->map, "v002");
    EXPECT_EQ(place->x, spot->x - 1);
    EXPECT_EQ(place->y, spot->y);
}

// A level the world gives brings the attribute gains each time, and the menu entry that
// opens at the level reached its unlock once.
TEST_F(WorldFeatureTest, ALevelUpBringsAttributeGainsAndTheMenuEntryOfItsLevel) {
    auto p = hunter("升级者");
    auto newfuncs = [&] {
        size_t n = 0;
        for (ByteArray& b : p->of(msg::cNotifyPushLuaTable)) n += b.readString() == "newfunc";
        return n;
    };
    // Entering already sends attributes, so the gains are counted from here.
    const size_t attrsAtEnter = p->of(msg::cNotifyAttributeChange).size();
    // Puts a level message into the session's queue as if the world had just sent it; the tick
    // lets the other features react to it. The queue must be emptied afterwards, or the next tick
    // would meet the same level again.
    auto levelTo = [&](int level) {
        ByteArray up = Player::req(msg::cNotifyLevelChange);
        up.writeInt(level);
        p->session.pushed.push_back(up);
        tickFor(25);
        p->collect();  // the connection loop sends what was pushed after each tick
    };
    for (int level : {2, 3}) levelTo(level);
    auto attrs = p->of(msg::cNotifyAttributeChange);
    ASSERT_EQ(attrs.size(), attrsAtEnter + 2);
    // The message carries totals and not differences: after levels 2 and 3 the first value is the
    // one at the enter plus two gains.
    EXPECT_EQ(attrs.back().readInt(), devserver::kEnterAttributes[0] + 2 * devserver::kLevelHpGain);
    EXPECT_EQ(newfuncs(), 0u) << "every other entry is open from level 1";
    // The jump from 3 to 75 opens the entry, and 76 shows that a higher level does not announce it
    // again.
    for (int level : {75, 76}) levelTo(level);
    EXPECT_EQ(newfuncs(), 1u) << "the rankings at their level, once";
}

// Next to the first spawn (a scarecrow at (10, 9), which drops ore) the kill's drop is
// the killer's and a pick-up puts it into the bag.
TEST_F(WorldFeatureTest, AKillsDropIsTheKillersAndLandsInTheBag) {
    auto p = hunter("猎手", 1, 9, 9);
    auto* items = static_cast<devserver::ItemsFeature*>(world->feature("items"));
    ASSERT_TRUE(items);
    uint32_t target = p->fighters()[0].id, self = p->entered(GHOST_THIS)[0].id;
    devserver::Feature* skills = world->feature("skills");
    for (int i = 0; i < 10 && p->of(msg::cNotifyGhostDie).empty(); ++i) {
        if (skills) skills->tick(now += 1000);
        p->skill(target);
    }
    auto drops = p->of(msg::cNotifyGroundItem);
    ASSERT_EQ(drops.size(), 1u);
    auto drop = wmsg::readGroundItem(drops[0]);
    EXPECT_EQ(drop->owner, self);
    EXPECT_EQ(drop->itemType, 40001001);
    // Adds up the stacks in the bag cells; positions from kBagCells on belong to other places and
    // do not count. It is a function because the amount is taken before and after the pick-up, and
    // the bag may hold ore from the start.
    auto ore = [&] {
        int n = 0;
        for (const auto& [pos, item] : items->roleItems("猎手")->items)
            if (pos < devserver::ItemsFeature::kBagCells && item.mTypeID == 40001001) n += item.mNumber;
        return n;
    };
    int before = ore();
    ByteArray pick = Player::req(msg::cReqPickUp);
    // Unlike the pick-up in the test of the kill, this one names the drop's tile.
    for (int v : {int(drop->id), drop->x, drop->y}) pick.writeInt(v);
    p->send(std::move(pick));
    EXPECT_EQ(feature->dropCount("v002"), 0u);
    EXPECT_EQ(ore(), before + 1);
    EXPECT_FALSE(p->of(msg::cNotifyItemChange).empty()) << "the bag cell's change";
}

TEST_F(WorldFeatureTest, APotionHealsTheRoleInTheWorldUpToItsMaximum) {
    auto p = hunter("伤者", 1, 8, 8, 50);
    auto* items = static_cast<devserver::ItemsFeature*>(world->feature("items"));
    uint32_t self = p->entered(GHOST_THIS)[0].id;
    int potionPos = -1;
    for (const auto& [pos, item] : items->roleItems("伤者")->items)
        if (item.mTypeID == 20001001 && potionPos < 0) potionPos = pos;
    ASSERT_GE(potionPos, 0);
    // From 50 the first potion leads to 150, the second to the maximum, and the third stays there.
    // A potion at full health is still answered with an HP message.
    for (int want : {150, WorldFeature::kPlayerHp, WorldFeature::kPlayerHp}) {
        ByteArray use = Player::req(msg::cReqBagUseItem);
        use.writeInt(potionPos);
        use.writeInt(20001001);
        // Cleared before each use, so the single HP message checked below belongs to this potion.
        p->got.clear();
        p->send(std::move(use));
        auto hp = p->of(msg::cNotifyHPMPChange);
        ASSERT_EQ(hp.size(), 1u);
        auto h = wmsg::readHPMPChange(hp[0]);
        EXPECT_EQ(h->id, self);
        EXPECT_EQ(h->hp, want);
    }
}

TEST_F(WorldFeatureTest, TheReturnScrollAndTheElderMoveTheRole) {
    auto p = hunter("猎手");
    auto script = [&](const std::string& path, const std::string& text) {
        ByteArray b = Player::req(msg::cReqPushLuaTable);
        b.writeString(path);
        b.writeString(text);
        p->send(std::move(b));
    };
    // The path alone does nothing; the text selects the action, and an unknown one leaves the role
    // in the field.
    script("item.chuansong.luaitem", "other");
    EXPECT_EQ(feature->placeOf("猎手")->map, "v002");
    script("item.chuansong.luaitem", "huicheng");
    auto place = feature->placeOf("猎手");
    EXPECT_EQ(place->map, "v001");
    EXPECT_EQ(std::make_pair(place->x, place->y), std::make_pair(30, 30));
    EXPECT_EQ(p->of(msg::cNotifyMapEnter).size(), 3u);  // the game's, the field's, the town's

    ByteArray talk = Player::req(msg::cReqNPCTalk);
    talk.writeUInt(uint32_t(devserver::kTownElderId));
    talk.writeString("100");
    auto out = p->send(std::move(talk));
    ASSERT_EQ(out.size(), 1u);
    out[0].rewind();
    EXPECT_EQ(out[0].readUShort(), msg::cNotifyFindRoadGotoNotify);
    EXPECT_EQ(out[0].readString(), "v002");
    // Read into variables one after the other, as make_pair would not fix the order of the two
    // reads. The last string tells the client what to do on arrival, so it has to follow the
    // coordinates.
    int x = out[0].readInt(), y = out[0].readInt();
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(devserver::kHuntX, devserver::kHuntY));
    EXPECT_EQ(out[0].readString(), "autofightstart");
}

}  // namespace

namespace {

// A kill's experience never reaches the client above the level's need: a level-up comes
// first and the experience that follows is already rolled over into the new level.
TEST(WorldExperience, ALevelUpIsSentBeforeTheRolledOverExperience) {
    constexpr int need = WorldFeature::kExpPerLevel;
    struct Case {
        int exp, gain, level, sentExp;
        bool levelUp;
    } cases[] = {
        {0, 30, 1, 30, false},
        {need - 31, 30, 1, need - 1, false},
        {need - 30, 30, 2, 0, true},      // exactly the need
        {need - 20, 30, 2, 10, true},     // above it
        {10, 2 * need, 3, 10, true},      // two levels at once
    };
    for (const Case& c : cases) {
        // Both are passed by reference and carry the new state back, so the role's values and the
        // messages can be compared with the same numbers.
        int level = 1, exp = c.exp;
        Answers out = WorldFeature::gainExperience(level, exp, c.gain);
        // A gain over several levels still sends one level message, with the level finally
        // reached: 10 + 2 * need goes from 1 to 3 and leaves 10.
        ASSERT_EQ(out.size(), c.levelUp ? 2u : 1u) << c.exp << "+" << c.gain;
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(exp, c.sentExp);
        if (c.levelUp) {
            out[0].rewind();
            EXPECT_EQ(out[0].readUShort(), msg::cNotifyLevelChange);
            EXPECT_EQ(out[0].readInt(), c.level);
        }
        ByteArray& e = out.back();
        e.rewind();
        ASSERT_EQ(e.readUShort(), msg::cNotifyExpChange);
        EXPECT_EQ(e.readDouble(), c.sentExp) << c.exp << "+" << c.gain;
        EXPECT_EQ(e.readDouble(), need);
        // The last field is the gain as it was earned, not reduced by what the level-up used: 2 *
        // need in the last case, although the sent experience is 10.
        EXPECT_EQ(e.readInt(), c.gain);
    }
}

}  // namespace
