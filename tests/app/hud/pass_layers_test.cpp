/*
 * Feeds the pass, activity and ranking layers with JSON text under a push type and checks the
 * outcome in three places: the widgets' own state, the events recorded from the bus, and the
 * requests that button presses send. The layout has to be built before a push, since the layers
 * live inside it. Time moves when a test advances it, so star and slide checks depend on the sum
 * of the advances so far. A later push may carry a few fields, and what an earlier one set can
 * still matter.
 */
#include "tests/app/hud/tracker_fixture.h"

namespace app::trackertest {
namespace {

using BS = plat::Widget::BrightStyle;

class PassLayerTest : public TrackerTest {
protected:
    plat::NodePtr pass() { return under(lc, "customPass"); }
    // Element 0 is star1. A star counts as lit on the HIGHLIGHT style, and another style reads as
    // dark.
    std::vector<bool> lit() {
        std::vector<bool> out;
        for (int k = 1; k <= 3; ++k) out.push_back(tracker::find(pass(), "star" + std::to_string(k))->getBrightStyle() == BS::HIGHLIGHT);
        return out;
    }
};

TEST_F(PassLayerTest, StarsGoDarkAsTheBarPassesTheirMarkers) {
    buildLeftCenter();
    // The star marks are tenths of the whole time: with 600 seconds, 7 stands for 420 seconds left
    // and 5 for 300.
    push("custompass", R"({"second":600,"countDown":60,"stars":[10,7,5],"isBoss":false,"mon":"3/10"})");
    EXPECT_TRUE(pass()->isVisible());
    EXPECT_FALSE(shown(lc, "box_maintask"));
    auto fuben = events(EVENT_FRESH_FUBEN);
    ASSERT_FALSE(fuben.empty());
    EXPECT_EQ(fuben.back()["imgindex"].asInt(), 1);
    EXPECT_TRUE(fuben.back()["visible"].asBool());
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true}));
    auto bg = under(pass(), "barBg");
    // The bar's position is its middle, so half the width is taken off to reach the left edge from
    // which the markers are measured.
    const float left = bg->getPositionX() - bg->getContentSize().width / 2;
    const float w = bg->getContentSize().width;
    EXPECT_FLOAT_EQ(under(pass(), "star1")->getPositionX(), left);
    // A marker stands at one minus its tenth of the width: 7 gives 0.3 and 5 gives 0.5, while 10
    // falls on the left edge itself.
    EXPECT_FLOAT_EQ(under(pass(), "star2")->getPositionX(), left + w * 0.3f);
    EXPECT_FLOAT_EQ(under(pass(), "star3")->getPositionX(), left + w * 0.5f);
    EXPECT_FALSE(shown(pass(), "killBoss"));
    EXPECT_FLOAT_EQ(under(pass(), "killMonster")->getPositionY(), 213);
    // 299.5 of 600 seconds are left, just under star3's half.
    advance(300.5);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, false}));
    // 420.5 seconds have passed and 179.5 are left, just under star2's 180.
    advance(120);
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
    // 601.5 seconds have passed, so the time is over and star1 goes out as well.
    advance(181);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
}

TEST_F(PassLayerTest, ClearedPassStopsTheBarAndCountsTheBannerDown) {
    buildLeftCenter();
    push("custompass", R"({"second":100,"monTotal":2})");
    EXPECT_EQ(text(pass(), "btn_operate"), "退出");
    // This push has no "second". A monster total of zero alone marks the pass as cleared and
    // changes the button's caption.
    push("custompass", R"({"monTotal":0})");
    EXPECT_EQ(text(pass(), "btn_operate"), "领取退出");
    EXPECT_TRUE(shown(pass(), "img_fuben_pass"));
    // No action may remain on the bar, or it would go on shrinking after the pass is won.
    EXPECT_EQ(under(pass(), "bar")->getNumberOfRunningActions(), 0u);
    auto fuben = events(EVENT_FRESH_FUBEN).back();
    // The banner gets its own 30 seconds, not what is left of the 100 from the first push.
    EXPECT_EQ(fuben["second"].asInt(), 30);
    // The exit asks nothing; the questions come only with their pushes.
    ASSERT_TRUE(press(pass(), "btn_operate"));
    EXPECT_EQ(requests("gui.PanelBreakUp.onPanelData", 1), std::vector<std::string>{action("exitMap")});
    EXPECT_TRUE(events(EVENT_SHOW_TIPS).empty());
    push("custompass", R"({"showPickUpTips":1})");
    auto tip = events(EVENT_SHOW_TIPS).back();
    EXPECT_EQ(tip["btnConfirm"].asString(), "我要捡");
    // The roles are the reverse of a usual question: confirming stays and has no callback, while
    // cancelling sends the final exit.
    EXPECT_TRUE(tip["confirmCallBack"].isNil());
    tip["cancelCallBack"].call();
    EXPECT_EQ(requests("gui.PanelBreakUp.onPanelData", 2).back(), action("exitMapSure"));
    push("custompass", R"({"hide":1})");
    EXPECT_FALSE(pass()->isVisible());
    EXPECT_TRUE(shown(lc, "box_maintask"));
    EXPECT_FALSE(events(EVENT_FRESH_FUBEN).back()["visible"].asBool());
}

