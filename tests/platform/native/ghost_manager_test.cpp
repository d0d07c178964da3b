/*
 * Drives the ghost manager, which keeps a visible ghost for each network entity, through a fake
 * world that plays the server. The world's enter, step, action and leave calls change the
 * entities, and the tests then read the result from the manager: nodes, attributes, selection,
 * visibility, touch hits and effects. Callbacks to the scene are observed in two ways, as events
 * recorded by the world and as named hooks in the hook table. The tests share one fixture, whose
 * entity ids 1 to 7 are used as plain numbers throughout.
 */
#include <gtest/gtest.h>

#include "platform/native/ghost_manager.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

using plat::CCGhostManager;
using plat::NativeHooks;
using plat::NetCC;
using plat::Value;
using plat::ValueList;
using plat::test::FakeWorld;
namespace w = plat::world;
namespace ev = plat::native_event;

namespace {

// Sets up a fresh world per test: the own character 1 and ally 2 are in guild "red", rival 3 in
// "blue", 4 is a slave, 5 and 7 are monsters and 6 is an item. Changing a guild, kind or tile here
// shifts the expected lists in the tests below.
class GhostManager : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        world = std::make_unique<FakeWorld>();
        world->enterMap("v001", FakeWorld::openGrid(40, 40));
        world->enterSelf(1, 10, 10, {{w::net_guild_name, "red"}});
        world->enterGhost(2, w::GHOST_PLAYER, "ally", 11, 10, {{w::net_guild_name, "red"}});
        world->enterGhost(3, w::GHOST_PLAYER, "rival", 12, 10, {{w::net_guild_name, "blue"}});
        world->enterGhost(4, w::GHOST_SLAVE, "pet", 10, 11);
        world->enterGhost(5, w::GHOST_MONSTER, "deer", 13, 10);
        world->enterItem(6, 7, "potion", 10, 12);
        world->enterGhost(7, w::GHOST_MONSTER, "boar", 13, 11);
        // Entering entities raises events too; dropping them here lets a test count just the
        // events it causes itself.
        world->clearRecords();
    }
    void TearDown() override {
        // The world goes before the base fixture is torn down, the reverse of the order in SetUp.
        world.reset();
        HeadlessApp::TearDown();
    }
    CCGhostManager& gm() { return CCGhostManager::instance(); }
    // Needs an id that has a ghost, as the lookup result is used without a null check.
    bool shown(int id) { return gm().getPixesGhostByID(id)->isVisible(); }
    std::unique_ptr<FakeWorld> world;
};

TEST_F(GhostManager, EveryEntityInViewHasAGhostAndTheLivingKindsAnAvatar) {
    for (int id : {1, 2, 3, 4, 5, 6, 7}) EXPECT_NE(gm().getPixesGhostByID(id), nullptr) << id;
    for (int id : {1, 2, 3, 4, 5, 7}) EXPECT_NE(gm().getPixesAvatarByID(id), nullptr) << id;
    // An item gets a ghost but no avatar, so callers must expect null from the avatar lookup even
    // for an entity in view.
    EXPECT_EQ(gm().getPixesAvatarByID(6), nullptr);
    EXPECT_EQ(gm().getMainAvatar(), gm().getPixesGhostByID(1));
    auto* deer = gm().getPixesGhostByID(5);
    EXPECT_EQ(deer->PAttr(w::avatar_x), Value(13));
    EXPECT_EQ(deer->PAttr(w::avatar_type), Value(w::GHOST_MONSTER));
    EXPECT_EQ(deer->PAttr(w::avatar_state), Value(w::STATE_IDLE));
    EXPECT_TRUE(deer->PAttr(w::avatar_attr_count).isNil());
    // Another entity's step moves its ghost across the step's time.
    world->stepGhost(5, 13, 10, 14, 10);
    // Four ticks end part way through the step, so x must lie strictly between the two tiles; y is
    // the same on both. The later run of 30 is long enough to finish it, after which the ghost
    // stands exactly on its tile and is idle again.
    world->run(4);
    EXPECT_EQ(deer->PAttr(w::avatar_state), Value(w::STATE_WALK));
    float x = deer->getPositionX();
    EXPECT_GT(x, NetCC::instance().logicPosToPixesPos(13, 10).x);
    EXPECT_LT(x, NetCC::instance().logicPosToPixesPos(14, 10).x);
    world->run(30);
    EXPECT_EQ(deer->getPosition(), NetCC::instance().logicPosToPixesPos(14, 10));
    EXPECT_EQ(deer->PAttr(w::avatar_state), Value(w::STATE_IDLE));
}

