/*
 * Drives the touch helpers by dispatching raw touch phases to widgets and counting the callbacks:
 * single and double taps, long presses, sliding a screen away, and a layer that watches touches.
 * Timing comes from the headless app's frames, so a gap or a hold is exact. Many tests advance
 * time once more after the touch ends, because the helpers act later through the scheduler or
 * through actions. Several also remove the widget midway, after which no callback may run.
 */
#include "src/app/util_touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/touch_dispatcher.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app::util {
namespace {

using plat::TouchPhase;
using plat::Vec2;

class TouchUtil : public plat::test::HeadlessApp {
protected:
    // The services are reset before the app starts and again after it ends, since the touch
    // dispatcher is a shared instance and would carry listeners or held touches into the next
    // test.
    void SetUp() override {
        plat::testing::resetUiServices();
        HeadlessApp::SetUp();
    }
    void TearDown() override {
        HeadlessApp::TearDown();
        plat::testing::resetUiServices();
    }
    static void touch(TouchPhase phase, Vec2 at) { plat::TouchDispatcher::instance().dispatch(phase, 1, at); }
    void tapNow(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    // The box is 100 by 100 and placed so that `mid` falls on it; tests touch `mid` without
    // working out a position.
    std::shared_ptr<plat::Widget> box() {
        auto w = plat::Widget::create();
        w->setContentSize(plat::Size(100, 100));
        w->setPosition(100, 100);
        scene()->addChild(w);
        return w;
    }
    const Vec2 mid{150, 150};
};

TEST_F(TouchUtil, TapsSingleOrDoubleByTheGap) {
    struct Case { int gapFrames; int singles; int doubles; };
    // 4 frames = 0.1 s, 16 frames = 0.4 s at the fixed frame delta.
    for (const Case c : {Case{4, 0, 1}, Case{16, 2, 0}}) {
        auto w = box();
        int singles = 0, doubles = 0;
        addMutilClickListener(w, [&](plat::Widget*) { ++singles; }, [&](plat::Widget*) { ++doubles; });
        tapNow(mid);
        step(c.gapFrames);
        tapNow(mid);
        // A single tap is reported only after the time for a second one has run out, so the counts
        // are read a second later.
        advance(1);
        EXPECT_EQ(singles, c.singles) << c.gapFrames;
        EXPECT_EQ(doubles, c.doubles) << c.gapFrames;
        // The old box is removed because the next case places its own at the same spot.
        w->removeFromParent();
    }
}

TEST_F(TouchUtil, DragCancelsPendingTapAndNextTapIsFresh) {
    auto w = box();
    int singles = 0, doubles = 0;
    addMutilClickListener(w, [&](plat::Widget*) { ++singles; }, [&](plat::Widget*) { ++doubles; });
    tapNow(mid);
    touch(TouchPhase::Began, mid);
    // Moving 60 away turns the second touch into a drag. It counts as no tap itself and also
    // cancels the tap still waiting, so neither callback runs.
    touch(TouchPhase::Moved, mid + Vec2(60, 0));
    touch(TouchPhase::Ended, mid + Vec2(60, 0));
    advance(1);
    EXPECT_EQ(singles + doubles, 0);
    // This tap must start afresh; if the earlier one were still remembered, it could be taken for
    // the second half of a double.
    tapNow(mid);
    advance(1);
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(doubles, 0);
}

TEST_F(TouchUtil, HitTestCallVetoesTaps) {
    auto w = box();
    int taps = 0;
    addMutilClickListener(w, [&](plat::Widget*) { ++taps; }, [&](plat::Widget*) { ++taps; });
    // A callback stored under this property is asked about the touch, and its false answer
    // suppresses single and double taps alike.
    w->setProp("hitTestCall", plat::Value(plat::Callback([](const plat::ValueList&) { return plat::Value(false); })));
    tapNow(mid);
    advance(1);
    EXPECT_EQ(taps, 0);
}

TEST_F(TouchUtil, SingleTapIsDroppedWhenWidgetGoesFirst) {
    auto w = box();
    int taps = 0;
    addMutilClickListener(w, [&](plat::Widget*) { ++taps; }, nullptr);
    tapNow(mid);
    w->removeFromParent();
    // The test's own reference is dropped as well, so the widget can be gone by the time the
    // waiting single tap falls due.
    w.reset();
    advance(1);
    EXPECT_EQ(taps, 0);
}

TEST_F(TouchUtil, LongPressRepeatsEverySecondWhileHeld) {
    struct Case { double hold; int calls; };
    // Held for 3.5 s the callback runs at 1, 2 and 3 s; held for 0.5 s it never runs. The 3 s
    // after release show that the repetition has stopped.
    for (const Case c : {Case{3.5, 3}, Case{0.5, 0}}) {
        auto w = box();
        int calls = 0;
        addLongClickListener(w, [&](plat::Widget*) { ++calls; });
        touch(TouchPhase::Began, mid);
        advance(c.hold);
        touch(TouchPhase::Ended, mid);
        advance(3);
        EXPECT_EQ(calls, c.calls) << c.hold;
        w->removeFromParent();
    }
}

TEST_F(TouchUtil, LongPressEntryEndsWithItsWidget) {
    auto w = box();
    int calls = 0;
    addLongClickListener(w, [&](plat::Widget*) { ++calls; });
    touch(TouchPhase::Began, mid);
    size_t entries = director().getScheduler().entryCount();
    w->removeFromParent();
    w.reset();
    // The touch was begun and never ended, so the dispatcher is reset to let go of it before time
    // moves on.
    plat::TouchDispatcher::instance().reset();
    advance(2);
    EXPECT_EQ(calls, 0);
    // Silence alone would not show that the repeating entry was removed, so the scheduler's entry
    // count has to drop too.
    EXPECT_LT(director().getScheduler().entryCount(), entries);
}

// Adds a 600 by 400 screen centred at (750, 600), with the same point stored as "defaultPos", the
// place it returns to after a drag that is too weak. `slidOut` counts how often it was slid away.
class SlideMove : public TouchUtil {
protected:
    std::shared_ptr<plat::Widget> screen;
    int slidOut = 0;
    void SetUp() override {
        TouchUtil::SetUp();
        screen = plat::Widget::create();
        screen->setContentSize(plat::Size(600, 400));
        screen->setAnchorPoint(Vec2(0.5f, 0.5f));
        screen->setPosition(750, 600);
        plat::Value rest = plat::Value::map();
        rest.set("x", 750);
        rest.set("y", 600);
        screen->setProp("defaultPos", rest);
        scene()->addChild(screen);
        addSlideMove(screen, [this] { ++slidOut; });
    }
    // Drags right by `dx` over `frames` frames (0: all within one frame), then releases.
    void slide(float dx, int frames) {
        Vec2 from(700, 600);
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= std::max(frames, 1); ++i) {
            if (frames > 0) step();
            touch(TouchPhase::Moved, from + Vec2(dx * i / std::max(frames, 1), 0));
        }
        touch(TouchPhase::Ended, from + Vec2(dx, 0));
    }
};

TEST_F(SlideMove, FlingsOrReturnsByDistanceAndSpeed) {
    struct Case { float dx; int frames; bool out; };
    // 180 in 0.1 s is 1800/s: out; in 0.5 s 360/s: back; 250 goes at any speed; a
    // fling within one frame has no measurable time and counts as fast.
    for (const Case c : {Case{180, 4, true}, Case{180, 20, false}, Case{250, 40, true}, Case{-250, 40, true},
                         Case{120, 2, false}, Case{180, 0, true}}) {
        slidOut = 0;
        // The previous case may have left the screen in motion or far away, so its actions are
        // stopped before it is put back.
        screen->stopAllActions();
        screen->setPosition(750, 600);
        slide(c.dx, c.frames);
        advance(2);
        EXPECT_EQ(slidOut, c.out ? 1 : 0) << c.dx << " in " << c.frames;
        if (c.out) EXPECT_GT(std::fabs(screen->getPositionX() - 750), 600) << c.dx;
        else EXPECT_FLOAT_EQ(screen->getPositionX(), 750) << c.dx;
    }
}

TEST_F(SlideMove, ScreenFollowsWithALag) {
    Vec2 from(700, 600);
    touch(TouchPhase::Began, from);
    touch(TouchPhase::Moved, from + Vec2(80, 0));
    // The first 100 units of a drag do not move the screen: 80 leaves it at 750, and 160 to the
    // left moves it by 160 - 100 = 60.
    EXPECT_FLOAT_EQ(screen->getPositionX(), 750);
    touch(TouchPhase::Moved, from + Vec2(-160, 0));
    EXPECT_FLOAT_EQ(screen->getPositionX(), 750 - 60);
}

TEST_F(SlideMove, DisabledAreaTakesNoDrag) {
    setPanelMoveEnabled(screen, false);
    // The same drag of 300 is made twice, so only the enabled flag can explain why the first has
    // no effect and the second slides the screen out.
    slide(300, 4);
    advance(2);
    EXPECT_EQ(slidOut, 0);
    EXPECT_FLOAT_EQ(screen->getPositionX(), 750);
    setPanelMoveEnabled(screen, true);
    slide(300, 4);
    advance(2);
    EXPECT_EQ(slidOut, 1);
}

TEST_F(TouchUtil, OtherPlaceLayerSeesTouchesWithoutTakingThem) {
    auto button = plat::Button::create();
    button->setContentSize(plat::Size(100, 100));
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(plat::Size(100, 100));
    button->setPosition(150, 150);
    int clicks = 0;
    button->addClickEventListener([&](plat::Widget*) { ++clicks; });
    scene()->addChild(button);
    std::vector<TouchPhase> seen;
    auto layer = clickOtherPlace(scene(), 100, [&](plat::Touch&, TouchPhase p) { seen.push_back(p); });
    ASSERT_TRUE(layer);
    tapNow(Vec2(150, 150));
    // The layer sees both phases and the button below still gets its click, so watching a touch
    // does not consume it.
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace app::util
