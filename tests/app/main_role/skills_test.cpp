/*
 * Follows a skill from the button to its request, written as "skill id x y target".
 * startCastSkill() sends at once when the target is in reach; otherwise it stores the skill in
 * _moveToUseMagic, or sets _moveToNearAttack for a plain hit, and the request follows on arrival.
 * quickAttack() chooses the skill itself unless it is given one. Ground skills take another path:
 * they arm a grid on the port, and their cast can wait until keep-attack ends.
 */
#include "tests/app/main_role/main_role_fixture.h"

#include "src/app/bus/events.h"

namespace {

using namespace app::Const;

// The target is 4 tiles away and each skill reaches 8, so no walk is involved. Alone it draws 405;
// with a second monster beside it the choice becomes 414, still aimed at the first.
TEST_F(MainRoleTest, AMagePressingAttackCastsThunderOrItsGroupSwitches) {
    self(JOB_FS);
    port->learned = {405, 414, 411};
    port->useState = {405, 414, 411};
    port->maxDis = {{405, 8}, {414, 8}, {411, 8}};
    monster(100, 14, 10);
    plat::CCGhostManager::instance().selectSomeOne(100);
    role->quickAttack();
    auto sent = port->take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "skill 405 14 10 100"), sent.end());
    monster(101, 15, 10);  // a second monster around the target: ice roar
    role->quickAttack();
    sent = port->take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "skill 414 14 10 100"), sent.end());
    // An attack-skill button casts exactly that skill and ends keep-attack.
    role->quickAttack(405);
    sent = port->take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "skill 405 14 10 100"), sent.end());
    EXPECT_FALSE(role->_aiKeepAttack);
}

// The target is 10 tiles away and the reach is 3. The neighbour at (21, 10) is there to tempt a
// switch to 414, yet 405 is what arrives, and only once in 200 frames.
TEST_F(MainRoleTest, ASpellOutOfRangeWalksOnceAndCastsOnArrivalWithoutSwitches) {
    self(JOB_FS);
    port->learned = {405, 414};
    port->useState = {405, 414};
    port->maxDis = {{405, 3}};
    monster(100, 20, 10);
    monster(101, 21, 10);
    plat::CCGhostManager::instance().selectSomeOne(100);
    role->startCastSkill(405);
    EXPECT_EQ(role->_moveToUseMagic, 405);
    EXPECT_TRUE(role->_moveAndUseMagic);
    role->startCastSkill(504);  // a second walking cast does not replace the first
    EXPECT_EQ(role->_moveToUseMagic, 405);
    frames(200);
    auto sent = port->take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](auto& s) { return s.rfind("skill", 0) == 0; }), 1);
    EXPECT_EQ(sent.back(), "skill 405 20 10 100");
    auto [x, y] = ownTile();
    // tileDist2() is a squared distance, so the limit of 9 is the reach of 3 tiles.
    EXPECT_LE(app::tileDist2(x, y, 20, 10), 9);
}

// The offset of the monster from the own tile, and whether the hit goes out without a step.
struct StabCase {
    int dx, dy;
    bool sentFromHere;
};
class StabReach : public MainRoleTest, public ::testing::WithParamInterface<StabCase> {};

// Each case ends in exactly one of two ways: the hit is the last request, or the approach flag is
// set.
TEST_P(StabReach, APlainHitReachesTwoTilesInLineWithStabOn) {
    auto c = GetParam();
    self();
    port->cisha = true;
    port->learned = {103};
    monster(100, 10 + c.dx, 10 + c.dy);
    plat::CCGhostManager::instance().selectSomeOne(100);
    role->startCastSkill(100);
    auto sent = port->take();
    std::string hit = "skill 100 " + std::to_string(10 + c.dx) + " " + std::to_string(10 + c.dy) + " 100";
    EXPECT_EQ(!sent.empty() && sent.back() == hit, c.sentFromHere) << c.dx << "," << c.dy;
    EXPECT_EQ(role->_moveToNearAttack, !c.sentFromHere);
}

// All eight straight and diagonal offsets of two tiles are in line. (1, -2) and (-2, 1) are just
// as near but lie between two directions, so they call for an approach.
INSTANTIATE_TEST_SUITE_P(EightWays, StabReach,
                         ::testing::Values(StabCase{0, -2, true}, StabCase{2, -2, true}, StabCase{2, 0, true},
                                           StabCase{2, 2, true}, StabCase{0, 2, true}, StabCase{-2, 2, true},
                                           StabCase{-2, 0, true}, StabCase{-2, -2, true}, StabCase{1, -2, false},
                                           StabCase{-2, 1, false}));

