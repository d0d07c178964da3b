// Taps on the world: which entity a tap uses, selection rings, map taps with their click
// marks, the automatic walk hook and the statues' touch rectangles; and taps on the HUD's
// main-menu row, which lies over the other bottom parts while it is open.
#include "src/app/scenes/scene_game_touch.h"

#include "src/app/hud/UICenterBottom.h"
#include "tests/app/scenes/game_scene_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace gs {
namespace {

using app::UISceneGame;
using app::scene_game::view;

class GameSceneTouch : public GameSceneTest {
protected:
    // The screen point at the middle of an entity's touch box.
    plat::Vec2 pointOn(int id) {
        const plat::Rect box = drawn(id)->touchBox();
        const plat::Vec2 mid{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        return plat::CCGhostManager::instance().getLivingLayer()->convertToWorldSpace(mid);
    }
    int selected() { return plat::CCGhostManager::instance().getSelectedID(); }
};

TEST_F(GameSceneTouch, TapPriorityTable) {
    struct Entity {
        int id, kind;
        std::vector<plat::wmsg::Attr> attrs;
    };
    struct Case {
        const char* what;
        std::vector<Entity> onOneTile;
        int tapped;  // the entity whose box is tapped
        bool used;
        int selected;
    };
    const Case cases[] = {
        {"a monster before a player", {{31, w::GHOST_MONSTER, {}}, {21, w::GHOST_PLAYER, {}}}, 31, true, 31},
        {"a dead player is used, not selected", {{21, w::GHOST_PLAYER, {{w::net_dead, 1}}}}, 21, true, 0},
        {"two NPCs on each other: used, neither", {{41, w::GHOST_NPC, {}}, {42, w::GHOST_NPC, {}}}, 41, true, 0},
        {"the own summoned creature alone", {{51, w::GHOST_SLAVE, {{w::net_item_owner, 1}}}}, 51, true, 0},
        {"a single NPC is selected", {{41, w::GHOST_NPC, {}}}, 41, true, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Entity& e : c.onOneTile) world->enterGhost(e.id, e.kind, "e", 24, 24, e.attrs);
        if (!scene) enter();
        plat::CCGhostManager::instance().selectSomeOne(0);
        EXPECT_EQ(UISceneGame.handleGhostsTouched(pointOn(c.tapped)), c.used);
        EXPECT_EQ(selected(), c.selected);
        for (const Entity& e : c.onOneTile) world->leave(e.id);
    }
    EXPECT_FALSE(UISceneGame.handleGhostsTouched({-500, -500}));
}

TEST_F(GameSceneTouch, AnItemUnderTheTapComesBeforeAMonster) {
    world->enterGhost(31, w::GHOST_MONSTER, "m", 24, 24);
    world->enterItem(61, 1001, "药", 24, 24);
    enter();
    ASSERT_TRUE(UISceneGame.handleGhostsTouched(pointOn(61)));
    EXPECT_EQ(selected(), 61);
}

TEST_F(GameSceneTouch, SelectionRingsMoveWithTheSelection) {
    world->enterGhost(31, w::GHOST_MONSTER, "a", 22, 20);
    world->enterGhost(32, w::GHOST_MONSTER, "b", 21, 20);
    enter();
    plat::CCGhostManager::instance().selectSomeOne(31);
    EXPECT_TRUE(drawn(31)->getEffect("selected"));
    plat::CCGhostManager::instance().selectSomeOne(32);
    EXPECT_FALSE(drawn(31)->getEffect("selected"));
    auto ring = drawn(32)->getEffect("selected");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->getLocalZOrder(), -10);
}

// A tap through the screen's touch path: the joystick layer in front hands it to the
// entity test, which moves the selection and its rings while the touch is still being
// offered to the nodes behind, the old ring among them.
TEST_F(GameSceneTouch, ATapMovesTheSelectionFromOneMonsterToAnother) {
    world->enterGhost(31, w::GHOST_MONSTER, "a", 23, 20);
    world->enterGhost(32, w::GHOST_MONSTER, "b", 20, 23);
    enter();
    ASSERT_TRUE(UISceneGame.m_layerRocker);
    for (int id : {31, 32, 31}) {
        SCOPED_TRACE(id);
        const int other = id == 31 ? 32 : 31;
        plat::testing::tapAt(pointOn(id));
        EXPECT_EQ(selected(), id);
        EXPECT_TRUE(drawn(id)->isSelected());
        EXPECT_TRUE(drawn(id)->getEffect("selected"));
        EXPECT_FALSE(drawn(other)->isSelected());
        EXPECT_FALSE(drawn(other)->getEffect("selected"));
    }
}

TEST_F(GameSceneTouch, FourMapTapsLeaveThreeMarksThatFade) {
    enter();
    for (int i = 0; i < 4; ++i) {
        plat::Value pos = plat::Value::map();
        pos.set("x", 300 + 10 * i);
        pos.set("y", 300);
        raise("EVENT_MAP_TOUCHED", {{"pos", pos}});
    }
    EXPECT_EQ(view().clickMarks.size(), 3u);
    advance(0.6);
    EXPECT_EQ(view().clickMarks.size(), 0u);
    raise("EVENT_MAP_TOUCHED", {{"pos", plat::Value("nonsense")}});
    EXPECT_EQ(view().clickMarks.size(), 0u);
}

TEST_F(GameSceneTouch, AutomaticWalkHook) {
    enter();
    app::game.aimPos = app::CellPos{3, 4};
    app::scene_game::mainrole_auto_move(1, 0, 0);
    EXPECT_TRUE(app::game.isAutoMove);
    EXPECT_EQ(app::game.aimPos, (app::CellPos{3, 4}));
    app::scene_game::mainrole_auto_move(1, 7, 8);
    EXPECT_EQ(app::game.aimPos, (app::CellPos{7, 8}));
    app::scene_game::mainrole_auto_move(0, 0, 0);
    EXPECT_FALSE(app::game.isAutoMove);
    EXPECT_FALSE(app::game.aimPos);
}

TEST_F(GameSceneTouch, StatueTouchRectangles) {
    using app::scene_game::handleTouchPixels;
    EXPECT_TRUE(handleTouchPixels(41072, 40, 30));
    EXPECT_TRUE(handleTouchPixels(42024, 40, 30));
    EXPECT_TRUE(handleTouchPixels(41072, 60, 300));
    EXPECT_FALSE(handleTouchPixels(42024, 60, 300));
    EXPECT_FALSE(handleTouchPixels(10000, 40, 30));
    EXPECT_TRUE(app::scene_game::check_touch_pos(0, 41072));
    EXPECT_FALSE(app::scene_game::check_touch_pos(0, 10000));
}

TEST_F(GameSceneTouch, AnEntityLeavingTheViewHidesItsHead) {
    world->enterGhost(21, w::GHOST_PLAYER, "p", 22, 20);
    enter();
    plat::CCGhostManager::instance().selectSomeOne(21);
    ASSERT_EQ(view().shownId, 21);
    app::scene_game::ghost_map_bye(21);
    EXPECT_EQ(view().shownId, 0);
    EXPECT_EQ(selected(), 0);
    EXPECT_FALSE(view().headRoot.lock()->isVisible());
}

}  // namespace
}  // namespace gs

