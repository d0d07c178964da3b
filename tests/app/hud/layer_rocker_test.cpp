// The joystick layer: which touches it takes and where they go (stick, walk, ground
// skill, entity test), the knob clamp and walk target, free mode, cancels, hiding and
// the hand side. The game scene's routing is replaced by a recorder.
#include "src/app/hud/LayerRocker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/file_utils.h"
#include "platform/ui/touch_dispatcher.h"
#include "platform/ui/widget.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/UILeftBottom.h"
#include "src/app/net/net_client.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "src/app/user_config.h"
#include "src/app/world/game_skills.h"
#include "tests/support/app_fixture.h"

namespace {

namespace R = app::LayerRocker;
using plat::TouchPhase;
using plat::Vec2;

// Rounds to whole pixels so that recorded calls can be compared as text without float noise:
// {749.6, 600.2} becomes "750,600".
std::string pt(Vec2 p) { return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y))); }

// Runs the real joystick layer against a recorder. The routing functions and two event listeners
// append to one list, calls, so a case checks what was called, with which point and in which
// order.
class Rocker : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startNet();
        // The layout files come from the source tree's res folder, so the search path, the loader
        // and the screen list are set up before the layer is built.
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::installLayoutLoader();
        app::registerAllScreens();
        layer = R::init();
        ASSERT_TRUE(layer);
        scene()->addChild(layer, 6);
        R::Routing& r = R::routing();
        // The answer given here steers the layer: true means that the scene took the touch, false
        // lets the layer go on to walking or casting. Cases set it through ghostHit.
        r.handleGhostsTouched = [this](Vec2 p) {
            calls.push_back("ghosts " + pt(p));
            return ghostHit;
        };
        r.handleGridSkillTouched = [this](Vec2 p) { calls.push_back("grid " + pt(p)); };
        r.findingTouchMove = [this](Vec2 p) { calls.push_back("move " + pt(p)); };
        r.findingTouchEnd = [this](Vec2 p) { calls.push_back("end " + pt(p)); };
        r.get_mainrole_pixespos = [this] { return avatar; };
        for (const std::string& name : {app::EVENT_MAP_TOUCHED, app::EVENT_GRID_SKILL_STATE})
            app::NetClient->addEventListener(name, [this](const plat::Value& e) {
                std::string line = e["name"].asString();
                // The position is added only when the event carries one, which is why
                // EVENT_GRID_SKILL_STATE is recorded as a bare name.
                if (e["pos"].isMap()) line += " " + pt({float(e["pos"]["x"].asNumber()), float(e["pos"]["y"].asNumber())});
                calls.push_back(line);
            });
    }
    void TearDown() override {
        // The routing outlives the fixture and its functions capture this, so they must be
        // replaced before the fixture is destroyed.
        R::routing() = {};
        app::UILeftBottom::init_ui(nullptr);
        AppFixture::TearDown();
    }
    void touch(TouchPhase phase, int id, Vec2 at) { plat::TouchDispatcher::instance().dispatch(phase, id, at); }
    void tapAt(Vec2 at, int id = 1) {
        touch(TouchPhase::Began, id, at);
        touch(TouchPhase::Ended, id, at);
    }
    // The pointer is borrowed from the layer's node tree, so use it at once and do not keep it
    // beyond the layer.
    plat::Node* knob() { return layer->findByName("main_rocker").get(); }

    plat::NodePtr layer;
    std::vector<std::string> calls;
    bool ghostHit = false;
    // Empty stands for a scene without a main character; the walk target is then counted from the
    // middle of the screen.
    std::optional<Vec2> avatar = Vec2{700, 500};
};

const Vec2 kStick{210, 220};     // the default centre at start-up, on screen
const Vec2 kGround{900, 700};    // open ground, far from the stick

