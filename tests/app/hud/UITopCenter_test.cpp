// The top-centre part: the dungeon countdown and banner, the star result, and the
// collect progress bar with server text shown as written.
#include "src/app/hud/UITopCenter.h"

#include "platform/core/director.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/ui/UILoadingBar.h"
#include "tests/app/hud/hud_fixture.h"

namespace hud {
namespace {

namespace tc = app::UITopCenter;

class TopCentre : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        root = load("TCPart");
        ASSERT_TRUE(root);
        tc::init_ui(root);
        ASSERT_TRUE(tc::root());
    }
    plat::NodePtr w(const std::string& name) { return root->findByName(name); }
    std::string count() { return std::static_pointer_cast<plat::TextBMFont>(w("lblCoundDown"))->getString(); }
    std::shared_ptr<app::UILoadingBar> bar() { return std::static_pointer_cast<app::UILoadingBar>(w("progress_bar")); }
    void fuben(plat::ValueMap fields) { raise("EVENT_FRESH_FUBEN", std::move(fields)); }
    // Passes the JSON on as plain text, so a test can also send a body that does not parse.
    void stars(const std::string& json) {
        raise("EVENT_PUSH_PANEL_DATA", {{"type", plat::Value("showPassStar")}, {"data", plat::Value(json)}});
    }
    plat::WidgetPtr root;
};

TEST_F(TopCentre, TheCountdownRunsToZeroAndStopsOnAnEventWithoutSeconds) {
    fuben({{"visible", plat::Value(true)}, {"second", plat::Value(30)}});
    EXPECT_TRUE(w("layerFuben")->isVisible());
    EXPECT_TRUE(w("img_fb_countDown")->isVisible());
    EXPECT_EQ(count(), "30");
    // The extra 0.1 s carries the clock safely past the tick. The same margin is used in the later
    // steps.
    advance(1.1);
    EXPECT_EQ(count(), "29");
    advance(29.5);
    EXPECT_EQ(count(), "0");
    // After 30.6 s the count is at 0, and three more seconds must not take it below.
    advance(3);
    EXPECT_EQ(count(), "0");

    fuben({{"visible", plat::Value(true)}, {"second", plat::Value(10)}});
    advance(2.1);
    // The new value must replace the running countdown, not join it. If the old timer were still
    // alive, the next 1.1 s could take off two seconds instead of one, giving 3 rather than 4.
    fuben({{"visible", plat::Value(true)}, {"second", plat::Value(5)}});  // restarts from the new value
    EXPECT_EQ(count(), "5");
    advance(1.1);
    EXPECT_EQ(count(), "4");
    // An event without seconds hides the countdown and stops it. The label keeps its 4, which
    // shows that nothing ticks on behind the hidden picture.
    fuben({{"visible", plat::Value(true)}});
    EXPECT_FALSE(w("img_fb_countDown")->isVisible());
    EXPECT_FALSE(w("lbl_fuben_info2")->isVisible());
    advance(3);
    EXPECT_EQ(count(), "4");
    fuben({{"visible", plat::Value(false)}});
    EXPECT_FALSE(w("layerFuben")->isVisible());
}