// Selecting 2 runs the handler at once, and the handler selects 3 before the first call has
// returned. The outer call must not write 2 back afterwards, so the handler sees 2 then 3 and the
// selection stays 3.
TEST_F(GhostManager, SelectionCallsBackBeforeItReturnsAndANestedSelectionStands) {
    std::vector<int> seen;
    world->onEvent(ev::LUAEVENT_SELECT_SOME_ONE, [&](const ValueList& a) {
        seen.push_back(a.at(0).asInt());
        // The new id is already stored when the event is raised, so a handler may read it back
        // from the manager.
        EXPECT_EQ(gm().getSelectedID(), a.at(0).asInt());
        if (a.at(0).asInt() == 2) {
            EXPECT_EQ(a.at(1).asNode().get(), gm().getPixesGhostByID(2));
            gm().selectSomeOne(3);  // the scene retargets from inside the callback
        }
        return Value();
    });
    gm().selectSomeOne(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(gm().getSelectedID(), 3);
    gm().selectSomeOne(0);
    EXPECT_EQ(gm().getSelectedID(), 0);
    gm().selectSomeOne(999);  // not in view: nobody
    EXPECT_EQ(gm().getSelectedID(), 0);
    // Deselecting also raises the event, with id 0 and nil in place of the node, so a handler has
    // to check for nil before using it.
    EXPECT_EQ(seen.back(), 0);
    EXPECT_TRUE(world->eventsOf(ev::LUAEVENT_SELECT_SOME_ONE).back().args.at(1).isNil());
    gm().selectSomeOne(5);
    // An entity that leaves while selected takes the selection with it, so no stale id remains.
    world->leave(5);
    EXPECT_EQ(gm().getSelectedID(), 0);
}

TEST_F(GhostManager, DisplaySwitchesHoldForPresentAndLaterGhosts) {
    // Each row names a switch by member pointer and the ids it hides. The guild switch hides 2
    // alone, since 2 shares the own character's guild, and the switch for all players spares the
    // own character.
    const struct { const char* what; void (CCGhostManager::*set)(bool); std::vector<int> hidden; } cases[] = {
        {"slaves", &CCGhostManager::setHideSlave, {4}},
        {"own guild", &CCGhostManager::setHideGuildPlayer, {2}},
        {"all players", &CCGhostManager::setHideAllPlayer, {2, 3}},
    };
    for (const auto& c : cases) {
        (gm().*c.set)(true);
        for (int id : {1, 2, 3, 4, 5})
            EXPECT_EQ(shown(id), std::find(c.hidden.begin(), c.hidden.end(), id) == c.hidden.end()) << c.what << id;
        (gm().*c.set)(false);
        // Switching off brings the same ghosts back without their having to enter again.
        for (int id : {1, 2, 3, 4, 5}) EXPECT_TRUE(shown(id)) << c.what << id;
    }
    gm().setHideWing(true);
    gm().setHideShadow(true);
    gm().setHideEffect(true);
    gm().setHidePlayerTitle(true);
    gm().setHideAllPlayer(true);
    // Ghost 8 enters after the switches were set, so it can only look right if they are applied
    // when a ghost is made, not just to those present when a switch flips.
    world->enterGhost(8, w::GHOST_PLAYER, "late", 14, 14);
    auto* late = gm().getPixesGhostByID(8);
    EXPECT_FALSE(late->isVisible());
    EXPECT_FALSE(late->part("wing")->isVisible());
    EXPECT_FALSE(late->part("shadow")->isVisible());
    EXPECT_FALSE(late->part("effects")->isVisible());
    EXPECT_TRUE(late->titleHidden());
    // The title switch concerns players; the monster keeps its title.
    EXPECT_FALSE(gm().getPixesGhostByID(5)->titleHidden());
    EXPECT_TRUE(gm().getMainAvatar()->isVisible());
}

TEST_F(GhostManager, ForeachGhostsAndPlatesGoThroughTheHookTable) {
    std::vector<std::pair<int, int>> calls;
    NativeHooks::instance().set("handleMonsterVisible", [&](const ValueList& a) {
        // A node of another type would give a null pointer and be recorded as id 0, which fails
        // the comparison below.
        auto* g = dynamic_cast<plat::PixesGhost*>(a.at(1).asNode().get());
        calls.emplace_back(a.at(0).asInt(), g ? g->id() : 0);
        if (g) g->setVisible(false);
        return Value();
    });
    gm().foreachGhosts("handleMonsterVisible", w::GHOST_MONSTER);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{w::GHOST_MONSTER, 5}, {w::GHOST_MONSTER, 7}}));
    EXPECT_FALSE(shown(5));
    gm().foreachGhosts("no_such_hook", 0);  // skipped

    std::vector<std::string> plates;
    // The name is captured by value because the loop variable changes with each turn, while the
    // list is shared by reference so that the calls gather in one place and in order.
    for (const char* name : {"show_player_title", "updateNameColor", "show_player_vip", "show_monster_name",
                             "show_monster_title", "set_item_name"})
        NativeHooks::instance().set(name, [&plates, name](const ValueList&) { plates.push_back(name); return Value(); });
    gm().updatePlayerName();
    EXPECT_EQ(plates.size(), 9u);  // own, ally, rival: three hooks each
    plates.clear();
    gm().getPixesGhostByID(5)->updateName(true);
    gm().getPixesGhostByID(6)->updateName(true);
    // A monster's update calls two hooks, name then title, and an item's calls just one.
    EXPECT_EQ(plates, (std::vector<std::string>{"show_monster_name", "show_monster_title", "set_item_name"}));
}

