// What the drawn world keeps: ghosts culled to the visible area, avatar layers chosen
// by looks, action and direction, the selection ring, and the game scene's map layer
// with its camera.
#include <gtest/gtest.h>

#include <functional>

#include "platform/native/avatar_layers.h"
#include "platform/native/bin_manager.h"
#include "platform/native/anim_manager.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/map_layer.h"
#include "platform/native/native_game_scene.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_messages.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture_cache.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

using namespace plat;
using plat::test::FakeWorld;
namespace w = plat::world;
namespace wmsg = plat::wmsg;

namespace {

class WorldDrawing : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        world = std::make_unique<FakeWorld>();
        // 48-pixel tiles: tile x spans [48x, 48x + 48) in pixels.
        world->enterMap("v001", FakeWorld::openGrid(100, 100));
        world->enterSelf(1, 10, 50);
    }
    void TearDown() override {
        world.reset();
        BinManager::instance().reset();
        AnimManager::instance().remAllAnimate();
        HeadlessApp::TearDown();
    }
    CCGhostManager& gm() { return CCGhostManager::instance(); }
    bool drawn(int id) {
        PixesGhost* g = gm().getPixesGhostByID(id);
        return g && g->getParent() == gm().getLivingLayer().get() && !g->isCulled();
    }
    // A view of 20 x 10 tiles whose left edge is at tile x `left` (pixels of the map).
    Rect viewFromTile(int left) { return Rect(float(left * 48), 40 * 48, 20 * 48, 10 * 48); }
    // The cloth look 1001: sheet 100100 with two frames facing right (mirrored left).
    bool writeClothSheet() {
        std::string dir = writablePath();
        TextureCache::instance().addSearchRoot(dir);
        plat::testing::writePng(dir + "anim/1/100100.png", 64, 32);
        plat::testing::writeFile(dir + "anim/1/100100.atlas",
                                 R"({"frames":{"100100_2_0":{"x":0,"y":0,"w":32,"h":32},"100100_2_1":{"x":32,"y":0,"w":32,"h":32}}})");
        plat::testing::writeFile(dir + "cloth.biz", "BIZ 1\n100100 2 5 0 -6\n");
        return BinManager::instance().loadBiz(GROUP_CLOTH, dir + "cloth.biz");
    }
    std::unique_ptr<FakeWorld> world;
};

TEST_F(WorldDrawing, OnlyGhostsInTheViewAndItsMarginKeepDrawnNodes) {
    // The view covers tiles x 20..39 and (pixel rows 40..49 from the bottom) y 50..59.
    struct Case {
        int id, x, y;
        bool drawn;
    } cases[] = {
        {10, 25, 55, true},    // inside
        {11, 18, 55, true},    // two tiles left of it: inside the margin
        {12, 12, 55, false},   // eight tiles left: gone
        {13, 45, 55, false},   // right of it
        {14, 25, 30, false},   // far above on the map
        {15, 25, 61, true},    // just below, its box reaches into the margin
    };
    gm().setViewRect(viewFromTile(20));
    for (const auto& c : cases) world->enterGhost(c.id, w::GHOST_MONSTER, "m", c.x, c.y);
    for (const auto& c : cases) {
        EXPECT_EQ(drawn(c.id), c.drawn) << c.id;
        EXPECT_TRUE(gm().getPixesGhostByID(c.id)) << "culled ghosts stay known: " << c.id;
    }
    EXPECT_TRUE(drawn(1)) << "the own avatar is always drawn";
    EXPECT_EQ(gm().drawnGhostCount(), 4u);  // 10, 11, 15 and the own avatar

    // The camera moves right by ten tiles: 13 comes in, 11 goes.
    gm().setViewRect(viewFromTile(30));
    EXPECT_TRUE(drawn(13));
    EXPECT_FALSE(drawn(11));
    // A culled ghost is not touched where it stands.
    PixesGhost* g11 = gm().getPixesGhostByID(11);
    EXPECT_EQ(gm().isTouchGhost(g11->getPosition() + Vec2(0, 20)), 0);

    // Without a view (no game scene) every ghost is drawn again.
    gm().clearViewRect();
    for (const auto& c : cases) EXPECT_TRUE(drawn(c.id)) << c.id;
}

TEST_F(WorldDrawing, AGhostWalkingOutOfViewIsCulledWhenItsStepEnds) {
    gm().setViewRect(viewFromTile(20));
    world->enterGhost(20, w::GHOST_MONSTER, "m", 17, 55);
    ASSERT_TRUE(drawn(20));
    for (int x = 17; x > 12; --x) {
        world->stepGhost(20, x, 55, x - 1, 55);
        world->run(30);
    }
    EXPECT_FALSE(drawn(20));
    world->stepGhost(20, 12, 55, 13, 55);
    for (int x = 13; x < 18; ++x) {
        world->run(30);
        world->stepGhost(20, x, 55, x + 1, 55);
    }
    world->run(30);
    EXPECT_TRUE(drawn(20));
}