TEST_F(Rocker, TouchBeganRouting) {
    auto chat = plat::Widget::create();
    auto chatBg = plat::Widget::create();
    chatBg->setName("chat_bg");
    chat->addChild(chatBg);
    app::UILeftBottom::init_ui(chat);
    // The part places its strip; the test puts it where the cases expect it.
    chatBg->setContentSize({300, 100});
    chatBg->setPosition(400, 0);

    struct Case {
        const char* what;
        Vec2 at;
        bool ghostHit;
        const char* selectSkill;  // armed skill ids, "" for none
        const char* castSkill;
        std::vector<std::string> calls;  // on touch down and lift
    };
    // For open ground the first two calls come on touch down and the last two on lift. The release
    // goes to 750,600, the middle of the 1500 by 1200 area, and not to the avatar at 700,500. The
    // real lift point travels in EVENT_MAP_TOUCHED.
    const Case cases[] = {
        {"the chat strip is left alone", {500, 40}, false, "", "", {}},
        {"the ignored corner takes and does nothing", {100, 20}, false, "", "", {}},
        {"an entity hit outside the stick is the scene's", kGround, true, "", "", {"ghosts 900,700"}},
        {"an entity hit with a select skill armed also casts",
         kGround, true, "1", "", {"ghosts 900,700", "grid 900,700", "EVENT_GRID_SKILL_STATE"}},
        {"open ground walks toward the finger, then to the lift point",
         kGround, false, "", "", {"ghosts 900,700", "move 900,700", "end 750,600", "EVENT_MAP_TOUCHED 900,700"}},
        {"open ground with a continuous skill casts there", kGround, false, "", "9", {"ghosts 900,700", "grid 900,700"}},
        {"inside the stick: no entity test, no walk, a release on lift", kStick, true, "", "", {"end 750,600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        ghostHit = c.ghostHit;
        // The skill strings in the table work as switches: a non-empty one arms a skill with a
        // fixed number, an empty one clears it, so nothing stays armed from the case before.
        app::NetClient->mSelectGridSkill = *c.selectSkill ? plat::Value(7) : plat::Value();
        app::NetClient->mCastGridSkill = *c.castSkill ? plat::Value(9) : plat::Value();
        tapAt(c.at);
        EXPECT_EQ(calls, c.calls);
        // After the lift no finger may remain tracked, in cases where the layer ignored the touch
        // as well as in those where it acted on it.
        EXPECT_FALSE(app::isTouchingRocker());
        EXPECT_FALSE(R::snapshot().tracking);
    }
}

TEST_F(Rocker, KnobIsClampedAndAimsFromTheAvatar) {
    touch(TouchPhase::Began, 1, kStick);
    EXPECT_TRUE(R::snapshot().stickActive);
    EXPECT_TRUE(app::isTouchingRocker());
    EXPECT_FLOAT_EQ(knob()->getScale(), R::kKnobActiveScale);
    // The finger goes 100 px to the right but the knob stops at 60, its largest distance from the
    // centre.
    touch(TouchPhase::Moved, 1, kStick + Vec2{100, 0});
    EXPECT_FLOAT_EQ(knob()->getPositionX(), kStick.x + 60);
    EXPECT_FLOAT_EQ(knob()->getPositionY(), kStick.y);
    const float f = R::walkFactor();
    EXPECT_FLOAT_EQ(f, 20);  // visible area 1500 by 1200
    // The target uses the clamped offset, not the finger's: 60 x 20 = 1200 px to the right of the
    // avatar at 700,500, so the recorded line is "move 1900,500".
    EXPECT_EQ(calls.back(), "move " + pt(*avatar + Vec2{60 * f, 0}));
    // Without an avatar position the same sum starts from the screen centre. Here the offset of 30
    // px is inside the limit and is used in full, 600 px downward.
    avatar.reset();
    touch(TouchPhase::Moved, 1, kStick + Vec2{0, -30});
    EXPECT_EQ(calls.back(), "move " + pt(app::Const::center() + Vec2{0, -30 * f}));
    touch(TouchPhase::Ended, 1, kStick);
    EXPECT_EQ(calls.back(), "end 750,600");
    EXPECT_FALSE(R::snapshot().stickActive);
    EXPECT_FLOAT_EQ(knob()->getScale(), 1);
    EXPECT_EQ(pt(knob()->getPosition()), pt(kStick));
}

// While one finger holds the stick, a second finger on open ground still gets the entity test but
// starts no walk and sends no map touch on lift. An armed continuous skill is the exception: the
// third finger casts it, and the stick stays held.
TEST_F(Rocker, SecondFingerWhileTheStickIsHeld) {
    touch(TouchPhase::Began, 1, kStick);
    touch(TouchPhase::Began, 2, kGround);
    touch(TouchPhase::Ended, 2, kGround);
    EXPECT_EQ(calls, (std::vector<std::string>{"ghosts 900,700"}));
    app::NetClient->mCastGridSkill = plat::Value(9);
    touch(TouchPhase::Began, 3, kGround);
    EXPECT_EQ(calls.back(), "grid 900,700");
    EXPECT_TRUE(R::snapshot().stickActive);
}

TEST_F(Rocker, FreeMode) {
    // The event turns on free mode, where the stick is hidden until a finger on open ground has
    // moved far enough to call it up.
    app::NetClient->dispatchEvent(app::EVENT_CHANGE_ROCKER);
    ASSERT_TRUE(R::snapshot().freeMode);
    EXPECT_FALSE(knob()->isVisible());
    // A continuous skill is not cast by a touch on open ground: it starts a free stick.
    app::NetClient->mCastGridSkill = plat::Value(9);
    touch(TouchPhase::Began, 1, kGround);
    EXPECT_EQ(calls, (std::vector<std::string>{"ghosts 900,700"}));
    app::NetClient->mCastGridSkill = plat::Value();
    calls.clear();
    // The three gestures differ by distance. A lift 2 px away is a tap, 5 px is too far for a tap
    // and too short for the stick, and 20 px brings the stick up.
    touch(TouchPhase::Moved, 1, kGround + Vec2{5, 0});
    touch(TouchPhase::Ended, 1, kGround + Vec2{5, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"end 750,600"})) << "5 px: no tap, no stick";
    EXPECT_FALSE(knob()->isVisible());

    calls.clear();
    touch(TouchPhase::Began, 1, kGround);
    touch(TouchPhase::Ended, 1, kGround + Vec2{2, 0});
    // A tap in free mode reports the lift point, 902, and not the 900 where the finger came down.
    // There is no release call, unlike in the 5 px case.
    EXPECT_EQ(calls, (std::vector<std::string>{"ghosts 900,700", "EVENT_MAP_TOUCHED 902,700"}));

    calls.clear();
    touch(TouchPhase::Began, 1, kGround);
    touch(TouchPhase::Moved, 1, kGround + Vec2{20, 0});
    EXPECT_TRUE(R::snapshot().stickShown);
    EXPECT_TRUE(knob()->isVisible());
    EXPECT_EQ(calls.size(), 1u) << "bringing the stick up does not move the avatar";
    touch(TouchPhase::Moved, 1, kGround + Vec2{30, 0});
    // The stick's centre is where the finger was when the stick came up, at +20, not where it
    // first touched. A move to +30 is therefore an offset of 10, and 10 x 20 = 200 px gives "move
    // 900,500".
    EXPECT_EQ(calls.back(), "move " + pt(*avatar + Vec2{10 * R::walkFactor(), 0}));
}

TEST_F(Rocker, AnyCancelReleasesAHeldStick) {
    touch(TouchPhase::Began, 1, kStick);
    touch(TouchPhase::Began, 2, {100, 20});  // the ignored corner: taken, never tracked
    // The cancel belongs to finger 2, yet finger 1 loses the stick. The release call must still go
    // out, or the avatar would be left walking with no finger steering it.
    touch(TouchPhase::Cancelled, 2, {100, 20});
    EXPECT_FALSE(R::snapshot().stickActive);
    EXPECT_FALSE(app::isTouchingRocker());
    EXPECT_EQ(calls, (std::vector<std::string>{"end 750,600"}));
    touch(TouchPhase::Moved, 1, kStick + Vec2{50, 0});
    EXPECT_EQ(calls.size(), 1u) << "the released finger steers no more";
}

TEST_F(Rocker, HiddenStickStillRoutes) {
    // Hiding changes what is drawn and not how touches are handled. The place of the hidden stick
    // still acts as a stick: the last touch gets no entity test, and its 40 px offset becomes 40 x
    // 20 = 800 px of walk.
    app::settingsTargets().setRockerVisible(false);
    layer->setVisible(false);
    EXPECT_FALSE(knob()->getParent()->isVisible());
    tapAt(kGround);
    touch(TouchPhase::Began, 1, kStick);
    touch(TouchPhase::Moved, 1, kStick + Vec2{0, 40});
    EXPECT_EQ(calls, (std::vector<std::string>{"ghosts 900,700", "move 900,700", "end 750,600",
                                               "EVENT_MAP_TOUCHED 900,700", "move " + pt(*avatar + Vec2{0, 800})}));
}

TEST_F(Rocker, HandSides) {
    auto root = knob()->getParent();
    app::NetClient->dispatchEvent(app::EVENT_HAND_MODEL, {{"hand", plat::Value("reverse")}});
    // On the reversed side the centre is counted from the right bottom corner, hence the negative
    // x. In an area 1500 wide, -150 lands near x 1350 on screen.
    EXPECT_EQ(pt(R::snapshot().defaultCentre), "-150,220");
    EXPECT_EQ(pt(root->getPosition()), pt(app::Const::rightBottom()));
    const Vec2 stickOnScreen = root->convertToWorldSpace({-150, 220});
    EXPECT_GT(stickOnScreen.x, 1200);
    touch(TouchPhase::Began, 1, stickOnScreen);
    EXPECT_TRUE(R::snapshot().stickActive) << "the hit circle follows the side";
    touch(TouchPhase::Ended, 1, stickOnScreen);
    // An unknown hand value is ignored and the stick stays on the side it had.
    app::NetClient->dispatchEvent(app::EVENT_HAND_MODEL, {{"hand", plat::Value("sideways")}});
    EXPECT_EQ(pt(R::snapshot().defaultCentre), "-150,220");
    app::NetClient->dispatchEvent(app::EVENT_HAND_MODEL, {{"hand", plat::Value("normal")}});
    // Coming back to the normal side sets x to 150, not the 210 of start-up, so kStick is no
    // longer the centre once a hand event has been handled.
    EXPECT_EQ(pt(R::snapshot().centre), "150,220");
    EXPECT_EQ(pt(root->getPosition()), pt(app::Const::leftBottom()));
}

}  // namespace