TEST_F(MainRoleTest, TheApproachStepsThroughIndexTwoThenHitsOnce) {
    self();
    monster(100, 15, 10);
    plat::CCGhostManager::instance().selectSomeOne(100);
    role->startCastSkill(100);
    EXPECT_TRUE(role->_moveToNearAttack);
    frames(120);
    auto sent = port->take();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "skill 100 15 10 100"), 1);
    EXPECT_FALSE(role->_moveToNearAttack);
    auto [x, y] = ownTile();
    // Less than 4 in squared tiles means closer than two tiles: a neighbour gives 1, or 2 on the
    // diagonal.
    EXPECT_LT(app::tileDist2(x, y, 15, 10), 4);
}

// The aim itself moves to monster 101, not just the tile of this one hit.
TEST_F(MainRoleTest, StandingOnTheTargetTurnsToAnotherMonsterAround) {
    self();
    monster(100, 10, 10);
    monster(101, 11, 10);
    plat::CCGhostManager::instance().selectSomeOne(100);
    role->startCastSkill(100);
    EXPECT_EQ(role->getAimGhostID(), 101);
    auto sent = port->take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "skill 100 11 10 101");
}

// Pressing the same ground skill twice arms and then disarms it, with one event for each press.
// Among the grid skills 512 replaces 507 directly, so the three events are 507 on, 512 on and 512
// off.
TEST_F(MainRoleTest, GroundSkillsArmToggleAndWaitForKeepAttack) {
    self(JOB_FS);
    role->startCastSkill(409);
    role->startCastSkill(409);
    auto ev = port->eventsOf(app::EVENT_GROUND_SKILL_STATE);
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_NE(ev[0].find("\"skill_type\":409"), std::string::npos);
    EXPECT_FALSE(port->castGrid);
    role->startCastSkill(507);
    EXPECT_EQ(port->selectGrid, 507);
    role->startCastSkill(512);
    EXPECT_EQ(port->selectGrid, 512);
    role->startCastSkill(512);
    EXPECT_FALSE(port->selectGrid);
    EXPECT_EQ(port->eventsOf(app::EVENT_GRID_SKILL_STATE).size(), 3u);

    role->_aiKeepAttack = true;
    role->pushGridSkillWait(409, 3, 4);
    // There is room for one waiting skill: this push replaces the tile (3, 4), and only (5, 6) is
    // sent once keep-attack ends.
    role->pushGridSkillWait(409, 5, 6);
    EXPECT_TRUE(port->take().empty());
    role->_aiKeepAttack = false;
    frames(1);
    auto sent = port->take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "skill 409 5 6 0");
}

// Id 1 is the own character. The alert, which says that one cannot target oneself, is the only
// output, so no skill request slips out beside it.
TEST_F(MainRoleTest, ADamageSkillAtOneselfIsRefusedWithANotice) {
    self(JOB_FS);
    port->learned = {416};
    role->setAimGhostID(1);
    role->startCastSkill(416);
    auto sent = port->take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "alert 不能以自己为目标 alert");
}

// Skill 504 reaches 8 tiles and could be cast at a target 5 away, but an unpoisoned target brings
// 503 first, which reaches only 2. Buff 31001 on the monster counts as poison, and then 504 goes
// out as asked.
TEST_F(MainRoleTest, TheTaoistSwitchesToPoisonOnAnUnpoisonedTarget) {
    self(JOB_DS);
    port->learned = {503, 504};
    port->useState = {503};
    port->maxDis = {{503, 2}, {504, 8}};
    monster(100, 15, 10);
    plat::CCGhostManager::instance().selectSomeOne(100);
    role->startCastSkill(504);
    EXPECT_EQ(role->_moveToUseMagic, 503);  // poison is out of its reach: walk for poison
    port->buffs = {{100, 31001}};
    role->stopAutoFight();
    role->startCastSkill(504);
    auto sent = port->take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "skill 504 15 10 100"), sent.end());
}

// The own slave straight ahead does not count, so the monster at (11, 11) is one target and not
// enough. The slave with owner 7 at (9, 11) makes it two, and skill 104 becomes the warrior's
// choice.
TEST_F(MainRoleTest, HalfMoonCountsOthersButNotTheOwnSlave) {
    self();
    port->banyue = true;
    port->learned = {104};
    // Facing down (4): tiles at directions 3, 4, 5 and 6.
    world->enterGhost(60, w::GHOST_SLAVE, "mine", 10, 11, {{w::net_item_owner, 1}});
    monster(100, 11, 11);
    EXPECT_FALSE(role->canCastBanYue());
    world->enterGhost(61, w::GHOST_SLAVE, "theirs", 9, 11, {{w::net_item_owner, 7}});
    EXPECT_TRUE(role->canCastBanYue());
    EXPECT_EQ(role->getWarriorSkill(), 104);
}

}  // namespace