TEST_F(PassLayerTest, AMapChangeLeavesTheLayersAndShowsTheTaskArea) {
    buildLeftCenter();
    push("custompass", R"({"second":100})");
    NetClient->dispatchEvent(EVENT_CHANGE_MAP, {});
    // The pass layer is still up here, so the task area comes back beside it and not in its place
    // as after a "hide" push.
    EXPECT_TRUE(pass()->isVisible());
    EXPECT_TRUE(shown(lc, "box_maintask"));
}

TEST_F(PassLayerTest, ActivityLayerSlidesClosesAndRebuildsItsListOnlyOnChange) {
    buildLeftCenter();
    auto layer = under(lc, "activityLayer");
    push("showjyg", R"({"second":400,"title":"活动","btnAction":"act.exit","awards":[{"id":1},{"id":2}]})");
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(text(layer, "activityname"), "活动");
    ASSERT_TRUE(press(layer, "btnArrow"));
    advance(0.2);
    // The slide is checked for its direction alone, so its distance may change freely.
    EXPECT_LT(layer->getPositionX(), 0);
    push("showjyg", R"({"close":1})");
    EXPECT_FALSE(layer->isVisible());
    // Closing also undoes the slide and the arrow's turn; otherwise the next push would open a
    // layer that is still off to the side.
    EXPECT_FLOAT_EQ(layer->getPositionX(), 0);
    EXPECT_FLOAT_EQ(under(layer, "btnArrow")->getRotation(), 0);
    push("showjyg", R"({"title":"活动"})");
    EXPECT_TRUE(layer->isVisible());
    ASSERT_TRUE(press(layer, "btn_operate"));
    // The push that reopened the layer named no "btnAction", so the path of the first push has to
    // survive the close.
    EXPECT_EQ(requests("act.exit", 1), std::vector<std::string>{action("exitMap")});
    // The reward list is built once for the same table.
    push("showtjcf", R"({"awardTable":["一","二"]})");
    auto list = under(layer, "awardList");
    // The children are compared as pointers, so a list rebuilt with equal texts would fail.
    // Holding the old nodes here also keeps their addresses from being reused.
    auto first = list->getChildren();
    push("showtjcf", R"({"awardTable":["一","二"]})");
    EXPECT_EQ(list->getChildren(), first);
    EXPECT_TRUE(shown(layer, "expLayer"));
    EXPECT_FALSE(shown(layer, "jygLayer"));
}

TEST_F(PassLayerTest, RankingRowsTakeTheirRankColoursAndATapOpensPlayerOperations) {
    buildLeftCenter();
    auto layer = under(lc, "yxbiqiLayer");
    push("showyxshacheng", R"({"score":12,"chart":3,"second":90,"scoreChart":[
        {"name":"A","score":5},{"name":"B","score":4},{"name":"C","score":3},{"name":"D","score":2},{"name":"E","score":1}]})");
    EXPECT_TRUE(layer->isVisible());
    EXPECT_FLOAT_EQ(layer->getPositionY(), -50);
    EXPECT_EQ(text(layer, "lblmyscore"), "12");
    std::map<std::string, plat::Color4B> colours;
    std::map<std::string, plat::WidgetPtr> rows;
    // A named std::function is needed because the lambda calls itself. It maps a player's name to
    // the label's colour and to the label's parent, which is the row to press. Cells with an empty
    // name are skipped.
    std::function<void(const plat::NodePtr&)> walk = [&](const plat::NodePtr& n) {
        for (const auto& c : n->getChildren()) {
            if (auto t = std::dynamic_pointer_cast<plat::Text>(c); t && t->getName() == "playername" && !t->getString().empty()) {
                colours[t->getString()] = t->getTextColor();
                rows[t->getString()] = std::dynamic_pointer_cast<plat::Widget>(n);
            }
            walk(c);
        }
    };
    walk(under(layer, "chartList"));
    ASSERT_GE(colours.size(), 4u);  // the rows in view
    EXPECT_EQ(colours["A"], plat::Color4B(0xff, 0x30, 0x00, 255));
    EXPECT_EQ(colours["B"], plat::Color4B(0x00, 0xff, 0xff, 255));
    EXPECT_EQ(colours["C"], plat::Color4B(0x30, 0xff, 0x00, 255));
    // The first three ranks have their own colours, and from the fourth on the text is white.
    EXPECT_EQ(colours["D"], plat::Color4B(0xff, 0xff, 0xff, 255));
    // The second row is pressed, so a handler that used the first row's data would be caught.
    ASSERT_TRUE(pressWidget(rows["B"]));
    auto tip = events(EVENT_SHOW_TIPS).back();
    EXPECT_EQ(tip["str"].asString(), "friendOperate");
    EXPECT_EQ(tip["data"]["name"].asString(), "B");
    // The damage ranking: its captions, home at (0, 0), short damage figures, inert rows.
    push("showshanghaipaiming", R"({"score":123456789,"scoreChart":[{"name":"A","score":5}]})");
    EXPECT_EQ(text(layer, "pscore"), "伤害");
    EXPECT_EQ(text(layer, "lblmychart1"), "我的伤害：");
    EXPECT_NE(text(layer, "lblmyscore"), "123456789");
}

}  // namespace
}  // namespace app::trackertest
