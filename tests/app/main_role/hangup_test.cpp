/*
 * Checks what the role decides while it hangs up: drinking potions, choosing and fighting
 * monsters, walking back, searching, casting by itself and answering a hit. Some tests call a
 * single decision such as autoUseItem(), doAutoFight() or autoSkillCheckAndCast(); others start
 * the mode with startAutoFight() and let frames() alternate between the world and update().
 * Requests come back as text from port->take(), which empties the list, and button changes come
 * back as events. Exact list comparisons therefore also prove that nothing else was sent.
 */
#include "tests/app/main_role/main_role_fixture.h"

#include "platform/core/random.h"
#include "src/app/bus/events.h"

namespace {

using namespace app::Const;

// One bag and one state of health with the requests expected from a single run. The bag maps an
// item id to the number that the request names before it: {20001001, 7} gives "use 7 20001001".
struct PotionCase {
    const char* what;
    double hp, maxhp, mp, maxmp;
    std::map<int, int> bag;
    std::vector<std::string> sent;
};
class Potions : public MainRoleTest, public ::testing::WithParamInterface<PotionCase> {};

TEST_P(Potions, OneRunDrinksAtMostOnePotion) {
    const auto& c = GetParam();
    // Because net_hp is given, the fixture adds no defaults, so even a maximum of 0 reaches the
    // controller unchanged.
    self(JOB_ZS, {{w::net_hp, c.hp}, {w::net_maxhp, c.maxhp}, {w::net_mp, c.mp}, {w::net_maxmp, c.maxmp}});
    port->bag = c.bag;
    role->autoUseItem();
    EXPECT_EQ(port->take(), c.sent) << c.what;
}

// The limit is 60 percent inclusive: 60 of 100 drinks and 61 of 100 does not. In the case with two
// HP potions, 20001005 wins although the map holds 20001001 first, so the order is the
// controller's own and not that of the bag. A maximum of 0 gives no percentage; HP is passed over
// and MP, at 10 of 100, is still tested.
INSTANTIATE_TEST_SUITE_P(
    Cases, Potions,
    ::testing::Values(
        PotionCase{"60 % drinks", 60, 100, 100, 100, {{20001001, 7}}, {"use 7 20001001"}},
        PotionCase{"61 % does not", 61, 100, 100, 100, {{20001001, 7}}, {}},
        PotionCase{"59.9 % is 59", 599, 1000, 100, 100, {{20001006, 3}}, {"use 3 20001006"}},
        PotionCase{"the first listed id wins", 10, 100, 100, 100, {{20001001, 1}, {20001005, 9}}, {"use 9 20001005"}},
        PotionCase{"HP before MP", 10, 100, 10, 100, {{20001001, 1}, {20001002, 2}}, {"use 2 20001002"}},
        PotionCase{"an empty bag drinks nothing", 10, 100, 10, 100, {}, {}},
        PotionCase{"a maximum of 0 skips the test", 0, 0, 10, 100, {{20001003, 4}}, {"use 4 20001003"}},
        PotionCase{"huge HP stays in 64 bits", 1e18, 1e18, 100, 100, {{20001001, 1}}, {}}));

TEST_F(MainRoleTest, NoPotionsOnDiyiAndTheCheckWaitsStrictlyMoreThan500ms) {
    self(JOB_ZS, {{w::net_hp, 10}, {w::net_maxhp, 100}, {w::net_mp, 100}, {w::net_maxmp, 100}});
    port->bag = {{20001001, 1}};
    port->map = "diyi";
    role->autoUseItem();
    EXPECT_TRUE(port->take().empty());
    port->map = "field";
    double now = app::Game::getTime();
    role->_autoItemTime = now - 500;  // exactly 500 ms: not yet
    // update() is called directly and not through frames(), so no world step comes between reading
    // now and the check.
    role->update();
    EXPECT_TRUE(port->take().empty());
    role->_autoItemTime = now - 501;
    role->update();
    EXPECT_EQ(port->take().size(), 1u);
}

// At 5 of 100 HP the first run sends the return and a potion, so the return does not use up the
// one potion per run. The second run sends the potion alone. Rising to 50 ends the spell, and the
// next fall to 5 sends the return again. With lowHpItem set to "none", a new spell brings only the
// potion.
TEST_F(MainRoleTest, TheLowHpReturnIsSentOncePerSpellOfLowHp) {
    self(JOB_ZS, {{w::net_hp, 5}, {w::net_maxhp, 100}, {w::net_mp, 100}, {w::net_maxmp, 100}});
    port->settings["SmartLowHP"] = 1;
    port->bag = {{20001001, 1}};
    role->autoUseItem();
    EXPECT_EQ(port->take(), (std::vector<std::string>{"lua item.chuansong.luaitem huicheng", "use 1 20001001"}));
    role->autoUseItem();
    EXPECT_EQ(port->take(), (std::vector<std::string>{"use 1 20001001"}));
    world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{1, {{w::net_hp, 50}}}));
    role->autoUseItem();
    world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{1, {{w::net_hp, 5}}}));
    // 50 percent is still under the potion limit, so the run above drank one; it is dropped here
    // to let front() show the return.
    port->take();
    role->autoUseItem();
    EXPECT_EQ(port->take().front(), "lua item.chuansong.luaitem huicheng");
    port->lowHpItem = "none";
    world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{1, {{w::net_hp, 50}}}));
    role->autoUseItem();
    port->take();
    world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{1, {{w::net_hp, 5}}}));
    role->autoUseItem();
    EXPECT_EQ(port->take(), (std::vector<std::string>{"use 1 20001001"}));
}

