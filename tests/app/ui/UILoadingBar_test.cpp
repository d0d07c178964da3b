/*
 * Checks the bar that UILoadingBar::create builds around an existing image: it takes over the
 * image's place in the parent and moves the image into a clip whose width is the visible fill.
 * setPercent changes value, fill and label at once, while setPercentWithAnimation gets there in
 * steps driven by frame time, calling back per step and at the end. Tests move time forward with
 * advance(), so the step counts depend on simulated rather than real time. Starting a run replaces
 * the one in progress, along with its callbacks.
 */
#include "src/app/ui/UILoadingBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/image_view.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

// Keeps the parent as a member so that a test can look up by name what now stands where the image
// was.
class UILoadingBarTest : public plat::test::HeadlessApp {
protected:
    // A 200 by 20 image under a parent in the running scene, wrapped by a bar.
    UILoadingBarPtr makeBar() {
        parent = plat::Widget::create();
        scene()->addChild(parent);
        auto image = plat::ImageView::create();
        image->setName("expBar");
        // Turned off before the size is set, so that the image keeps the given 200 by 20 instead
        // of taking its size from its picture.
        image->ignoreContentAdaptWithSize(false);
        image->setContentSize({200, 20});
        image->setPosition(300, 40);
        parent->addChild(image);
        return UILoadingBar::create(image);
    }
    // Width in pixels of a 200 wide bar, so each percent is worth 2: a fill of 100 means half
    // full.
    float fill(const UILoadingBar& bar) const { return bar.getClip()->getContentSize().width; }
    std::string label(const UILoadingBar& bar) const { return bar.getLabel()->getString(); }
    plat::WidgetPtr parent;
};

TEST_F(UILoadingBarTest, TakesTheImagesPlaceAndName) {
    auto bar = makeBar();
    EXPECT_EQ(parent->getChildByName("expBar"), bar);
    EXPECT_EQ(bar->getPosition(), plat::Vec2(300, 40));
    EXPECT_EQ(bar->getImage()->getName(), "imageui");
    EXPECT_EQ(bar->getImage()->getParent(), bar->getClip().get());
    EXPECT_EQ(bar->getContentSize(), plat::Size(200, 20));
    EXPECT_EQ(label(*bar), "0/100");
    // The clip starts with no width, so the image is not visible until a value is set.
    EXPECT_EQ(fill(*bar), 0);
}

// A full bar's fill and its label are centred on the bar's position, which the image's
// anchor does not move (the bar reports the image's size, so its own origin is a corner);
// a centred image is covered exactly.
TEST_F(UILoadingBarTest, TheFillIsCentredOnTheBarsPositionForAnyAnchor) {
    for (plat::Vec2 anchor : {plat::Vec2(0.5f, 0.5f), plat::Vec2(0, 0), plat::Vec2(1, 0.5f)}) {
        SCOPED_TRACE(std::to_string(anchor.x) + "," + std::to_string(anchor.y));
        auto image = plat::ImageView::create();
        image->ignoreContentAdaptWithSize(false);
        image->setContentSize({200, 20});
        image->setAnchorPoint(anchor);
        image->setPosition(300, 40);
        scene()->addChild(image);
        auto bar = UILoadingBar::create(image);
        bar->setPercent(100);
        // The full image is 200 by 20 around (300, 40), so its lower left corner is at 300 - 100 =
        // 200 and 40 - 10 = 30 for each anchor. With the anchor (0, 0) the bare image would have
        // started at x 300 instead.
        const plat::Vec2 corner = bar->getImage()->convertToWorldSpace({0, 0});
        EXPECT_FLOAT_EQ(corner.x, 200);
        EXPECT_FLOAT_EQ(corner.y, 30);
        const plat::Vec2 centre = bar->getLabel()->convertToWorldSpaceAR({0, 0});
        EXPECT_FLOAT_EQ(centre.x, 300);
        EXPECT_FLOAT_EQ(centre.y, 40);
    }
}

TEST_F(UILoadingBarTest, SetPercentFillsAndLabels) {
    auto bar = makeBar();
    struct Case {
        double value, max;
        float fill;
        const char* label;
    } cases[] = {
        {30, 60, 100, "30/60"}, {5, 0, 10, "5/100"}, {120, 100, 200, "120/100"},
        {-5, 100, 0, "-5/100"}, {2.5, 10, 60, "3/10"},
        // Server values past the whole numbers saturate in the label instead of wrapping.
        {1e19, 100, 200, "9223372036854775807/100"},
        {9223372036854775808.0, 1e308, 0, "9223372036854775807/9223372036854775807"},
        {-1e19, 100, 0, "-9223372036854775808/100"},
        {1e308, -1e308, 0, "9223372036854775807/-9223372036854775808"},
        {HUGE_VAL, HUGE_VAL, 200, "9223372036854775807/100"},
        {std::nan(""), 100, 0, "0/100"},
    };
    for (const auto& c : cases) {
        bar->setPercent(c.value, c.max);
        EXPECT_FLOAT_EQ(fill(*bar), c.fill) << c.value << "/" << c.max;
        EXPECT_EQ(label(*bar), c.label);
    }
    bar->setPercent(30, 60);
    // The second format receives the percentage instead of value and maximum: 30 of 60 gives
    // 50.00, and the doubled sign prints a single one.
    bar->setFormatString("").setFormat2String("%.02f%%");
    EXPECT_EQ(label(*bar), "50.00%");
}

