/*
 * Drives a UIProgressBar over a real loading bar and its caption in a headless app, checking the
 * percentage, visibility and text it writes. Some tests set a value at once; others start an
 * animation, pump frames with step or advance, and watch the bar until isAnimating turns false.
 * The first animated set on a fresh controller only jumps, so a test that wants movement gives the
 * bar a value beforehand.
 */
#include "src/app/ui/UIProgressBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

class UIProgressBarTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        bar = plat::LoadingBar::create();
        bar->ignoreContentAdaptWithSize(false);
        bar->setContentSize({200, 20});
        auto label = plat::Text::create();
        label->setName("lblValue");
        bar->addChild(label);
        scene()->addChild(bar);
        ctl = std::make_unique<UIProgressBar>(bar, std::string("lblValue"));
    }
    std::string label() { return plat::widgetCast<plat::Text>(bar->getChildByName("lblValue"))->getString(); }
    std::shared_ptr<plat::LoadingBar> bar;
    std::unique_ptr<UIProgressBar> ctl;
};

TEST_F(UIProgressBarTest, SetsByValueAndMaximum) {
    // Each row pairs an input with what must show. At 5 percent the bar is still hidden and at 6
    // it appears. The number 7.9 is cut to 7, while the text "7.5" is rounded to 8. A maximum of 0
    // counts as 100, and an empty value as 0.
    struct Case {
        plat::Value value, max;
        float percent;
        bool visible;
        const char* label;
    } cases[] = {
        {151, 302, 50, true, "151/302"},  {5, 100, 5, false, "5/100"},     {6, 100, 6, true, "6/100"},
        {7.9, 100, 7, true, "7/100"},     {"7.5", 100, 8, true, "8/100"},  {30, 0, 30, true, "30/100"},
        {plat::Value(), 100, 0, false, "0/100"},
    };
    for (const auto& c : cases) {
        ctl->setPercentByMaxValue(c.value, c.max);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.percent) << c.label;
        EXPECT_EQ(bar->isVisible(), c.visible) << c.label;
        EXPECT_EQ(label(), c.label);
    }
}

TEST_F(UIProgressBarTest, FirstAnimatedSetJumpsThenDropsWrapThroughFull) {
    int done = 0;
    ctl->setPercentWithAnimation(80, 100, [&] { ++done; });
    EXPECT_FLOAT_EQ(bar->getPercent(), 80);
    EXPECT_FALSE(ctl->isAnimating());
    EXPECT_EQ(done, 0);

    ctl->setPercentWithAnimation(30, 100, [&] { ++done; });
    float highest = 0;
    bool wrapped = false;
    // Going from 80 to 30 takes 20 points up to full and 30 more from empty. The limit of 80 steps
    // only ends the loop if the animation does not.
    for (int i = 0; i < 80 && ctl->isAnimating(); ++i) {
        step();
        highest = std::max(highest, bar->getPercent());
        // Loose bounds instead of exactly 100 and 0, so the check does not depend on how many
        // points one step covers.
        if (highest >= 99 && bar->getPercent() < 10) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_FLOAT_EQ(bar->getPercent(), 30);
    EXPECT_EQ(label(), "30/100");
    EXPECT_EQ(done, 1);

    ctl->setPercentWithAnimation(30, 100, [&] { ++done; });  // nothing changes: nothing runs
    step(5);
    EXPECT_EQ(done, 1);
}

TEST_F(UIProgressBarTest, ForwardStepsOnePointPerSixtiethOfASecond) {
    ctl->setPercentByMaxValue(10, 100);
    ctl->setPercentWithAnimation(40, 100);
    // 30 points at 60 a second take 0.5 s: after 0.25 s the bar has gained 15 and reads about 25,
    // and 0.55 s in all is past the end.
    advance(0.25);
    EXPECT_NEAR(bar->getPercent(), 25, 1);
    advance(0.3);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_FALSE(ctl->isAnimating());
}

// While wrapping through a full bar, the label never reads more than its maximum.
TEST_F(UIProgressBarTest, AWrapNeverShowsMoreThanFull) {
    ctl->setPercentByMaxValue(80, 100);
    ctl->setPercentWithAnimation(30, 100);
    while (ctl->isAnimating()) {
        step();
        // stoi stops at the slash, so "87/100" gives 87.
        int shown = std::stoi(label());
        EXPECT_LE(shown, 100) << label();
        EXPECT_LE(bar->getPercent(), 100);
    }
    EXPECT_EQ(label(), "30/100");
}

// A new animation starts from what the bar shows, so one begun after a wrap does not
// run through a full bar again.
TEST_F(UIProgressBarTest, AnInterruptingAnimationStartsFromWhatIsShown) {
    ctl->setPercentByMaxValue(80, 100);
    ctl->setPercentWithAnimation(30, 100);
    for (int i = 0; i < 40 && !(bar->getPercent() > 0 && bar->getPercent() < 20); ++i) step();
    ASSERT_LT(bar->getPercent(), 20);  // wrapped
    ctl->setPercentWithAnimation(40, 100);
    float highest = 0;
    for (int i = 0; i < 200 && ctl->isAnimating(); ++i) {
        step();
        highest = std::max(highest, bar->getPercent());
    }
    // A start from the old 80 would wrap again and push the highest reading to full.
    EXPECT_FLOAT_EQ(highest, 40);
    EXPECT_EQ(label(), "40/100");
}

TEST_F(UIProgressBarTest, OddInputEndsSoonAndReadsSanely) {
    int done = 0;
    ctl->setPercentByMaxValue(10, 100);
    // At 60 points a second a million percent would run for over four hours, so the animation has
    // to end far sooner, while the label still shows the raw value.
    ctl->setPercentWithAnimation(1e6, 100, [&] { ++done; });
    step(400);  // ten seconds
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label(), "1000000/100");

    // Not-a-number reads as 0, and a fractional maximum keeps its decimals.
    ctl->setPercentByMaxValue(std::nan(""), 2.5);
    EXPECT_EQ(label(), "0/2.5");
}

TEST_F(UIProgressBarTest, ABitmapFontLabelShowsTheValue) {
    auto digits = plat::TextBMFont::create();
    digits->setName("lblDigits");
    bar->addChild(digits);
    UIProgressBar other(bar, std::string("lblDigits"));
    other.setPercentByMaxValue(3, 4);
    EXPECT_EQ(digits->getString(), "3/4");
}

}  // namespace
}  // namespace app