TEST_F(GhostManager, TouchFindsTheGhostsUnderAPointTopmostFirst) {
    auto& cc = NetCC::instance();
    world->enterGhost(9, w::GHOST_MONSTER, "front", 13, 11);  // same tile as 7, later
    plat::Vec2 onBoar = cc.logicPosToPixesPos(13, 11) + plat::Vec2(0, 20);
    EXPECT_EQ(gm().isTouchGhosts(onBoar), (std::vector<int>{9, 7}));
    EXPECT_EQ(gm().isTouchGhost(onBoar), 9);
    // The deer one row up stands behind: its box reaches the point too, but later.
    plat::Vec2 high = cc.logicPosToPixesPos(13, 11) + plat::Vec2(0, 60);
    EXPECT_EQ(gm().isTouchGhosts(high), (std::vector<int>{9, 7, 5}));
    // Id 0 means nobody here, as it does for the selection.
    EXPECT_EQ(gm().isTouchGhost(cc.logicPosToPixesPos(30, 30)), 0);
    gm().getPixesGhostByID(9)->setVisible(false);
    // A hidden ghost can't be touched, so the hit falls through to the one behind it on the same
    // tile.
    EXPECT_EQ(gm().isTouchGhost(onBoar), 7);
}

TEST_F(GhostManager, EffectsAreNamedNodesOnTheAvatar) {
    auto* me = gm().getMainAvatar();
    auto halo = me->addEffect("haloPre", 1000300, 10, {0, 50}, 0, true);
    me->addEffect("haloLater", 1000301, -10, {0, 50}, 0, true);
    EXPECT_EQ(halo->getPosition(), plat::Vec2(0, 50));
    EXPECT_EQ(halo->getLocalZOrder(), 10);
    EXPECT_EQ(halo->getProp("effectId"), Value(1000300));
    // Effects are keyed by name: adding one under a name in use puts it in the old one's place.
    me->addEffect("haloPre", 1000400, 10, {0, 50});  // replaces
    EXPECT_EQ(me->getEffect("haloPre")->getProp("effectId"), Value(1000400));
    me->remEffect("haloLater");
    EXPECT_EQ(me->getEffect("haloLater"), nullptr);
    world->action(5, 2, 401, 0, 1);  // a cast leaves a skill effect
    EXPECT_TRUE(gm().getPixesGhostByID(5)->hasEffects());
    ASSERT_EQ(world->eventsOf(ev::LUAEVENT_CAST_SKILL).size(), 1u);
    // The event passes on the caster 5, then 401 and 1; the 2 and 0 of the action aren't in it.
    EXPECT_EQ(world->eventsOf(ev::LUAEVENT_CAST_SKILL)[0].args, (ValueList{5, 401, 1}));
    gm().remAllSkill();
    EXPECT_FALSE(gm().getPixesGhostByID(5)->hasEffects());
    // Removing skills clears what the cast left on 5 but not the named halo on the own avatar,
    // which goes with remAllEffect().
    EXPECT_TRUE(me->hasEffects());
    gm().remAllEffect();
    EXPECT_FALSE(me->hasEffects());
    EXPECT_NE(me->getNameSprite(), nullptr);
    EXPECT_EQ(me->getSprite(), me);
    gm().remAllPixesGhost();
    EXPECT_EQ(gm().getMainAvatar(), nullptr);
    EXPECT_NE(NetCC::instance().getMainGhost(), nullptr);  // the table keeps its entities
}

}  // namespace
