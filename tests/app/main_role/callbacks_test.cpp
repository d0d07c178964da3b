/*
 * Fires the callbacks that the avatar, the world and the HUD hooks use on the main role, and
 * checks what it does with each. A test places the own character as ghost 1 with self(), sets
 * fields on the role or the port, and then calls one callback or delivers a world message.
 * Outcomes are read from the role's fields, from port->events, and from port->take(), which
 * returns the recorded requests and empties the list, so each comparison covers just the steps
 * since the last one.
 */
#include "tests/app/main_role/main_role_fixture.h"

#include "platform/core/lua_event_listener.h"
#include "platform/native/native_event_codes.h"
#include "src/app/bus/events.h"

namespace {

using namespace app::Const;

// A result of 1 goes with the request for skill 409 on tile (4, 5); its last number is 0 because
// no target belongs to it. With mabi set, the same waiting skill gives 0 and no request.
TEST_F(MainRoleTest, IndexOneSendsAWaitingGroundSkillAndTakesOver) {
    self();
    role->_waitSkill = app::WaitSkill{409, 4, 5};
    EXPECT_EQ(role->mainrole_action_start(1, avatar()), 1);
    EXPECT_EQ(port->take(), (std::vector<std::string>{"skill 409 4 5 0"}));
    port->mabi = true;
    // Stored again so that the second call has a skill to hold back, whatever the first call left
    // in the record.
    role->_waitSkill = app::WaitSkill{409, 4, 5};
    EXPECT_EQ(role->mainrole_action_start(1, avatar()), 0);
    EXPECT_TRUE(port->take().empty());
}

// Skill 405 reaches 2 tiles and the monster is 10 away, so the cast begins as a walk. After the
// death, index 2 ends the walk but keeps 405 in _moveToUseMagic; the next index 1 clears it and
// sends nothing, as the target is gone.
TEST_F(MainRoleTest, ACastApproachWhoseTargetDiedEndsAndTheSkillWaitsForIndexOne) {
    self(JOB_FS);
    port->learned = {405};
    port->maxDis = {{405, 2}};
    monster(100, 20, 10);
    plat::CCGhostManager::instance().selectSomeOne(100);
    role->startCastSkill(405);
    ASSERT_TRUE(role->_moveAndUseMagic);
    world->die(100);
    EXPECT_EQ(role->mainrole_action_start(2, avatar()), 0);
    EXPECT_FALSE(role->_moveAndUseMagic);
    EXPECT_EQ(role->_moveToUseMagic, 405);
    role->mainrole_action_start(1, avatar());
    EXPECT_FALSE(role->_moveToUseMagic);
    EXPECT_TRUE(port->take().empty());
}

// Both flags are set from the start, yet the two calls together give a single search request. The
// approach has to be over before the search can have its turn.
TEST_F(MainRoleTest, ANearAttackApproachWithoutATargetEndsSoTheSearchCanRun) {
    self();
    port->wander = true;
    role->_moveToNearAttack = true;
    role->_moveAndFinding = true;
    EXPECT_EQ(role->mainrole_action_start(2, avatar()), 0);
    EXPECT_FALSE(role->_moveToNearAttack);
    EXPECT_EQ(role->mainrole_action_start(2, avatar()), 0);
    EXPECT_EQ(port->take(), (std::vector<std::string>{"find field 10"}));
}

TEST_F(MainRoleTest, TheDeathResetRunsOnceAndTellsTheHud) {
    self();
    int hidden = 0, anima = 0;
    app::mainRoleSceneHooks().hideUIPlayer = [&] { ++hidden; };
    // Counts only calls for animation 50005; any other id adds 0.
    app::mainRoleSceneHooks().hideAutoActionAnima = [&](int id) { anima += id == 50005; };
    role->startAutoFight();
    role->startAutoPick();
    // Starting the fight also stops the pick, so at the moment of death just the fight is running.
    role->startAutoFight();
    port->events.clear();
    // The starts above can already have reached this hook, so the counter begins again from zero.
    anima = 0;
    world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{1, {{w::net_dead, 1}}}));
    // The dead attribute stays at 1 for all five frames, which shows that the reset follows the
    // change and not the state.
    frames(5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(anima, 1);
    EXPECT_EQ(port->eventsOf(app::EVENT_QUICKBUTTON_STATE).size(), 1u);  // fight stop (pick was off)
    EXPECT_FALSE(role->_autoFight);
    world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{1, {{w::net_dead, 0}}}));
    frames(2);
    EXPECT_EQ(role->_isDead, false);
    EXPECT_FALSE(role->_autoFight);
    // The lambdas hold references to hidden and anima, which end with this test. Left installed,
    // they would write through dangling references when a later test triggers them.
    app::mainRoleSceneHooks() = {};
}

// The NPC stands on the arrival tile and bears the name in _targetNPCName. Comparing the whole
// request list with one entry also rules out a second talk.
TEST_F(MainRoleTest, AServerWalkToAnNpcsTileWithItsNameTalksOnce) {
    self();
    world->enterGhost(80, w::GHOST_NPC, "elder", 12, 10);
    role->_targetNPCName = "elder";
    role->auto_move_end(12, 10, 2);
    EXPECT_EQ(port->take(), (std::vector<std::string>{"talk 80 100"}));
    EXPECT_EQ(port->eventsOf(app::EVENT_MOVE_END).size(), 1u);
    EXPECT_EQ(port->eventsOf(app::EVENT_SHOW_FLY).size(), 1u);
}