// Even with nothing running, a start first dispatches the stop of the pick, whose state prints as
// nil, and the stop of the fight, and only then the start. The last entry belongs to
// stopAutoFight().
TEST_F(MainRoleTest, TheHangUpButtonTwiceDispatchesPickStopStartThenStop) {
    self();
    role->startAutoFight();
    role->stopAutoFight();
    std::vector<std::string> keys;
    for (const auto& e : port->events) keys.push_back(e["key"].asString() + ":" + e["state"].toString());
    EXPECT_EQ(keys, (std::vector<std::string>{"pick:nil", "fight:stop", "fight:start", "fight:stop"}));
}

TEST_F(MainRoleTest, HangUpSelectsCastsWaitsAndTakesTheNextTarget) {
    self();
    monster(100, 11, 10);
    monster(101, 13, 10);
    role->startAutoFight();
    frames(2);
    EXPECT_EQ(role->getAimGhostID(), 100);
    frames(40);
    auto sent = port->take();
    // The first 100 is the plain attack and the last is the monster's id; they are equal only by
    // coincidence. The search through the list allows for other requests around the hit.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "skill 100 11 10 100"), sent.end());
    world->die(100);
    world->leave(100);
    frames(200);
    EXPECT_EQ(role->getAimGhostID(), 101);
    sent = port->take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "skill 100 13 10 101"), sent.end());
}

// The wolf is one tile away and would be the natural choice, but the wanted name is "rat" and the
// current map is the task's map.
TEST_F(MainRoleTest, ATaskMonsterOnItsMapIsTheOnlyOneHangUpFights) {
    self();
    port->targetMon = "rat";
    port->targetMap = "field";
    monster(100, 11, 10, {}, "wolf");
    role->startAutoFight();
    frames(20);
    EXPECT_NE(role->getAimGhostID(), 100);
    EXPECT_TRUE(role->_moveAndFinding);  // wanted monster not in sight: search mode
}