namespace gs {
namespace {

// Every button of the open row takes its own tap, in the fight layout (item bar and
// centre-bottom strip beside it) and in the menu layout (item bar moved away).
TEST_F(GameSceneTouch, EachButtonOfTheMainMenuRowOpensItsScreen) {
    enter();
    auto rb = UISceneGame.m_rbPartUI;
    ASSERT_TRUE(rb);
    auto centreOf = [&](const std::string& name) {
        auto w = rb->findByName(name);
        EXPECT_TRUE(w) << name;
        return w ? plat::testing::centreOf(*w) : plat::Vec2{};
    };
    struct Case {
        const char* button;
        const char* opens;  // "" for a sub-menu button
    } cases[] = {
        {"btn_main_avatar", "main_avatar"},   {"btn_main_skill", "main_skill"},   {"btn_main_equip", ""},
        {"btn_main_furnace", "main_furnace"}, {"btn_main_wing", "btn_main_wing"}, {"btn_main_puzzle", "main_puzzle"},
        {"btn_main_social", ""},              {"btn_main_achieve", "main_achieve"}, {"btn_main_rank", "btn_main_rank"},
        {"btn_main_system", "menu_setting"},
    };
    for (const char* layout : {"fight", "menu"}) {
        SCOPED_TRACE(layout);
        if (std::string(layout) == "menu") {
            app::UICenterBottom::handleSetPKNoraml();
            step(20);
        }
        plat::testing::tapAt(centreOf("btn_control_func"));
        for (const Case& c : cases) {
            const size_t opens = count("EVENT_OPEN_PANEL");
            plat::testing::tapAt(centreOf(c.button));
            if (!*c.opens) {
                EXPECT_TRUE(rb->findByName("box_sub_menu")->isVisible()) << c.button;
                EXPECT_EQ(count("EVENT_OPEN_PANEL"), opens) << c.button;
                continue;
            }
            ASSERT_EQ(count("EVENT_OPEN_PANEL"), opens + 1) << c.button;
            EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), c.opens);
            raise("EVENT_CLOSE_PANEL", {{"str", plat::Value(c.opens)}});
            step(2);
        }
        // Closed again for the next layout.
        plat::testing::tapAt(centreOf("btn_control_func"));
    }
}

}  // namespace
}  // namespace gs
