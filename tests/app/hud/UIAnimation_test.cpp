// The queued marquee and slide on the virtual clock: one notice at a time per anchor, the
// crossing time, the slide's timings, taps on a moving line, and the queue cap.
#include "src/app/hud/UIAnimation.h"

#include <gtest/gtest.h>

#include "platform/ui/widget.h"
#include "tests/app/hud/notice_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace app::notice_test {
namespace {

using plat::Value;

class UIAnimationTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        bar = plat::Widget::create();
        bar->setContentSize({690, 32});
        bar->setPosition(400, 1000);
        scene()->addChild(bar);
    }
    void post(const std::string& text, const char* dir = "h", Value onClick = {}) {
        plat::ValueMap m{{"parent", Value(plat::NodePtr(bar))}, {"msg", text}, {"dir", dir}};
        if (!onClick.isNil()) m["onClick"] = onClick;
        UIAnimation::onMessage(Value(std::move(m)));
    }
    float shownWidth() { return UIAnimation::shownLabel(*bar)->getContentSize().width; }
    plat::WidgetPtr bar;
};

TEST_F(UIAnimationTest, QueuedNoticesCrossOneAfterAnotherAtAHundredPixelsASecond) {
    // The last one is wider than the bar: it still enters and leaves beyond its edges.
    const std::vector<std::string> texts = {"一", "二二", "三三三", "四", std::string(80, 'x')};
    for (const auto& t : texts) post(t);
    EXPECT_EQ(UIAnimation::queued(*bar), 5u);
    auto first = UIAnimation::shownLabel(*bar);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->getPositionX(), 690 + shownWidth() / 2);  // just outside the right edge
    // Frame by frame: which text shows, for how long, and the bar's visibility meanwhile.
    std::vector<std::pair<std::string, double>> shown;  // text, seconds on show
    std::vector<float> widths;
    plat::NodePtr current;
    for (int frame = 0; frame < 40 * 60 && UIAnimation::queued(*bar) > 0; ++frame) {
        auto label = UIAnimation::shownLabel(*bar);
        ASSERT_TRUE(label && bar->isVisible()) << frame;  // no gap between two notices
        if (label != current) {
            current = label;
            shown.push_back({textOf(*label), 0});
            widths.push_back(shownWidth());
        }
        shown.back().second += 1.0 / 40;
        step();
    }
    ASSERT_EQ(shown.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(shown[i].first, texts[i]);
        EXPECT_NEAR(shown[i].second, (690 + widths[i]) / UIAnimation::kMarqueeSpeed, 0.06) << texts[i];
    }
    EXPECT_GT(widths.back(), 690);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(UIAnimationTest, TheSlideComesInHoldsCentredAndLeavesInFiveSeconds) {
    post("滑入", "v");
    auto label = UIAnimation::shownLabel(*bar);
    ASSERT_TRUE(label);
    EXPECT_LT(label->getPositionY(), 0);  // below the window
    advance(2.5);
    EXPECT_FLOAT_EQ(label->getPositionY(), 16);
    EXPECT_FLOAT_EQ(label->getPositionX(), 345);
    post("等待", "v");  // waits; does not shorten the one on show
    advance(2.4);
    EXPECT_EQ(UIAnimation::shownLabel(*bar), label);
    EXPECT_GT(label->getPositionY(), 32);
    advance(0.2);
    ASSERT_NE(UIAnimation::shownLabel(*bar), label);
    EXPECT_EQ(textOf(*UIAnimation::shownLabel(*bar)), "等待");
}

TEST_F(UIAnimationTest, AnchorsKeepTheirOwnQueuesAndAFullQueueDropsTheOldestWaiting) {
    auto other = plat::Widget::create();
    other->setContentSize({600, 30});
    scene()->addChild(other);
    post("甲");
    UIAnimation::onMessage(Value(plat::ValueMap{{"parent", Value(plat::NodePtr(other))}, {"msg", "乙"}}));
    EXPECT_TRUE(UIAnimation::shownLabel(*other));
    for (int i = 0; i < 40; ++i) post("等" + std::to_string(i));
    EXPECT_EQ(UIAnimation::queued(*bar), UIAnimation::kMaxQueued);
    EXPECT_EQ(textOf(*UIAnimation::shownLabel(*bar)), "甲");  // never the one on show
    UIAnimation::onMessage(Value(plat::ValueMap{{"msg", "无处"}}));  // no anchor: nothing
    UIAnimation::onMessage(Value(plat::ValueMap{{"parent", Value(plat::NodePtr(other))}, {"msg", Value(plat::ValueMap{})}}));
    EXPECT_EQ(UIAnimation::queued(*other), 1u);
}

TEST_F(UIAnimationTest, ATappableLineCallsItsActionAndKeepsMoving) {
    int taps = 0;
    post("点我", "h", Value(plat::Callback([&taps](const plat::ValueList&) {
        ++taps;
        return Value();
    })));
    advance(2);
    auto label = UIAnimation::shownLabel(*bar);
    const plat::Vec2 at = label->getPosition();
    plat::testing::tapAt(plat::testing::centreOf(*label));
    EXPECT_EQ(taps, 1);
    advance(0.5);
    EXPECT_LT(label->getPositionX(), at.x);
    EXPECT_EQ(UIAnimation::shownLabel(*bar), label);
}

}  // namespace
}  // namespace app::notice_test
