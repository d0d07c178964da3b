/*
 * Checks how the player's role picks a monster to fight and what follows from the pick. The
 * parameterized suite sets monsters around the own character, who stands at (10, 10), and asks
 * getAutoFightMonster for the best. The single tests then cover the task-target rule, selection,
 * collecting and extreme attribute values. Requests made by the role are read from the port with
 * take(), which also empties the record, so a later take() shows new requests alone.
 */
#include "tests/app/main_role/main_role_fixture.h"

namespace {

using app::Const::GHOST_MONSTER;

struct Candidate {
    int x, y;
    int hp;
    // Nil leaves the attribute off the monster altogether, while 0 is sent as an explicit value.
    plat::Value boss;
    std::string name;
};
struct PriorityCase {
    const char* what;
    std::vector<Candidate> monsters;
    std::optional<std::string> taskMon;
    int expectIndex;  // position in `monsters` of the one chosen
};

class TargetChoice : public MainRoleTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(TargetChoice, PicksTheBestMonsterInNativeOrder) {
    const auto& c = GetParam();
    self();
    if (c.taskMon) {
        port->targetMon = c.taskMon;
        // The name narrows the choice only on the task's own map; with a different map here, any
        // monster would count as the task target.
        port->targetMap = "field";
    }
    // Ids run from 100 in list order, so expectIndex 1 means monster 101.
    int id = 100;
    for (const auto& m : c.monsters) {
        std::vector<plat::wmsg::Attr> attrs = {{w::net_hp, m.hp}};
        if (!m.boss.isNil()) attrs.push_back({w::net_isboss, m.boss});
        monster(id++, m.x, m.y, attrs, m.name);
    }
    auto best = role->getAutoFightMonster();
    ASSERT_TRUE(best) << c.what;
    EXPECT_EQ(best->mID, 100 + c.expectIndex) << c.what;
}

// Squared distances from (10, 10) are 1 for (11, 10) and (9, 10), 16 for (14, 10) and 50 for (15,
// 15). Bosses compare HP before distance, ordinary monsters distance before HP, and a full tie
// keeps the first listed. Distance 0 is special: it neither displaces an earlier monster nor is
// displaced by a later one at distance 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetChoice,
    ::testing::Values(
        PriorityCase{"task target beats a boss", {{11, 10, 50, 1, "boss"}, {14, 10, 50, {}, "rat"}}, "rat", 1},
        PriorityCase{"boss beats a nearer ordinary", {{11, 10, 50, {}, "a"}, {15, 15, 50, 1, "b"}}, std::nullopt, 1},
        PriorityCase{"two bosses: less HP", {{11, 10, 50, 1, "a"}, {15, 15, 20, 1, "b"}}, std::nullopt, 1},
        PriorityCase{"two bosses equal HP: nearer", {{15, 15, 50, 1, "a"}, {11, 10, 50, 1, "b"}}, std::nullopt, 1},
        PriorityCase{"same distance: less HP", {{11, 10, 50, {}, "a"}, {9, 10, 20, {}, "b"}}, std::nullopt, 1},
        PriorityCase{"same distance and HP: first", {{11, 10, 50, {}, "a"}, {9, 10, 50, {}, "b"}}, std::nullopt, 0},
        PriorityCase{"own tile listed first stays", {{10, 10, 50, {}, "a"}, {11, 10, 50, {}, "b"}}, std::nullopt, 0},
        PriorityCase{"own tile listed second loses", {{11, 10, 50, {}, "a"}, {10, 10, 50, {}, "b"}}, std::nullopt, 0},
        PriorityCase{"boss value 2 never wins", {{15, 15, 50, 0, "a"}, {11, 10, 50, 2, "b"}}, std::nullopt, 0}));

TEST_F(MainRoleTest, OnAnotherMapEveryMonsterIsATaskTarget) {
    self();
    port->targetMon = "rat";
    port->targetMap = "town";
    monster(100, 11, 10, {}, "wolf");
    auto m = role->getAimGhost(100);
    EXPECT_TRUE(role->isTaskTargetMon(*m));
    port->targetMap = "field";
    EXPECT_FALSE(role->isTaskTargetMon(*m));
}

TEST_F(MainRoleTest, ASelectionTakesEffectInsideSelectSomeOne) {
    self();
    monster(100, 12, 10);
    role->_moveToNearAttack = true;
    plat::CCGhostManager::instance().selectSomeOne(100);
    EXPECT_EQ(role->getAimGhostID(), 100);
    EXPECT_FALSE(role->_moveToNearAttack);
    EXPECT_TRUE(port->changeAim);
    EXPECT_EQ(port->lastAim, 100);
}

TEST_F(MainRoleTest, ACollectableTargetIsWalkedToAndCollectedOnce) {
    self();
    monster(100, 14, 10, {{w::net_collecttime, 3}, {w::net_hp, 5}});
    plat::CCGhostManager::instance().selectSomeOne(100);
    role->quickAttack();
    EXPECT_TRUE(role->_moveToNearAttack);
    // Gives the role time to cover the four tiles; the request may go out once, not again on each
    // frame spent next to the target.
    frames(80);
    auto sent = port->take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "collect 100"), 1);
    // A collect already in progress gets no second request; HP 0 gets none either.
    port->bCollecting = true;
    role->doNearAttack();
    port->bCollecting = false;
    monster(101, 11, 11, {{w::net_collecttime, 3}, {w::net_hp, 0}});
    plat::CCGhostManager::instance().selectSomeOne(101);
    role->doNearAttack();
    EXPECT_TRUE(port->take().empty());
}

TEST_F(MainRoleTest, HugeAndTextAttributesStayInRange) {
    self();
    monster(100, 11, 10, {{w::net_hp, 1e300}});
    monster(101, 12, 10, {{w::net_hp, plat::Value("lots")}});
    auto a = role->getAimGhost(100), b = role->getAimGhost(101);
    // 1e300 fits no integer type, so the conversion has to clamp to a positive value; text that is
    // no number reads as 0.
    EXPECT_GT(a->mHp, 0);
    EXPECT_EQ(b->mHp, 0);
    EXPECT_TRUE(role->getAutoFightMonster());
    // A boolean boss flag is no boss: the nearer ordinary monster stays best.
    monster(102, 20, 20);
    plat::NetCC::instance().getGhostByID(102)->setNetValue(w::net_isboss, true);
    EXPECT_NE(role->getAutoFightMonster()->mID, 102);
}

}  // namespace
