// The local test server's world on its own clock: what a role sees on entering, steps
// checked against the grid, a fight to the drop and the experience, the link tiles,
// two clients seeing each other, and the scenario files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"

namespace {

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
        if (const auto* roles = world.roles(account))
            for (const auto& r : *roles)
                if (r.name == role) seed = r.seed;
        ByteArray enter = req(msg::cReqEnterGame);
        enter.writeString(role);
        enter.writeString(seed);
        send(std::move(enter));
    }
    static ByteArray req(uint16_t id) {
        ByteArray b;
        b.writeShort(id);
        return b;
    }
    std::vector<ByteArray> send(ByteArray b) {
        b.rewind();
        auto out = world.handle(session, b);
        for (auto& a : out) got.push_back(a);
        return out;
    }
    // Collects what the world pushed since the last call.
    void collect() {
        for (auto& p : session.pushed) got.push_back(p);
        session.pushed.clear();
    }
    // The messages of one kind received so far, positioned after their id.
    std::vector<ByteArray> of(uint16_t id) {
        collect();
        std::vector<ByteArray> out;
        for (ByteArray a : got) {
            a.rewind();
            if (a.readUShort() == id) out.push_back(a);
        }
        return out;
    }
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
            for (const auto& [index, value] : e.attrs) collectable = collectable || index == plat::world::net_collecttime;
            if (!collectable) out.push_back(e);
        }
        return out;
    }
    void step(int dir, int fromX, int fromY) { send(wmsg::write(wmsg::WalkStep{1, dir, fromX, fromY})); }
    void skill(uint32_t target) {
        ByteArray b = req(msg::cReqUseSkill);
        for (int v : {100, 0, 0}) b.writeInt(v);
        b.writeUInt(target);
        b.writeInt(1);
        b.writeInt(0);
        send(std::move(b));
    }

    World& world;
    Session session;
    std::vector<ByteArray> got;
};

class WorldFeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        WorldFeature::resourceRoot() = std::string(SOURCE_ROOT) + "/res";
        world = std::make_unique<World>();
        feature = static_cast<WorldFeature*>(world->feature("world"));
        ASSERT_TRUE(feature && feature->ready());
    }
    void TearDown() override { WorldFeature::resourceRoot() = "res"; }
    void tickFor(double ms) {
        for (double end = now + ms; now < end; now += 25) world->tick(now);
    }
    // A role put straight into the field next to its first monsters.
    std::unique_ptr<Player> hunter(const std::string& role, int sessionId = 1) {
        Scenario s;
        s.role.name = role;
        s.map = "v002";
        s.x = 8;
        s.y = 8;
        EXPECT_TRUE(feature->addScenario(s));
        EXPECT_EQ(world->addRole("acc_" + role, s.role), 100);
        return std::make_unique<Player>(*world, sessionId, "acc_" + role, role);
    }

    std::unique_ptr<World> world;
    WorldFeature* feature = nullptr;
    double now = 0;
};

TEST_F(WorldFeatureTest, ATownEnterShowsTheOwnRoleTheNpcAndTheLinkButNoMonsters) {
    Player p(*world, 1, "alice", "阿丽");
    auto own = p.entered(GHOST_THIS);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].name, "阿丽");
    EXPECT_EQ(p.entered(GHOST_NPC).size(), 1u);
    EXPECT_TRUE(p.fighters().empty());
    auto conn = p.of(msg::cNotifyMapConn);
    ASSERT_EQ(conn.size(), 1u);
    EXPECT_EQ(wmsg::readMapConn(conn[0])->destMapId, "v002");
}

TEST_F(WorldFeatureTest, StepsAreCheckedAgainstTheGridAndTheServersTile) {
    Player p(*world, 1, "alice", "阿丽");  // town, (30, 30)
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
    for (; y <= 58; ++y) p.step(DIR_DOWN, 31, y);
    auto place = feature->placeOf("阿丽");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->y, 58);
    auto last = wmsg::readWalkStepResult(p.of(msg::cResWalkStep).back());
    EXPECT_EQ(last->result, 1);
}

TEST_F(WorldFeatureTest, TheLinkTileChangesTheMapBothWays) {
    Player p(*world, 1, "alice", "阿丽");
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
    for (int i = 0; i < 10 && p->of(msg::cNotifyGhostDie).empty(); ++i) {
        if (skills) skills->tick(now += 1000);
        p->skill(target);
    }
    auto died = p->of(msg::cNotifyGhostDie);
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(wmsg::readGhostDie(died[0])->id, target);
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
    bool near = std::max(std::abs(drop->x - 8), std::abs(drop->y - 8)) <= 1;
    p->send(std::move(pick));
    EXPECT_EQ(feature->dropCount("v002"), near ? 0u : 1u);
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
    ASSERT_EQ(a.entered(GHOST_PLAYER).size(), 1u);
    ASSERT_EQ(b.entered(GHOST_PLAYER).size(), 1u);
    b.step(DIR_DOWN, 30, 30);
    auto steps = a.of(msg::cNotifyGhostStep);
    ASSERT_EQ(steps.size(), 1u);
    auto s = wmsg::readGhostStep(steps[0]);
    EXPECT_EQ(s->id, a.entered(GHOST_PLAYER)[0].id);
    EXPECT_EQ(std::make_pair(s->toX, s->toY), std::make_pair(30, 31));
    world->leave(b.session);
    EXPECT_EQ(a.of(msg::cNotifyGhostLeave).size(), 1u);
}

TEST(DevserverScenario, FilesAreReadOrRefusedWithAReason) {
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
        {R"({"role": {"name": "甲"}, "items": 3})", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        std::string why;
        auto s = devserver::parseScenario(c.text, &why);
        EXPECT_EQ(s.has_value(), c.ok) << c.text << " " << why;
        if (!c.ok) EXPECT_FALSE(why.empty()) << c.text;
    }
    auto s = devserver::parseScenario(cases[0].text);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->role.level, 7);
    ASSERT_EQ(s->afterEnter.size(), 1u);
    ByteArray m = s->afterEnter[0];
    EXPECT_EQ(m.readUShort(), msg::cNotifyLevelChange);
    EXPECT_EQ(m.readInt(), 7);
    std::string why;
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

}  // namespace