TEST_F(MainRoleTest, TheActionEndOffersTheNearestNpcAndListsNearPlayers) {
    self();
    world->enterGhost(80, w::GHOST_NPC, "far", 12, 11);   // 5
    world->enterGhost(81, w::GHOST_NPC, "near", 11, 11);  // 2
    // Player 90 stands at (16, 14), which is 36 + 16 = 52 in squared tiles; the other eight are on
    // (11, 10), at a squared distance of 1.
    for (int i = 0; i < 9; ++i) world->enterGhost(90 + i, w::GHOST_PLAYER, "p" + std::to_string(i), i == 0 ? 16 : 11, i == 0 ? 14 : 10);
    role->mainrole_action_end(avatar());
    auto npc = port->eventsOf(app::EVENT_SHOW_NPC_TALK);
    ASSERT_EQ(npc.size(), 1u);
    EXPECT_NE(npc[0].find("\"pID\":81"), std::string::npos);
    // The player list leaves as the last event of the call, hence back().
    auto& sel = port->events.back();
    ASSERT_TRUE(sel["info"].isList());
    EXPECT_EQ(sel["info"].size(), 6u);  // first seven looked at, the one at 52 left out
    port->mode = 103;
    port->events.clear();
    role->mainrole_action_end(avatar());
    EXPECT_FALSE(port->events.back().has("info"));  // guildless beside guildless: not listed
}

// A monster's death drops the aim and removes the "selected" effect from its avatar. The own
// death, id 1, clears the selection and must cope with a null avatar.
TEST_F(MainRoleTest, TheOwnDeathClearsTheSelectionAndAMonsterDeathItsMarker) {
    self();
    monster(100, 12, 10);
    plat::CCGhostManager::instance().selectSomeOne(100);
    auto* pg = plat::CCGhostManager::instance().getPixesGhostByID(100);
    pg->addEffect("selected", 1, 0, {0, 0});
    role->handle_ghost_die(100, pg);
    EXPECT_EQ(role->getAimGhostID(), 0);
    EXPECT_FALSE(pg->getChildByName("effects") && pg->getChildByName("effects")->getChildByName("selected"));
    plat::CCGhostManager::instance().selectSomeOne(100);
    role->handle_ghost_die(1, nullptr);
    EXPECT_EQ(plat::CCGhostManager::instance().getSelectedID(), 0);
}

// Value 140 puts haloPre under the avatar's effects node; at 150 it is gone and no haloLater takes
// its place.
TEST_F(MainRoleTest, TheWaistHaloFollowsTheTier) {
    self();
    role->handleQiangHuaChange(140);
    auto effects = avatar()->getChildByName("effects");
    ASSERT_NE(effects, nullptr);
    EXPECT_NE(effects->getChildByName("haloPre"), nullptr);
    role->handleQiangHuaChange(150);
    EXPECT_EQ(effects->getChildByName("haloPre"), nullptr);
    EXPECT_EQ(effects->getChildByName("haloLater"), nullptr);
}

// The report goes out while net_bemonster is 1 and the killed monster's name equals the task's.
// Ownership of a slave is read from net_item_owner, here the own id 1. The distance from (10, 10)
// to (12, 10) is 2.0, in plain tiles and not squared.
TEST_F(MainRoleTest, ATransformedKillOfTheTaskMonsterIsReported) {
    self(JOB_ZS, {{w::net_bemonster, 1}, {w::net_hp, 100}, {w::net_maxhp, 100}});
    monster(100, 12, 10, {}, "boar");
    port->taskName = "boar";
    role->checkMonKilled(100);
    EXPECT_EQ(port->take(), (std::vector<std::string>{"lua task.task1000.onClientData "}));
    world->enterGhost(60, w::GHOST_SLAVE, "pet", 11, 10, {{w::net_item_owner, 1}});
    EXPECT_TRUE(role->isMySlave(60));
    EXPECT_FALSE(role->isMySlave(100));
    EXPECT_DOUBLE_EQ(role->getGhostDistance(*plat::NetCC::instance().getGhostByID(100)), 2.0);
}

TEST_F(MainRoleTest, TheRecordResetKeepsTheCartOnlyAfterADeath) {
    self();
    role->mDartSprite = plat::Node::create();
    role->mDartHalo = plat::Node::create();
    role->initVar(true);
    EXPECT_TRUE(role->mDartHalo);
    role->initVar();
    EXPECT_FALSE(role->mDartHalo);
    // A new aim drops the stored walking cast and the ready flag, but leaves _aiKeepAttack as it
    // was.
    role->_aiKeepAttack = true;
    role->_readyKeepAttack = true;
    role->_moveToUseMagic = 405;
    role->setAimGhostID(5);
    EXPECT_TRUE(role->_aiKeepAttack);
    EXPECT_FALSE(role->_readyKeepAttack);
    EXPECT_FALSE(role->_moveToUseMagic);
}

}  // namespace

namespace {

// The game scene's frame loop is the controller's one driver (its test is the scene's):
// the controller registers no frame hook of its own, so nothing runs it twice a frame.
TEST_F(MainRoleTest, TheFrameHookIsLeftToTheGameScene) {
    auto& events = plat::LuaEventListener::instance();
    // Emptied first so that both answers below come from this registration alone.
    events.clear();
    app::registerMainRoleEvents();
    EXPECT_FALSE(events.hasListener(plat::native_event::LUAEVENT_SCENE_GAME_UPDATE));
    // Shows that the registration did run; with an empty table the check above would pass for
    // nothing.
    EXPECT_TRUE(events.hasListener(plat::native_event::LUAEVENT_MAINROLE_ACTIONSTART));
}

}  // namespace
