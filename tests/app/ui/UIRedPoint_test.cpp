/*
 * Checks the touch handler that UIRedPoint::addUIPoint puts on a widget: which touch phases reach
 * the callback and which sound goes with a release. Each test places a button in the scene, sends
 * simulated taps or drags through it, and compares the callback's record with the effects the
 * audio stub has noted.
 */
#include "src/app/ui/UIRedPoint.h"

#include <gtest/gtest.h>

#include "src/app/play_audio.h"
#include "src/app/user_config.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using T = UIRedPoint::TouchType;

class UIRedPointTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        PlayAudio = std::make_unique<PlayAudioImpl>();
    }
    // The SwitchEffect setting outlives a single test, so it goes back to 0 here; otherwise the
    // muted test would silence those that run after it.
    void TearDown() override {
        PlayAudio.reset();
        G_.set("SwitchEffect", 0);
        HeadlessApp::TearDown();
    }
    plat::WidgetPtr button(const std::string& name) {
        auto w = plat::Widget::create();
        w->setName(name);
        w->setContentSize({100, 40});
        w->setPosition(300, 300);
        w->setTouchEnabled(true);
        scene()->addChild(w);
        return w;
    }
    std::vector<T> phases;
};

TEST_F(UIRedPointTest, ReleaseSoundsAndCallsBackOnce) {
    struct Case {
        const char* name;
        const char* sound;
    } cases[] = {{"panel_close", "sound/btnclose.mp3"}, {"btnOk", "sound/btnclick.mp3"}};
    for (const auto& c : cases) {
        auto w = button(c.name);
        int calls = 0;
        // Adds 100 so that a first handler still attached would show up as 101 instead of 1.
        UIRedPoint::addUIPoint(w, [&](plat::Widget*, T) { calls += 100; });
        UIRedPoint::addUIPoint(w, [&](plat::Widget* sender, T type) {  // replaces the first
            EXPECT_EQ(sender, w.get());
            EXPECT_EQ(type, T::ENDED);
            ++calls;
        });
        // Drops the sounds of the previous row, since the comparison below expects exactly one.
        audio().clearCalls();
        plat::testing::tapWidget(*scene(), c.name);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(audio().effectsPlayed(), (std::vector<std::string>{c.sound})) << c.name;
        // Both buttons sit at the same place, so the first must leave before the second is tapped.
        w->removeFromParent();
    }
}

TEST_F(UIRedPointTest, MoreEventsDeliverEveryPhaseButSoundOnlyOnRelease) {
    auto w = button("btnHold");
    UIRedPoint::addUIPoint(w, [&](plat::Widget*, T type) { phases.push_back(type); }, true);
    plat::testing::tapWidget(*scene(), "btnHold");
    EXPECT_EQ(phases, (std::vector<T>{T::BEGAN, T::ENDED}));
    EXPECT_EQ(audio().effectsPlayed().size(), 1u);

    phases.clear();
    // Starts on the button and lets go far outside it, which ends in CANCELED. Moves may be
    // reported in between, so only the first and last phases are compared, and the sound count
    // stays at the 1 from the tap.
    plat::testing::drag({350, 320}, {800, 800});
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), T::BEGAN);
    EXPECT_EQ(phases.back(), T::CANCELED);
    EXPECT_EQ(audio().effectsPlayed().size(), 1u);
}

TEST_F(UIRedPointTest, CallsBackWithEffectsSwitchedOff) {
    // 1 means effects are off; the callback must not depend on a sound being played.
    G_.set("SwitchEffect", 1);
    auto w = button("btnMute");
    int calls = 0;
    UIRedPoint::addUIPoint(w, [&](plat::Widget*, T) { ++calls; });
    plat::testing::tapWidget(*scene(), "btnMute");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(audio().effectsPlayed().empty());
}

}  // namespace
}  // namespace app
