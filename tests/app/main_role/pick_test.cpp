/*
 * Checks how the role collects drops: which one doAutoPick() walks to, which it asks for from a
 * distance, and how a pick under the feet is delayed. Arriving on a drop or ending an action there
 * stores a due time in _pickItemDelay, and update() makes the pick once that time has come. Tests
 * set _autoPick or start hang-up, then read the selection, the requests or the item's marked
 * state.
 */
#include "tests/app/main_role/main_role_fixture.h"

namespace {

// An owner of 0 is free, 1 is the own character and 7 someone else; a nil owner leaves the
// attribute as enterItem() set it.
struct Drop {
    int id, type, x, y;
    plat::Value owner;
};
// The equipment set holds item types, not ids: {2} turns each drop of type 2 into equipment.
struct PickCase {
    const char* what;
    std::vector<Drop> drops;
    std::set<int> equipment;
    int chosen;  // 0: none
};
class PickChoice : public MainRoleTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickChoice, WalksToTheBestDrop) {
    const auto& c = GetParam();
    self();
    port->equipment = c.equipment;
    for (const auto& d : c.drops) {
        world->enterItem(d.id, d.type, "drop", d.x, d.y, 0);
        if (!d.owner.isNil()) plat::NetCC::instance().getGhostByID(d.id)->setNetValue(w::net_item_owner, d.owner);
    }
    role->_autoPick = true;
    bool walked = role->doAutoPick();
    EXPECT_EQ(walked, c.chosen != 0) << c.what;
    EXPECT_EQ(plat::CCGhostManager::instance().getSelectedID(), c.chosen) << c.what;
}

// Equipment outranks distance, so type 2 ten tiles away beats a plain drop next to the player.
// Otherwise the nearer one wins, with a step across counted as 48 and a step up as 32: the drop at
// (10, 9) beats the one at (11, 10) though it is listed second.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickChoice,
    ::testing::Values(
        PickCase{"equipment ten tiles away first", {{200, 1, 11, 10, 0}, {201, 2, 20, 10, 0}}, {2}, 201},
        PickCase{"one up (32) before one across (48)", {{200, 1, 11, 10, 0}, {201, 1, 10, 9, 0}}, {}, 201},
        PickCase{"equal distance: the first listed", {{200, 1, 11, 10, 0}, {201, 1, 9, 10, 0}}, {}, 200},
        PickCase{"another player's drop is skipped", {{200, 1, 11, 10, 7}, {201, 1, 13, 10, 0}}, {}, 201},
        PickCase{"a text owner is skipped", {{200, 1, 11, 10, "x"}}, {}, 0},
        PickCase{"the own drop counts", {{200, 1, 12, 10, 1}}, {}, 200},
        PickCase{"under the feet at distance 0", {{200, 1, 10, 10, 0}, {201, 1, 11, 10, 0}}, {}, 200}));

// One call asks for both drops, two and three tiles away. On the listed maps it still returns true
// but sends no request.
TEST_F(MainRoleTest, TheRangePickAsksForEveryNearDropExceptOnListedMaps) {
    self();
    world->enterItem(200, 1, "a", 12, 10, 0);
    world->enterItem(201, 1, "b", 13, 10, 7);
    role->_autoPick = true;
    role->doAutoPick();
    EXPECT_EQ(port->take(), (std::vector<std::string>{"pick 200 12 10", "pick 201 13 10"}));
    for (const char* map : {"xinshou", "huayuan7"}) {
        port->map = map;
        avatar()->clearAutoMove();
        EXPECT_TRUE(role->doAutoPick());
        EXPECT_TRUE(port->take().empty()) << map;
    }
}

TEST_F(MainRoleTest, AWalkOntoADropPicksIt400msLaterAndRestartsHangUp) {
    self();
    world->enterItem(200, 1, "a", 13, 10, 0);
    world->enterItem(201, 1, "b", 13, 10, 0);
    role->startAutoFight();
    role->_aiKeepAttack = false;
    frames(1);
    EXPECT_TRUE(role->_moveEndAutoPick);
    port->take();
    // The limit of 200 frames turns a walk that never arrives into a failure and not an endless
    // loop.
    int waited = 0;
    while (!role->_pickItemDelay && waited < 200) frames(1), ++waited;
    ASSERT_TRUE(role->_pickItemDelay);
    double due = *role->_pickItemDelay;
    EXPECT_DOUBLE_EQ(due - app::Game::getTime(), 400);
    // The pick under the feet marks the item before it asks.
    auto markedItem = [](int id) { return app::isSet(plat::NetCC::instance().getGhostByID(id)->NetAttr(w::net_state)); };
    // The time is checked before each frame while item 200 is unmarked, so the pick has to come in
    // the first frame that reaches the due time; the check after the loop rules out an earlier
    // one.
    while (!markedItem(200)) {
        ASSERT_LT(app::Game::getTime(), due);
        frames(1);
    }
    EXPECT_GE(app::Game::getTime(), due);
    EXPECT_FALSE(markedItem(201));  // one item per delay
    EXPECT_TRUE(role->_autoFight);
    // Hang-up began at x = 10; its start position is now the tile of the drop.
    EXPECT_EQ(role->_aiStartPos->x, 13);
}

// Drops with a text owner are skipped when choosing where to walk, but one under the feet is still
// picked.
TEST_F(MainRoleTest, AnActionEndOnADropPicksIt300msLaterWithATextOwnerAsFree) {
    self();
    world->enterItem(200, 1, "a", 10, 10, 0);
    plat::NetCC::instance().getGhostByID(200)->setNetValue(w::net_item_owner, "nobody");
    role->mainrole_action_end(avatar());
    ASSERT_TRUE(role->_pickItemDelay);
    EXPECT_DOUBLE_EQ(*role->_pickItemDelay - app::Game::getTime(), 300);
    // Moves the due time to the present so that one update() picks without waiting.
    role->_pickItemDelay = app::Game::getTime();
    role->update();
    EXPECT_EQ(port->take(), (std::vector<std::string>{"pick 200 10 10"}));
    port->full = true;
    EXPECT_FALSE(role->doAutoPick(true));
}

}  // namespace