TEST_F(WorldDrawing, FramesComeFromTheAvatarDataByActionAndDirection) {
    auto& bm = BinManager::instance();
    std::string dir = writablePath();
    plat::testing::writeFile(dir + "cloth.biz", "BIZ 1\n100100 4 5 0 -6\n100101 6 8 0 0\n100105 3 1 0 0\n");
    ASSERT_TRUE(bm.loadBiz(GROUP_CLOTH, dir + "cloth.biz"));
    struct Case {
        int state, dir;
        bool found;
        int sheet, direction;
        bool flip;
    } cases[] = {
        {w::STATE_IDLE, w::DIR_RIGHT, true, 100100, w::DIR_RIGHT, false},
        {w::STATE_IDLE, w::DIR_LEFT, true, 100100, w::DIR_RIGHT, true},        // five directions: mirrored
        {w::STATE_IDLE, w::DIR_UP_LEFT, true, 100100, w::DIR_UP_RIGHT, true},
        {w::STATE_IDLE, w::DIR_DOWN, true, 100100, w::DIR_DOWN, false},
        {w::STATE_WALK, w::DIR_LEFT, true, 100101, w::DIR_LEFT, false},        // eight: drawn as they are
        {w::STATE_DIE, w::DIR_LEFT, true, 100105, 0, false},                   // one for all
        {w::STATE_ATTACK, w::DIR_LEFT, false, 100103, 0, false},               // no record
    };
    for (const auto& c : cases) {
        LayerFrames f = chooseFrames(GROUP_CLOTH, 1001, c.state, c.dir);
        EXPECT_EQ(f.found, c.found) << c.state << "/" << c.dir;
        EXPECT_EQ(f.sheet, c.sheet) << c.state << "/" << c.dir;
        if (!c.found) continue;
        EXPECT_EQ(f.direction, c.direction) << c.state << "/" << c.dir;
        EXPECT_EQ(f.flipX, c.flip) << c.state << "/" << c.dir;
    }
    EXPECT_FALSE(chooseFrames(GROUP_CLOTH, 0, w::STATE_IDLE, 2).found) << "no look, no layer";
    // Facing away the weapon goes behind the cloth and the wing in front.
    auto away = layerOrder(w::DIR_UP), toward = layerOrder(w::DIR_DOWN);
    auto pos = [](const std::array<int, 4>& o, int g) { return std::find(o.begin(), o.end(), g) - o.begin(); };
    EXPECT_LT(pos(away, GROUP_WEAPON), pos(away, GROUP_CLOTH));
    EXPECT_GT(pos(away, GROUP_WING), pos(away, GROUP_CLOTH));
    EXPECT_GT(pos(toward, GROUP_WEAPON), pos(toward, GROUP_CLOTH));
    EXPECT_LT(pos(toward, GROUP_WING), pos(toward, GROUP_CLOTH));
}

TEST_F(WorldDrawing, AvatarLayersPlayTheirSheetAndGoWhenCulled) {
    ASSERT_TRUE(writeClothSheet());
    world->enterGhost(30, w::GHOST_MONSTER, "m", 12, 50, {{w::net_cloth, 1001}});
    world->deliver(wmsg::write(wmsg::GhostTurn{30, w::DIR_LEFT}));
    PixesGhost* g = gm().getPixesGhostByID(30);
    auto cloth = std::dynamic_pointer_cast<Sprite>(g->part("body")->getChildByName("cloth"));
    ASSERT_TRUE(cloth);
    EXPECT_TRUE(cloth->isFlippedX());
    EXPECT_EQ(cloth->getPosition().y, -6);
    EXPECT_EQ(cloth->getNumberOfRunningActions(), 1u);
    // Walking has no sheet here: the layer goes rather than showing the idle frames.
    world->stepGhost(30, 12, 50, 13, 50);
    world->run(1);
    EXPECT_FALSE(g->part("body")->getChildByName("cloth"));
    world->run(40);
    EXPECT_TRUE(g->part("body")->getChildByName("cloth"));
    gm().setViewRect(viewFromTile(60));
    EXPECT_FALSE(g->part("body")->getChildByName("cloth"));
}