TEST_F(MainRoleTest, WithNothingInSightHangUpWalksBackWandersOrSearches) {
    self(JOB_ZS, {}, 10, 10);
    port->map = "xinshou";
    role->startAutoFight();
    role->_aiStartPos = app::TilePos{26, 10};
    role->_aiKeepAttack = false;
    role->doAutoFight();
    EXPECT_TRUE(role->_autoMoving);  // 16 tiles: walk back
    // Both the role's flag and the avatar's own walk are cleared, or the walk just started would
    // spoil the next check.
    role->_autoMoving = false;
    avatar()->clearAutoMove();
    role->_aiStartPos = app::TilePos{25, 10};
    role->doAutoFight();
    EXPECT_FALSE(role->_autoMoving);  // exactly 15 tiles: stay

    port->map = "field";
    // A fixed seed makes the random wandering step the same on each run.
    plat::Random::instance().seed(7);
    role->doAutoFight();
    frames(1);
    auto [x, y] = ownTile();
    // One frame may be too short to reach the next tile, so a walk still in progress counts as
    // well.
    EXPECT_TRUE(x != 10 || y != 10 || avatar()->isAutoMoving());
    EXPECT_FALSE(role->_moveAndFinding);

    port->wander = true;
    avatar()->clearAutoMove();
    frames(40);
    role->doAutoFight();
    EXPECT_TRUE(role->_moveAndFinding || !port->sent.empty());
}

// While 106 cools, the decision leaves both the queue and hang-up alone. Once it is ready, the
// cast empties cdWait and switches hang-up off.
TEST_F(MainRoleTest, AQueuedCoolingSkillIsCastOnceReadyAndEndsHangUp) {
    self();
    monster(100, 11, 10);
    port->learned = {106};
    port->cdWait = 106;
    port->cooling = {106};
    role->startAutoFight();
    role->_aiKeepAttack = false;
    role->setAimGhostID(100);
    role->doAutoFight();
    EXPECT_TRUE(role->_autoFight);
    port->cooling.clear();
    // setAimGhostID() had cleared this flag before the first decision; clearing it by hand gives
    // the second one the same start.
    role->_readyKeepAttack = false;
    role->doAutoFight();
    EXPECT_FALSE(role->_autoFight);
    EXPECT_FALSE(port->cdWait);
}

// Skill 109 blocks the cast while it cools, and also while liehuo is set. When neither holds it is
// sent on the own tile with the own id 1 as target, with no monster needed.
TEST_F(MainRoleTest, AutomaticSkillsPerJob) {
    self(JOB_ZS);
    port->learned = {109, 106};
    port->useState = {109, 106};
    port->cooling = {109};
    EXPECT_FALSE(role->autoSkillCheckAndCast());  // 109 cooling: 106 is not tried
    port->liehuo = true;
    port->cooling.clear();
    EXPECT_FALSE(role->autoSkillCheckAndCast());
    port->liehuo = false;
    EXPECT_TRUE(role->autoSkillCheckAndCast());
    EXPECT_EQ(port->take(), (std::vector<std::string>{"skill 109 10 10 1"}));
}

TEST_F(MainRoleTest, BeingHitInPeaceModeSelectsButDoesNotFightBack) {
    self();
    world->enterGhost(70, w::GHOST_PLAYER, "pk", 11, 10);
    port->mode = 101;
    role->startAutoFight();
    // Drops whatever the start sent, so the empty list below speaks for the hit alone.
    port->take();
    role->handleAttacked(70);
    EXPECT_EQ(role->getAimGhostID(), 70);
    EXPECT_TRUE(port->take().empty());
    role->handleAttacked(999);  // unknown attacker: ignored
    EXPECT_EQ(role->getAimGhostID(), 70);
}

// The single button event at the end comes from the stop, so the refused start dispatched none.
TEST_F(MainRoleTest, ParalysisSkipsDecisionsButStopStillWorks) {
    self();
    monster(100, 11, 10);
    port->mabi = true;
    role->startAutoFight();
    EXPECT_FALSE(role->_autoFight);
    role->quickAttack();
    EXPECT_TRUE(port->take().empty());
    role->stopAutoFight();
    EXPECT_EQ(port->eventsOf(app::EVENT_QUICKBUTTON_STATE).size(), 1u);
}

}  // namespace
