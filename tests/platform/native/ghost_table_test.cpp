/*
 * Tests the client's table of network entities: lookups by kind, distance, tile and name,
 * attribute reads, buff definitions, and what each kind of reset forgets. A fake world feeds it
 * entries, moves and server messages, and the tests ask the table directly, comparing ids in the
 * exact order returned. That order is part of the contract, with the enter order deciding ties. A
 * few tests also look at the ghost manager, whose visible ghosts must follow the table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

using plat::NetCC;
using plat::test::FakeWorld;
namespace w = plat::world;
namespace wmsg = plat::wmsg;

namespace {

// The own character stands at (20,20) and the others are placed by their distance from it: 11 is
// 16 tiles away and still in view, 12 is 17 away and isn't. Ids rise with the enter order here, so
// a test that must tell the two apart has to add a lower id later.
class GhostTable : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        world = std::make_unique<FakeWorld>();
        world->enterMap("v001", FakeWorld::openGrid(64, 64));
        world->enterSelf(1, 20, 20);
        world->enterGhost(10, w::GHOST_MONSTER, "deer", 21, 20);
        world->enterGhost(11, w::GHOST_MONSTER, "deer", 20, 36);  // 16 tiles: at the edge of view
        world->enterGhost(12, w::GHOST_MONSTER, "wolf", 20, 37);  // out of view
        world->enterGhost(13, w::GHOST_NPC, "smith", 22, 22);
        world->enterGhost(14, w::GHOST_PLAYER, "bob", 19, 19, {{w::net_guild_name, "g1"}, {w::net_level, 30}});
        world->enterItem(15, 7, "potion", 23, 20);
        world->enterItem(16, 8, "sword", 21, 21);
        world->enterGhost(17, w::GHOST_MONSTER, "deer", 21, 20);  // shares a tile with 10
    }
    void TearDown() override {
        // The world is dropped while the base fixture is still up.
        world.reset();
        HeadlessApp::TearDown();
    }
    // Turns a single-ghost answer into a list, empty for null, so these queries fit the same case
    // table as those that return ids.
    static std::vector<int> idOf(const plat::NetGhost* g) { return g ? std::vector<int>{g->id()} : std::vector<int>{}; }
    std::unique_ptr<FakeWorld> world;
};

TEST_F(GhostTable, QueriesAnswerByKindRangeAndEnterOrder) {
    auto& cc = NetCC::instance();
    using Ids = std::vector<int>;
    // Kind 0 matches any kind. Distance is the larger of the x and y differences: 16 at (21,21) is
    // in ring 1, 13 at (22,22) in ring 2, and 15 at (23,20) is 3 away and left out. The near list
    // omits the own character, while the search around a tile includes it. The queries all run
    // while this table is built, before the first check.
    const struct { const char* what; Ids got; Ids want; } cases[] = {
        {"near monsters", cc.getNearGhost(w::GHOST_MONSTER), {10, 11, 17}},
        {"near items", cc.getNearGhost(w::GHOST_ITEM), {15, 16}},
        {"near anything but the own character", cc.getNearGhost(0), {10, 11, 13, 14, 15, 16, 17}},
        {"near kind nobody has", cc.getNearGhost(w::GHOST_DART), {}},
        {"monsters around a tile", cc.getGhostsAroundPos(20, 20, w::GHOST_MONSTER), {10, 17}},
        {"everything within two, nearest ring first", cc.getGhostsAroundPos(20, 20, 0, 2), {1, 10, 14, 16, 17, 13}},
        {"range 0 is the tile", cc.getGhostsAroundPos(21, 20, 0, 0), {10, 17}},
        {"on one tile", cc.getGhostAtPos(21, 20, w::GHOST_MONSTER), {10, 17}},
        {"on one tile, other kind", cc.getGhostAtPos(21, 20, w::GHOST_NPC), {}},
        {"nearest item", idOf(cc.getNearestItem(0)), {16}},
        {"nearest item of a type", idOf(cc.getNearestItem(7)), {15}},
        {"nearest item of an absent type", idOf(cc.getNearestItem(99)), {}},
        {"nearest NPC", idOf(cc.getNearestGhost(w::GHOST_NPC)), {13}},
        {"nearest monster, tie by enter order", idOf(cc.getNearestGhost(w::GHOST_MONSTER)), {10}},
        {"by name, first to enter", idOf(cc.findGhostByName("deer")), {10}},
        {"by unknown name", idOf(cc.findGhostByName("nobody")), {}},
        {"main ghost", idOf(cc.getMainGhost()), {1}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(GhostTable, TheNearOrderStaysTheEnterOrderAsGhostsMove) {
    auto& cc = NetCC::instance();
    // One step brings 12 from 17 tiles away to 16. It then appears between 11 and 17, where its
    // entry puts it, not at the end as the latest arrival in view.
    world->stepGhost(12, 20, 37, 20, 36);  // comes into view
    world->stepGhost(10, 21, 20, 22, 20);
    EXPECT_EQ(cc.getNearGhost(w::GHOST_MONSTER), (std::vector<int>{10, 11, 12, 17}));
    EXPECT_EQ(cc.getGhostAtPos(22, 20, 0), std::vector<int>{10});
    // The old tile must lose 10 and keep 17, which shared it.
    EXPECT_EQ(cc.getGhostAtPos(21, 20, 0), std::vector<int>{17});
    world->leave(10);
    EXPECT_EQ(cc.getNearGhost(w::GHOST_MONSTER), (std::vector<int>{11, 12, 17}));
    // With 10 gone, the name finds the next "deer" to have entered, which is 11.
    EXPECT_EQ(cc.findGhostByName("deer")->id(), 11);
}

// The near list is kept between calls: every change of who is near must show in the next
// answer, and the order stays the enter order, ties on one tile and ids included.
TEST_F(GhostTable, TheNearListFollowsEveryChangeInEnterOrder) {
    auto& cc = NetCC::instance();
    using Ids = std::vector<int>;
    // One change to the world, then the kind to ask for and the ids expected after it.
    struct Step {
        const char* what;
        std::function<void()> change;
        int kind;
        Ids want;
    };
    // The rows build on one another in a single world, so they can't be reordered or run alone.
    // For example, 11 steps out of view and drops off, then returns when the own character moves
    // to (20,30), from where (20,37) is 7 tiles away. It comes back to its old place, ahead of 12.
    // Once the own character has left there is no centre to measure from, and ghosts count at any
    // distance.
    const Step steps[] = {
        {"as entered", [] {}, w::GHOST_MONSTER, {10, 11, 17}},
        {"a lower id entering later comes last, on a shared tile too",
         [&] { world->enterGhost(5, w::GHOST_MONSTER, "deer", 21, 20); }, w::GHOST_MONSTER, {10, 11, 17, 5}},
        {"every kind, the new one last", [] {}, 0, {10, 11, 13, 14, 15, 16, 17, 5}},
        {"a step out of view", [&] { world->stepGhost(11, 20, 36, 20, 37); }, w::GHOST_MONSTER, {10, 17, 5}},
        {"the own character walks toward the far ones", [&] { world->forceMove(1, 20, 30); }, w::GHOST_MONSTER,
         {10, 11, 12, 17, 5}},
        {"a ghost leaving", [&] { world->leave(17); }, w::GHOST_MONSTER, {10, 11, 12, 5}},
        {"without the own character every ghost counts", [&] { world->leave(1); }, 0,
         {10, 11, 12, 13, 14, 15, 16, 5}},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(cc.getNearGhost(s.kind), s.want) << s.what;
        // Asking twice with no change between covers the answer from the kept list as well as the
        // one given just after the change.
        EXPECT_EQ(cc.getNearGhost(s.kind), s.want) << s.what << ", asked again";
    }
}

TEST_F(GhostTable, AttributesAreNumbersTextsOrFalse) {
    auto* bob = NetCC::instance().getGhostByID(14);
    // The pointer is used for the rest of the test, across several messages: updates change the
    // ghost in place and don't replace it.
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->NetAttr(w::net_level), plat::Value(30));
    EXPECT_EQ(bob->NetAttr(w::net_guild_name), plat::Value("g1"));
    EXPECT_EQ(bob->NetAttr(w::net_name), plat::Value("bob"));
    EXPECT_EQ(bob->NetAttr(w::net_type), plat::Value(w::GHOST_PLAYER));
    EXPECT_EQ(bob->NetAttr(w::net_x), plat::Value(19));
    // An attribute that was not set, a negative index and the index net_attr_num all answer false,
    // not nil. The casts give the list a single element type, which the braces need.
    for (int absent : {static_cast<int>(w::net_hp), -1, static_cast<int>(w::net_attr_num)})
        EXPECT_EQ(bob->NetAttr(absent), plat::Value(false)) << absent;
    auto* item = NetCC::instance().getGhostByID(15);
    // A value set locally keeps its type: the boolean reads back as true, not as 1.
    item->setNetValue(w::net_state, true);
    EXPECT_EQ(item->NetAttr(w::net_state), plat::Value(true));
    item->setNetValue(w::net_x, 3);  // the tile is the table's own
    EXPECT_EQ(item->NetAttr(w::net_x), plat::Value(23));
    // Attribute and look changes from the server.
    world->deliver(wmsg::write(wmsg::GhostAttr{14, {{w::net_hp, 90}, {w::net_name, "bobby"}}}));
    // The message carries new totals, not differences: -5 replaces the 90 set just before and is
    // stored as 0, where adding it would have given 85.
    world->deliver(wmsg::write(wmsg::HPMPChange{14, -5, 7, 100, 50}));
    EXPECT_EQ(bob->NetAttr(w::net_hp), plat::Value(0));
    EXPECT_EQ(bob->NetAttr(w::net_maxmp), plat::Value(50));
    EXPECT_EQ(NetCC::instance().findGhostByName("bobby"), bob);
    // A rename must also drop the old name from the lookup, or "bob" would still lead to this
    // ghost.
    EXPECT_EQ(NetCC::instance().findGhostByName("bob"), nullptr);
    // This message renames the ghost as well, so the name lookup has to follow it just as it
    // follows an attribute change.
    world->deliver(wmsg::write(wmsg::AvatarChange{14, 11, 12, 0, "robert", "", 5, 0, 0, 2, 1, 0}));
    EXPECT_EQ(bob->NetAttr(w::net_wing), plat::Value(5));
    EXPECT_EQ(bob->NetAttr(w::net_bemonster), plat::Value(1));
    EXPECT_EQ(NetCC::instance().findGhostByName("robert"), bob);
    // A ghost's avatar answers NetAttr like the ghost.
    EXPECT_EQ(plat::CCGhostManager::instance().getPixesGhostByID(14)->NetAttr(w::net_wing), plat::Value(5));
}

TEST_F(GhostTable, BuffDefinitionsComeFromTheirMessage) {
    auto& cc = NetCC::instance();
    world->deliver(wmsg::write(wmsg::BuffDef{5, "shield", "buff5", "blocks", 2, 1, 3, 60}));
    plat::Value def = cc.getBuffDef(5);
    ASSERT_TRUE(def.isMap());
    // The numbers in the message all differ, so two swapped fields would show up as a wrong value
    // in the map.
    const struct { const char* key; plat::Value want; } fields[] = {
        {"id", 5}, {"name", "shield"}, {"icon", "buff5"}, {"desp", "blocks"},
        {"type", 2}, {"ui", 1}, {"uisort", 3}, {"timemax", 60},
    };
    for (const auto& f : fields) EXPECT_EQ(def[f.key], f.want) << f.key;
    // An id without a definition answers nil, so callers should test the result before indexing
    // it.
    EXPECT_TRUE(cc.getBuffDef(6).isNil());
}

TEST_F(GhostTable, InitClientForgetsEverythingAndRemAllNetGhostKeepsTheMap) {
    auto& cc = NetCC::instance();
    auto& gm = plat::CCGhostManager::instance();
    world->deliver(wmsg::write(wmsg::BuffDef{5, "shield", "", "", 0, 0, 0, 0}));
    // Clears the entities here and their visible ghosts in the manager but leaves the map, which
    // is why the entries below need no new enterMap().
    cc.remAllNetGhost();
    EXPECT_NE(cc.getMap(), nullptr);
    EXPECT_EQ(cc.ghostCount(), 0u);
    EXPECT_EQ(gm.pixesGhostCount(), 0u);
    world->enterSelf(1, 20, 20);
    world->enterGhost(10, w::GHOST_MONSTER, "deer", 21, 20);
    // Goes further than the call above: the map and the buff definitions go as well.
    cc.initClient();
    EXPECT_EQ(cc.getMap(), nullptr);
    EXPECT_EQ(cc.getGhostByID(10), nullptr);
    EXPECT_EQ(cc.getMainGhost(), nullptr);
    // With no map and no own character the searches answer with empty lists, so callers need no
    // check of their own after a reset.
    EXPECT_TRUE(cc.getNearGhost(0).empty());
    EXPECT_TRUE(cc.getGhostsAroundPos(21, 20, 0, 3).empty());
    EXPECT_EQ(cc.findGhostByName("deer"), nullptr);
    EXPECT_TRUE(cc.getBuffDef(5).isNil());
    EXPECT_EQ(gm.getMainAvatar(), nullptr);
    EXPECT_EQ(gm.getPixesGhostByID(10), nullptr);
    // The nodes must leave the scene layer too, not just the manager's lookup.
    EXPECT_EQ(gm.getLivingLayer()->getChildrenCount(), 0u);
}

TEST_F(GhostTable, EnterAndLeaveRaiseTheMeetAndByeEvents) {
    // This fixture's SetUp keeps its records, so without this call the events of the initial
    // entries would come first in the list.
    world->clearRecords();
    world->enterGhost(20, w::GHOST_NPC, "guard", 25, 25);
    world->leave(20);
    // Two calls raise three events, in this order, and each has the entity's id as its first
    // argument.
    EXPECT_EQ(world->eventCodes(), (std::vector<int>{5, 29, 30}));
    for (const auto& e : world->events()) EXPECT_EQ(e.args.at(0), plat::Value(20));
}

}  // namespace