TEST_F(UILoadingBarTest, AnimationRunsSixtyStepsASecondOfFrameTime) {
    auto bar = makeBar();
    int steps = 0, done = 0;
    bar->setPercent(10, 100);
    bar->setPerUnitCallBack([&](UILoadingBar&) { ++steps; });
    bar->setPercentWithAnimation(70, 100, [&] { ++done; });
    // A run lasts one second by default, whatever the distance. From 10 to 70 in 60 steps is 1 per
    // step, so half a second gives 10 + 30 = 40.
    advance(0.5);
    EXPECT_NEAR(bar->getValue(), 40, 1);
    EXPECT_EQ(done, 0);
    advance(0.6);
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label(*bar), "70/100");

    steps = 0;
    bar->setProgressTime(0.5);
    bar->setProgressTime(0);  // ignored
    // At half a second the same distance takes 30 steps of 2. The step callback set before the
    // first run still counts here, as it belongs to the bar and not to a single run.
    bar->setPercentWithAnimation(10, 100);
    advance(1);
    EXPECT_EQ(steps, 30);
}

TEST_F(UILoadingBarTest, NewMaximumRunsThroughAFullBarFirst) {
    auto bar = makeBar();
    bar->setPercent(50, 100);
    std::vector<double> fractions;
    int done = 0;
    // The run has two legs of a second each: 50 to 100 under the old maximum, then 0 to 20 under
    // the new one. After 0.95 seconds, 57 of 60 steps are done, about 97.5. The maximum changes
    // between the legs, and the end callback waits for the second.
    bar->setPercentWithAnimation(20, 120, [&] { ++done; }, [&](double f) { fractions.push_back(f); });
    advance(0.95);
    EXPECT_NEAR(bar->getValue(), 97, 1);
    EXPECT_EQ(bar->getMaxValue(), 100);
    EXPECT_EQ(done, 0);
    advance(1.1);
    EXPECT_EQ(label(*bar), "20/120");
    EXPECT_EQ(done, 1);
    ASSERT_FALSE(fractions.empty());
    EXPECT_DOUBLE_EQ(fractions.back(), 20.0 / 120.0);
}

// A maximum of 0 stands for 100 in the fractions handed to the step callback too.
TEST_F(UILoadingBarTest, ZeroMaximumAnimatesAsAHundred) {
    auto bar = makeBar();
    std::vector<double> fractions;
    bar->setPercentWithAnimation(50, 0, {}, [&](double f) { fractions.push_back(f); });
    // Long enough for two legs, so an unwanted run through a full bar would also have finished by
    // now.
    advance(2.1);
    EXPECT_EQ(label(*bar), "50/100");
    ASSERT_FALSE(fractions.empty());
    EXPECT_DOUBLE_EQ(fractions.back(), 0.5);
}

TEST_F(UILoadingBarTest, SameValueCallsBackAtOnceAndANewRunStopsTheOld) {
    auto bar = makeBar();
    bar->setPercent(40, 100);
    int done = 0;
    // With nothing to animate, the end callback runs inside the call itself, before it returns.
    // Callers must be ready for that.
    bar->setPercentWithAnimation(40, 100, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(bar->isAnimating());

    int first = 0;
    bar->setPercentWithAnimation(100, 100, [&] { ++first; });
    advance(0.3);
    // The old run has reached about 58 by now, and the new one sets off from there. The end
    // callback of the replaced run must not fire later, which `first` checks.
    bar->setPercentWithAnimation(0, 100, [&] { ++done; });
    advance(1.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(bar->getValue(), 0);
}

// The maximum 0 stands for 100, so it is no change of maximum: no run through a full bar.
TEST_F(UILoadingBarTest, ZeroMaximumIsNoNewMaximum) {
    auto bar = makeBar();
    bar->setPercent(20, 0);
    double highest = 0;
    // Tracks the peak, since the final value alone would not show a detour through 100.
    bar->setPerUnitCallBack([&](UILoadingBar& b) { highest = std::max(highest, b.getValue()); });
    bar->setPercentWithAnimation(40, 0);
    advance(2.1);
    EXPECT_EQ(bar->getValue(), 40);
    EXPECT_EQ(highest, 40);
}

// A level-up handler may start the next animation from a step callback.
TEST_F(UILoadingBarTest, AnAnimationStartedFromAStepCallbackRuns) {
    auto bar = makeBar();
    int firstDone = 0, secondDone = 0;
    // The step callback replaces the run it was called from. The new run is given no step callback
    // of its own, so reaching 20 starts nothing further. `bar` is captured by reference, so the
    // callback does not own the bar it is handed to.
    bar->setPercentWithAnimation(100, 100, [&] { ++firstDone; }, [&](double fraction) {
        if (fraction == 1) bar->setPercentWithAnimation(20, 100, [&] { ++secondDone; });
    });
    advance(2.2);
    EXPECT_EQ(bar->getValue(), 20);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 0);  // the new animation replaced it
    EXPECT_FALSE(bar->isAnimating());
}

}  // namespace
}  // namespace app
