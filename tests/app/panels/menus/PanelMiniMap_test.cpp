// The world map screen: the route trail (which steps get dots, destinations, bad
// direction codes), the image space, trimming, the image tap, NPC and exit dots, the
// teleport button and a tap that walks the avatar end to end.
#include "src/app/panels/menus/PanelMiniMap.h"

#include <gtest/gtest.h>

#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_main_avatar.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/texture_cache.h"
#include "platform/ui/touch_dispatcher.h"
#include "src/app/game.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/net/net_client.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/widget_helpers.h"

namespace {

namespace mm = app::minimap;
using plat::TouchPhase;
using plat::Vec2;

// Steps as the path finder lists them: the last entry is the first step.
std::vector<int> stepsOf(std::vector<int> firstToLast) { return {firstToLast.rbegin(), firstToLast.rend()}; }

// Dots fall on every third step counted from step 1, or on every step of a stretched map. Ten
// steps give 1, 4, 7 and 10. Two steps give step 1 alone, so the last dot drawn carries the
// destination flag even where the walk itself goes on to step 2.
TEST(MiniMapRoute, WhichStepsGetDots) {
    struct Case {
        const char* what;
        size_t steps;
        bool stretch;
        std::vector<int> dotSteps;  // step numbers with a dot
        size_t destinations;
    };
    const Case cases[] = {
        {"10 steps on an ordinary map", 10, false, {1, 4, 7, 10}, 1},
        {"10 steps on a stretched map", 10, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
        {"2 steps: one dot, the destination", 2, false, {1}, 1},
        {"no steps", 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Code 2 moves one tile to the right. With all steps alike, a dot's x less the start's 20
        // is its step number, which the loop below relies on: the dot of step 7 lies at x = 27.
        auto dots = mm::routeDots(20, 20, std::vector<int>(c.steps, 2), c.stretch);
        // Must stop the test on a mismatch, as the loop reads dotSteps at the index of each dot.
        ASSERT_EQ(dots.size(), c.dotSteps.size());
        size_t destinations = 0;
        for (size_t i = 0; i < dots.size(); ++i) {
            EXPECT_EQ(dots[i].x, 20 + c.dotSteps[i]);
            EXPECT_EQ(dots[i].y, 20);
            // The flag adds as 0 or 1, so the sum catches a second destination as well as a
            // missing one.
            destinations += dots[i].destination;
        }
        EXPECT_EQ(destinations, c.destinations);
        if (!dots.empty()) { EXPECT_TRUE(dots.back().destination); }
    }
}

TEST(MiniMapRoute, StepsAreTakenLastEntryFirstAndBadCodesDropped) {
    // From (5, 5): 0 goes up to y 4, 9 is dropped, 4 goes down to y 5, -1 is dropped, 4 goes down
    // to y 6, and 6 goes left to x 4. The dropped codes neither move the position nor leave a dot,
    // so six entries give four dots. The stretched flag is set so that no valid step is skipped.
    auto dots = mm::routeDots(5, 5, stepsOf({0, 9, 4, -1, 4, 6}), true);
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_EQ(dots[0].y, 4);  // up first
    EXPECT_EQ(dots[1].y, 5);
    EXPECT_EQ(dots[2].y, 6);
    EXPECT_EQ(dots[3].x, 4);
    EXPECT_EQ(dots[3].dir, 6);
    EXPECT_FLOAT_EQ(mm::arrowTurn(0), -90);
    EXPECT_FLOAT_EQ(mm::arrowTurn(6), 180);
    // The number of steps taken is capped. Since a stretched map dots each step, the number of
    // dots equals the cap itself.
    EXPECT_EQ(mm::routeDots(0, 0, std::vector<int>(100000, 2), true).size(), mm::kMaxRouteSteps);
}

TEST(MiniMapRoute, ImageSpaceRoundTripsWithFractions) {
    // 60 by 40 tiles on an image of 300 by 350: a tile is 5 px wide and 8.75 px high. The image's
    // y runs upwards while the map's runs down, so tile y 10 becomes 350 - 10 * 8.75 = 262.5.
    const mm::Space s{60, 40, 300, 350};
    const Vec2 p = mm::mapPosToMini(s, 30, 10);
    EXPECT_FLOAT_EQ(p.x, 150);
    EXPECT_FLOAT_EQ(p.y, 350 - 87.5f);
    // The way back keeps fractions instead of rounding to a tile: 151 / 5 = 30.2 and (350 - 263) /
    // 8.75 = 9.943.
    const Vec2 back = mm::miniPosToMap(s, {151, 263});
    EXPECT_FLOAT_EQ(back.x, 30.2f);
    EXPECT_NEAR(back.y, 9.94, 0.01);
    // A space with no size would mean dividing by zero; both directions answer the origin instead.
    EXPECT_EQ(mm::miniPosToMap(mm::Space{}, {5, 5}), Vec2(0, 0));
    EXPECT_EQ(mm::mapPosToMini(mm::Space{}, 5, 5), Vec2(0, 0));
}

TEST(MiniMapRoute, PassedDotNeedsNearnessATagWindowAndTheFirstFour) {
    // A dot's index serves as its tag t. It counts as passed when the point is near it and the
    // counter lies from t to 2t.
    const std::vector<Vec2> dots = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
    struct Case {
        Vec2 p;
        int counter;
        std::optional<size_t> passed;
    };
    // Dot 3 accepts counter 4 because 3 <= 4 <= 6. Dot 0 has the window 0 to 0, so it goes at
    // counter 0 alone. The fifth dot would fit by place and by window (4 <= 5 <= 8), so its row
    // shows the limit on the index and nothing else.
    const Case cases[] = {
        {{10, 3}, 1, 1},               // near dot 1, 1 <= 1 <= 2
        {{10, 3}, 3, std::nullopt},    // counter past 2t
        {{10, 10}, 1, std::nullopt},   // x + y distance 10 is not near
        {{30, 0}, 4, 3},
        {{40, 0}, 5, std::nullopt},    // the fifth dot is never trimmed
        {{0, 0}, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(mm::passedDot(dots, c.p, c.counter), c.passed) << c.p.x << " " << c.counter;
}

// Both the map id and the whole name must match: one more character at the end of a listed name
// makes it an ordinary NPC.
TEST(MiniMapNpcs, IgnoreListBelongsToV002) {
    EXPECT_TRUE(mm::isIgnoredNpc("v002", "传送员"));
    EXPECT_TRUE(mm::isIgnoredNpc("v002", "第一妖道士"));
    EXPECT_FALSE(mm::isIgnoredNpc("v002", "传送员2"));
    EXPECT_FALSE(mm::isIgnoredNpc("v001", "传送员"));
}

// The screen in the panel host on a 60 by 60 map whose minimap is 1200 by 1400 (dot
// scale 4): tile (x, y) is image point (20x, 1400 − 70y/3), tiles 20 px apart.
class MiniMapScreen : public test::PanelHost {
protected:
    // The pictures must exist before a screen opens, and the map must be entered before the avatar
    // is put on it at (20, 20). The minimap number is padded to five digits in the file name, so
    // 101 reads 00101.jpg.
    void SetUp() override {
        PanelHost::SetUp();
        plat::testing::writePng(writablePath() + "minimap/00101.jpg", 1200, 1400);
        plat::testing::writePng(writablePath() + "minimap/00102.jpg", 1200, 1400);
        world = std::make_unique<plat::test::FakeWorld>();
        enterMap("v001", 101);
        enterSelf();
    }
    // The goal lives in the global game object and would outlast the fixture, so a later test
    // could open the screen with a route it never started.
    void TearDown() override {
        world.reset();
        app::game.aimPos.reset();
        PanelHost::TearDown();
    }
    // A slow walker, so the trail drawn on opening still holds every step.
    void enterSelf() { world->enterSelf(1, 20, 20, {{plat::world::net_speed, 5000}}); }
    // Fills both sides by hand: the world gets the walkable grid, the network client the record
    // the screen reads. Tests that change the map call enterSelf() again afterwards.
    void enterMap(const std::string& id, int mini) {
        world->enterMap(id, plat::test::FakeWorld::openGrid(60, 60));
        app::NetClient->mNetMap.mMapID = plat::Value(id);
        app::NetClient->mNetMap.mMiniMapID = mini;
        app::NetClient->mNetMap.mName = "比奇城";
    }
    // The cast is dereferenced without a check, so call this after the panel has been opened.
    app::PanelMiniMap& screen() { return *std::dynamic_pointer_cast<app::PanelMiniMap>(panels().module("panel_minimap")); }
    plat::NodePtr layerOf(const plat::NodeRef& r) { return r.lock(); }
    plat::PixesMainAvatar* avatar() { return plat::CCGhostManager::instance().getMainAvatar(); }
    Vec2 onImage(Vec2 imagePoint) { return screen().view().imgMap.lock()->convertToWorldSpace(imagePoint); }
    // Names come in child order; children that are no buttons are skipped.
    std::vector<std::string> dotImages(const plat::NodeRef& layer) {
        std::vector<std::string> out;
        for (auto& n : layerOf(layer)->getChildren())
            if (auto* b = dynamic_cast<plat::Button*>(n.get())) out.push_back(b->getRendererNormal()->getImage().name);
        return out;
    }
    // The screen's background image, a few frames after opening.
    const plat::ImageRef& background() {
        open("panel_minimap");
        step(2);
        auto bg = std::dynamic_pointer_cast<plat::ImageView>(
            screen().view().xmlPanel.lock()->getChildByName("panel_minimap_bg"));
        // Static because the function returns a reference: a local value would be gone by the time
        // the caller reads it.
        static const plat::ImageRef none;
        return bg ? bg->getImage() : none;
    }
    // Both phases carry touch id 1, so an Ended belongs to the Began before it.
    void touch(TouchPhase p, Vec2 at) { plat::TouchDispatcher::instance().dispatch(p, 1, at); }

    std::unique_ptr<plat::test::FakeWorld> world;
};

TEST_F(MiniMapScreen, OpeningDuringAWalkShowsItsRouteAndArrivalClearsIt) {
    ASSERT_TRUE(avatar()->startAutoMoveToPos(30, 20));
    // The walk is started directly on the avatar, so the goal that goes with it is set here by
    // hand.
    app::game.aimPos = app::CellPos{30, 20};
    open("panel_minimap");
    ASSERT_TRUE(isOpen("panel_minimap"));
    step(3);
    auto road = layerOf(screen().view().roadMarks);
    ASSERT_EQ(road->getChildrenCount(), 4u) << "steps 1, 4, 7 and the destination";
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(road->getChildren()[i]->getTag(), int(i));
    // The goal's column 30 at 20 px a tile.
    EXPECT_FLOAT_EQ(road->getChildren()[3]->getPositionX(), 600);
    const size_t before = road->getChildrenCount();
    // One tile short of (30, 20) already counts as arrived, so the next ticks empty the trail.
    avatar()->correctTo(29, 20);
    step(3);
    EXPECT_EQ(road->getChildrenCount(), 0u) << "within one tile of the goal, from " << before;
}

// The background is the screen's body: its picture once loaded, else the picture named
// as missing, so that its stand-in shows where the body is.
TEST_F(MiniMapScreen, TheBackgroundShowsItsPicture) {
    plat::testing::writePng(writablePath() + "needload/minimap_bg.png", 16, 16);
    const plat::ImageRef& image = background();
    EXPECT_EQ(image.name, "needload/minimap_bg.png");
    EXPECT_TRUE(image.frame);
    // A texture left in the cache could give the next test a frame, although it writes no picture.
    plat::TextureCache::instance().removeTextureForKey("needload/minimap_bg.png");  // kept by the cache
}

TEST_F(MiniMapScreen, WithoutItsPictureTheBackgroundStandsIn) {
    const plat::ImageRef& image = background();
    EXPECT_EQ(image.name, "needload/minimap_bg.png");
    // The name is the same with and without the picture; the null frame is what tells them apart.
    EXPECT_FALSE(image.frame);
}

TEST_F(MiniMapScreen, StretchedMapsDotEveryStep) {
    // The same ten-step walk leaves four dots on v001; here each step has its own.
    enterMap("v003", 102);
    enterSelf();
    ASSERT_TRUE(avatar()->startAutoMoveToPos(30, 20));
    app::game.aimPos = app::CellPos{30, 20};
    open("panel_minimap");
    step(3);
    EXPECT_EQ(layerOf(screen().view().roadMarks)->getChildrenCount(), 10u);
}

TEST_F(MiniMapScreen, OnlyShortStillTapsWalk) {
    open("panel_minimap");
    // 608 / 20 = 30.4 and (1400 - 812) * 3 / 70 = 25.2, so the point lies off the tile's exact
    // spot but still inside tile (30, 25).
    const Vec2 tileAt30x25{608, 812};  // in the visible part of the image
    struct Case {
        const char* what;
        double heldSeconds;
        float moved;
        bool walks;
    };
    // The rows sit close to both limits: 0.1 s passes and 0.125 s does not, 2 px passes and 3 px
    // does not. The walking row comes last because the checks after the loop read its route.
    const Case cases[] = {
        {"held 125 ms", 0.125, 0, false},
        {"moved 3 px", 0, 3, false},
        {"short and still", 0.1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the walk of an earlier case, so that isAutoMoving() answers for this tap alone.
        avatar()->clearAutoMove();
        touch(TouchPhase::Began, onImage(tileAt30x25));
        if (c.heldSeconds > 0) advance(c.heldSeconds);
        touch(TouchPhase::Ended, onImage(tileAt30x25) + Vec2{c.moved, 0});
        EXPECT_EQ(avatar()->isAutoMoving(), c.walks);
    }
    // From (20, 20) the goal is 10 tiles across and 5 down; diagonal steps cover both at once, so
    // the longer side gives the count.
    EXPECT_EQ(avatar()->getAstarPath().getStepList().size(), 10u) << "the walk goes to tile (30, 25)";
    screen().runSelfMark();  // the next tick, before the avatar's first step
    auto road = layerOf(screen().view().roadMarks);
    ASSERT_GT(road->getChildrenCount(), 0u);
    // The trail ends at the tile's own point (600, 816.67), not at the tapped (608, 812).
    EXPECT_NEAR(road->getChildren().back()->getPositionX(), 600, 0.01) << "the trail ends on the goal";
    EXPECT_NEAR(road->getChildren().back()->getPositionY(), 1400 - 70 * 25 / 3.0, 0.01);
    EXPECT_TRUE(isOpen("panel_minimap"));
}

TEST_F(MiniMapScreen, NpcAndExitDots) {
    auto& net = *app::NetClient;
    auto npc = [](const char* map, const char* name, int x, int y) {
        app::MiniNpc n;
        n.mMapID = map;
        n.mNpcName = name;
        n.mX = x;
        n.mY = y;
        return n;
    };
    // On v001 the record at x 99 lies outside the 60-tile map and gets no dot. On v002 the first
    // name is on the ignore list, so the transfer picture there comes from the second one. The two
    // expected lists are equal but stand for different NPCs.
    net.mMiniNpc = {npc("v001", "传送员", 10, 10), npc("v001", "铁匠", 12, 10), npc("v001", "远处", 99, 10),
                    npc("v002", "传送员", 10, 10), npc("v002", "传送使者", 11, 10), npc("v002", "铁匠", 12, 10)};
    // Two neighbours are listed, but an exit needs a link record to have a position, so one dot
    // appears.
    net.mMiniMapConn["v001"] = {"v010", "v011"};
    net.mMiniMapConn["v002"] = {"v010", "v011"};
    app::MapConn link;
    link.mFromX = 40;
    link.mFromY = 30;
    net.mMapConn["v010"] = link;  // v011 has no link record
    open("panel_minimap");
    EXPECT_EQ(dotImages(screen().view().npcMarks), (std::vector<std::string>{"img_npc_transfer", "img_npc_normal"}));
    EXPECT_EQ(dotImages(screen().view().mapConMarks), (std::vector<std::string>{"img_boss_icon"}));
    close("panel_minimap");
    step(2);

    enterMap("v002", 101);
    enterSelf();
    open("panel_minimap");
    EXPECT_EQ(dotImages(screen().view().npcMarks), (std::vector<std::string>{"img_npc_transfer", "img_npc_normal"}));
    // An exit dot walks to the exit tile with flag 2.
    auto exitDot = layerOf(screen().view().mapConMarks)->getChildren().front();
    // The tap goes to the middle of the dot, worked out in its own coordinates and then turned
    // into world ones.
    plat::testing::tapAt(exitDot->convertToWorldSpace({exitDot->getContentSize().width / 2, exitDot->getContentSize().height / 2}));
    EXPECT_TRUE(avatar()->isAutoMoving());
}

TEST_F(MiniMapScreen, TeleportWithoutAStone) {
    open("panel_minimap");
    auto button = find("btnChuanSong");
    ASSERT_TRUE(button);
    ASSERT_TRUE(tap("btnChuanSong"));
    const plat::Value* queue = app::NetClient->alertQueue("alert");
    // The conditions run from left to right: the queue may be null, and back() below needs a list
    // with at least one entry.
    ASSERT_TRUE(queue && queue->isList() && !queue->asList().empty());
    EXPECT_EQ(queue->asList().back().asString(), "背包没有传送石头，无法使用该功能！");
    EXPECT_TRUE(isOpen("panel_minimap"));
}

TEST_F(MiniMapScreen, CloseStopsTheTickAndClearsTheRoute) {
    ASSERT_TRUE(avatar()->startAutoMoveToPos(30, 20));
    app::game.aimPos = app::CellPos{30, 20};
    open("panel_minimap");
    step(3);
    // Taken before closing, so that the layer can still be looked at afterwards. The count above
    // zero proves there was a trail to clear.
    auto road = layerOf(screen().view().roadMarks);
    ASSERT_GT(road->getChildrenCount(), 0u);
    close("panel_minimap");
    step(2);
    EXPECT_EQ(road->getChildrenCount(), 0u);
    EXPECT_FALSE(layerOf(screen().view().selfImg)->isVisible());
}

}  // namespace