TEST_F(TopCentre, ABannerSlidesInAndARepeatRestartsTheSlide) {
    auto banner = std::static_pointer_cast<plat::ImageView>(w("img_fuben_info3"));
    fuben({{"visible", plat::Value(true)}, {"imgindex", plat::Value(2)}});
    EXPECT_EQ(banner->getImage().name, "img_bu_quanmie");
    advance(0.6);
    EXPECT_EQ(banner->getPosition(), plat::Vec2(100, 100));
    // The first banner has come to rest at x 100. The repeat puts it back at the start, x 300,
    // with the new picture.
    fuben({{"visible", plat::Value(true)}, {"imgindex", plat::Value(3)}});
    EXPECT_EQ(banner->getPosition(), plat::Vec2(300, 100));
    EXPECT_EQ(banner->getImage().name, "img_bu_zhanjiang");
    // This is 5.2 s after the repeat but 5.8 s after the first banner. The banner goes away within
    // 5.7 s of its start, so a hide left over from the first one would already have struck.
    advance(5.2);
    EXPECT_TRUE(banner->isVisible());
    advance(0.5);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(TopCentre, StarsShowForFourSecondsAndOnlyZeroToThreeCount) {
    stars(R"({"passStar":2})");
    EXPECT_TRUE(w("layerPassStar")->isVisible());
    EXPECT_TRUE(w("img_star2")->isVisible());
    EXPECT_FALSE(w("img_star3")->isVisible());
    EXPECT_EQ(w("img_star3")->getPositionX(), 276);
    EXPECT_EQ(std::static_pointer_cast<plat::Text>(w("lbl_pass"))->getString(), "二星通关");
    advance(3);
    // The star count may come as a number or as a numeric string. At the check 3.5 s later, 6.5 s
    // have passed since the first result, so the layer is visible only if its timer was restarted.
    stars(R"({"passStar":"3"})");  // restarts the 4 s
    EXPECT_EQ(std::static_pointer_cast<plat::Text>(w("lbl_pass"))->getString(), "三星通关(完美通关)");
    advance(3.5);
    EXPECT_TRUE(w("layerPassStar")->isVisible());
    advance(0.6);
    EXPECT_FALSE(w("layerPassStar")->isVisible());
    // The layer is hidden when this loop starts, and none of these may bring it up: too high,
    // negative, not a number, no key, not JSON.
    for (const char* bad : {R"({"passStar":4})", R"({"passStar":-1})", R"({"passStar":"x"})", R"({})", "nope"}) {
        stars(bad);
        EXPECT_FALSE(w("layerPassStar")->isVisible()) << bad;
    }
    // Zero is a valid result, unlike a missing value: the layer is filled, and the caption simply
    // has no numeral in front.
    stars(R"({"passStar":0})");
    EXPECT_EQ(std::static_pointer_cast<plat::Text>(w("lbl_pass"))->getString(), "星通关");
}

TEST_F(TopCentre, TheProgressBarFillsInItsTimeAndAStopHidesItAtZero) {
    tc::showProgressBar(plat::Value(plat::ValueMap{{"time", plat::Value(5)}, {"info", plat::Value("采集中")}}));
    EXPECT_TRUE(w("progress_bar_bg")->isVisible());
    const float height = plat::Director::instance().getWinSize().height;
    const plat::NodePtr bg = w("progress_bar_bg");
    // The position is converted to world coordinates because the bar's parent has an origin of its
    // own. World y grows upwards, so a quarter below the top is 0.75 of the height.
    EXPECT_FLOAT_EQ(bg->getParent()->convertToWorldSpace(bg->getPosition()).y, 0.75f * height)
        << "a quarter of the screen below the top edge";
    EXPECT_TRUE(app::NetClient->m_bCollecting);
    EXPECT_EQ(bar()->getLabel()->getString(), "采集中");
    advance(2.5);
    // Half of the 5 s gives 50 of 100; the tolerance of 2 allows for the frame steps.
    EXPECT_NEAR(bar()->getValue(), 50, 2);
    advance(2.6);
    EXPECT_FALSE(w("progress_bar_bg")->isVisible());

    // An empty map carries no time, so the 5 s from the first call apply again and the bar is
    // still up after 4.5 s.
    tc::showProgressBar(plat::Value::map());  // the previous time again
    advance(4.5);
    EXPECT_TRUE(w("progress_bar_bg")->isVisible());
    tc::hideProgressBar();
    EXPECT_FALSE(w("progress_bar_bg")->isVisible());
    // This runs past the moment at which the stopped bar would have been full. Its value must stay
    // at 0, so hiding has to end the animation as well as the display.
    advance(1);
    EXPECT_EQ(bar()->getValue(), 0);
    EXPECT_FALSE(bar()->isAnimating());
}

TEST_F(TopCentre, ServerTextWithPercentSignsShowsAsWritten) {
    // Each of these would change if it were used as a printf format: "%%" would shrink to one
    // sign, and "%d%s%f" would read arguments that were never passed.
    for (const char* info : {"100%完成", "%d%s%f", "%%", "%"}) {
        tc::showProgressBar(plat::Value(plat::ValueMap{{"info", plat::Value(info)}}));
        EXPECT_EQ(bar()->getLabel()->getString(), info);
    }
}

}  // namespace
}  // namespace hud