// Every kind of entity leaves the view (culled), comes back into it (unculled), and
// leaves the world while culled to come back under the same id (recycled): the kinds
// with a body drop their layers off screen and show them again in view, the others have
// none to drop.
TEST_F(WorldDrawing, EveryKindIsCulledUnculledAndRecycled) {
    ASSERT_TRUE(writeClothSheet());
    const int kinds[] = {w::GHOST_NPC,   w::GHOST_PLAYER,  w::GHOST_MONSTER, w::GHOST_ITEM,
                         w::GHOST_SLAVE, w::GHOST_NEUTRAL, w::GHOST_DART};
    const Rect inView = viewFromTile(0), away = viewFromTile(60);
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        const int id = 100 + kind;
        auto enter = [&] {
            if (kind == w::GHOST_ITEM) world->enterItem(id, 7, "drop", 12, 52);
            else world->enterGhost(id, kind, "e", 12, 52, {{w::net_cloth, 1001}});
            // The sheet has frames facing right only.
            world->deliver(wmsg::write(wmsg::GhostTurn{uint32_t(id), w::DIR_RIGHT}));
        };
        auto layered = [&] {
            NodePtr body = gm().getPixesGhostByID(id)->part("body");
            return body && body->getChildByName("cloth") != nullptr;
        };
        const bool hasBody = w::hasAvatarBody(kind);
        gm().setViewRect(inView);
        enter();
        ASSERT_TRUE(drawn(id));
        EXPECT_EQ(layered(), hasBody);
        struct Phase {
            const char* name;
            std::function<void()> act;
            bool drawn;
        };
        const Phase phases[] = {
            {"culled", [&] { gm().setViewRect(away); }, false},
            {"unculled", [&] { gm().setViewRect(inView); }, true},
            {"culled again", [&] { gm().setViewRect(away); }, false},
            {"gone while culled, back under its id", [&] { world->leave(id); enter(); }, false},
            {"recycled, in view", [&] { gm().setViewRect(inView); }, true},
        };
        for (const auto& p : phases) {
            SCOPED_TRACE(p.name);
            p.act();
            ASSERT_TRUE(gm().getPixesGhostByID(id));
            EXPECT_EQ(drawn(id), p.drawn);
            EXPECT_EQ(gm().getPixesGhostByID(id)->isCulled(), !p.drawn);
            EXPECT_EQ(layered(), hasBody && p.drawn);
        }
        world->leave(id);
    }
}

TEST_F(WorldDrawing, TheSelectionRingFollowsTheSelection) {
    world->enterGhost(40, w::GHOST_MONSTER, "a", 12, 50);
    world->enterGhost(41, w::GHOST_MONSTER, "b", 13, 50);
    auto ringOn = [&](int id) { return gm().getPixesGhostByID(id)->isSelected(); };
    gm().selectSomeOne(40);
    EXPECT_TRUE(ringOn(40));
    gm().selectSomeOne(41);
    EXPECT_FALSE(ringOn(40));
    EXPECT_TRUE(ringOn(41));
    gm().selectSomeOne(999);  // not in view: nobody
    EXPECT_FALSE(ringOn(41));
    gm().selectSomeOne(40);
    world->leave(40);
    gm().selectSomeOne(41);
    EXPECT_TRUE(ringOn(41));
}

TEST(WorldCamera, TheViewFollowsTheFocusWithinTheMap) {
    struct Case {
        Vec2 focus;
        Size map;
        Vec2 origin;
    } cases[] = {
        {{1000, 800}, {2000, 2000}, {250, 200}},      // centred
        {{100, 100}, {2000, 2000}, {0, 0}},           // held at the lower-left corner
        {{1990, 1990}, {2000, 2000}, {500, 800}},     // and at the upper-right one
        {{100, 100}, {1000, 600}, {-250, -300}},      // a small map sits in the middle
    };
    for (const auto& c : cases) {
        Rect v = MapLayer::cameraView(c.focus, {1500, 1200}, c.map);
        EXPECT_FLOAT_EQ(v.origin.x, c.origin.x) << c.focus.x;
        EXPECT_FLOAT_EQ(v.origin.y, c.origin.y) << c.focus.y;
    }
}

TEST_F(WorldDrawing, TheGameSceneDrawsTheWorldUnderItsLayersAndFollowsTheAvatar) {
    auto scene = NativeGameScene::create();
    director().runWithScene(scene);
    auto hud = Node::create();
    scene->addChild(hud);
    step(2);
    auto map = scene->getChildByName("map_dest");
    ASSERT_TRUE(map);
    EXPECT_EQ(gm().getLivingLayer()->getParent(), map.get());
    ASSERT_EQ(scene->getChildren().front(), map) << "the world draws first, the HUD above it";
    // The own avatar (tile 10, 50) is near the left edge: the camera holds at x 0 and
    // centres it vertically.
    Rect view = scene->getMapLayer()->viewRect();
    Vec2 own = gm().getMainAvatar()->getPosition();
    EXPECT_FLOAT_EQ(view.origin.x, 0);
    EXPECT_FLOAT_EQ(view.origin.y + view.size.height / 2, own.y);
    Vec2 onScreen = map->getPosition() + own;
    EXPECT_FLOAT_EQ(onScreen.y, director().getVisibleOrigin().y + director().getVisibleSize().height / 2);
    // Far ghosts are culled by the scene's camera without anyone asking.
    world->enterGhost(50, w::GHOST_MONSTER, "far", 90, 50);
    EXPECT_FALSE(drawn(50));
}

}  // namespace
