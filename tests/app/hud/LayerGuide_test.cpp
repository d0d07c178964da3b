// The guide layer on the test game scene's panel manager: levels waiting for and following
// their screens, queues, ends and their releases, and the two touch layers.
#include "src/app/hud/LayerGuide.h"

#include <gtest/gtest.h>

#include "platform/core/director.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;
using plat::testing::centreOf;
using plat::testing::tapAt;

// Drives the guide as the game does, by dispatching show and end events on NetClient and tapping
// widgets, and reads the outcome from LayerGuide's snapshot, arrow, mask and bubble. The fixture
// registers panels whose buttons carry the names that the guide's steps look for, so a panel has
// to be added before it is opened, and the layer before the first show. Tests of screens and
// queues use the layer's own level table. Those of touches and placement hand it a small one, with
// buttons put straight on the scene.
test::TestPanel::Script TestPanelScript(std::vector<std::string> children, bool withClose = false) {
    return test::TestPanel::script([&](test::TestPanel::Script& s) {
        s.children = children;
        s.withCloseButton = withClose;
    });
}

class GuideTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        // Recorded from setup on, so that a test can also prove that an event was not sent, as the
        // zero counts of backdropShows() do.
        for (const std::string& name : {EVENT_HANDLE_ALL_TRANSLUCENTBG, EVENT_OPEN_NEWFUNC}) record(name);
    }
    // Without a table the layer uses its own levels. Order 200 puts it above the buttons that
    // GuideTouchTest adds at 100.
    void addLayer(const std::map<int, guide::GuideLevel>* table = nullptr) {
        scene()->addChild(table ? LayerGuide::initWithTable(*table) : LayerGuide::init(), 200);
    }
    void show(Value lv) { NetClient->dispatchEvent(EVENT_SHOW_GUIDE, {{"lv", lv}}); }
    // Without a level the key is left out and the event ends whatever runs; with one, only that
    // level ends: end(4) leaves level 5 running.
    void end(Value lv = {}) {
        plat::ValueMap m;
        if (!lv.isNil()) m["lv"] = lv;
        NetClient->dispatchEvent(EVENT_END_GUIDE, std::move(m));
    }
    // Taps the centre of the widget the guide shows.
    void tapTarget(const std::string& name) {
        auto w = scene()->findByName(name);
        // A failed ASSERT leaves only this helper, so the calling test goes on and its later
        // checks fail too.
        ASSERT_TRUE(w) << name;
        tapAt(centreOf(*w));
    }
    size_t backdropShows() {
        size_t n = 0;
        // Adds one only for events that show the backdrop; those that hide it count as zero.
        for (const auto& e : events(EVENT_HANDLE_ALL_TRANSLUCENTBG)) n += e["visible"].truthy();
        return n;
    }
    // Empty while no level runs, so EXPECT_FALSE(level()) checks that there is no level, not that
    // its number is zero.
    std::optional<int> level() { return LayerGuide::snapshot().level; }
};

TEST_F(GuideTest, AListPlaysItsLevelsInTurnAndTheEndReleasesTheHeldNewFunction) {
    addTestPanel("menu_recycle", TestPanelScript({"btn_add", "btn_huishou"}, true));
    addLayer();
    open("menu_recycle");
    // Level 3 starts and 31 waits in the queue until the second and last tap of level 3.
    show(Value(plat::ValueList{3, 31}));
    EXPECT_EQ(level(), 3);
    EXPECT_TRUE(game.guiding);
    tapTarget("btn_add");
    EXPECT_EQ(LayerGuide::snapshot().step, size_t{1});
    // A level finds the target of its first step when it starts. After a step within the level
    // this call finds the next one, before the tap below needs it.
    LayerGuide::updateGuidePosition();
    NetClient->guideTab = Value(plat::ValueList{Value("{\"func\":\"x\"}")});
    tapTarget("btn_huishou");
    EXPECT_EQ(level(), 31);
    // Passing from level 3 to 31 is not an end: the backdrop stays away and the held entry stays
    // held until the queue has run out.
    EXPECT_EQ(backdropShows(), 0u);
    tapTarget("panel_close");
    step(2);
    EXPECT_FALSE(level());
    EXPECT_FALSE(game.guiding);
    ASSERT_EQ(events(EVENT_OPEN_NEWFUNC).size(), 1u);
    // The held entry is JSON text and arrives as that same text, not as a parsed table.
    EXPECT_EQ(events(EVENT_OPEN_NEWFUNC)[0]["data"].asString(), "{\"func\":\"x\"}");
    EXPECT_EQ(NetClient->guideTab.size(), 0u);
    // The closing screen shows the backdrop too; the guide's end does so last.
    EXPECT_GE(backdropShows(), 1u);
    EXPECT_TRUE(events(EVENT_HANDLE_ALL_TRANSLUCENTBG).back()["visible"].truthy());
}

TEST_F(GuideTest, OnlyALevelThatWaitedForItsScreenEndsWhenThatScreenCloses) {
    addTestPanel("panel_mainTask", TestPanelScript({"btn_task_change"}));
    addLayer();
    open("panel_mainTask");
    show(2);
    EXPECT_TRUE(LayerGuide::snapshot().hasTarget);
    EXPECT_FALSE(LayerGuide::snapshot().waitingScreen);
    close("panel_mainTask");
    // The screen was already open at show(2), so the level never waited for it and outlives its
    // closing.
    EXPECT_EQ(level(), 2);

    // Level 2 still runs here. Ending it lets the next show start afresh with the screen closed,
    // which is the waiting case.
    end();
    show(2);
    EXPECT_EQ(LayerGuide::snapshot().waitingScreen, "panel_mainTask");
    EXPECT_FALSE(LayerGuide::snapshot().hasTarget);
    open("panel_mainTask");
    EXPECT_TRUE(LayerGuide::snapshot().hasTarget);
    close("panel_mainTask");
    EXPECT_FALSE(level());
}

TEST_F(GuideTest, TheGuardianLevelEndsAtAnyScreenOpenWhileAtItsFirstStep) {
    addTestPanel("extend_mars", TestPanelScript({"btnZhaoHuan"}, true));
    addLayer();
    show(6);
    EXPECT_EQ(LayerGuide::snapshot().waitingScreen, "extend_mars");
    // This is the very screen level 6 waits for. Level 2 would take its target now; level 6 ends
    // instead.
    request("extend_mars");
    EXPECT_FALSE(level());
}

TEST_F(GuideTest, StartsAndEndsByTheirRules) {
    addLayer();
    show(Value(plat::ValueList{3, 31}));
    show(5);  // replaces level 3 without the end actions; 31 stays queued
    EXPECT_EQ(level(), 5);
    EXPECT_EQ(LayerGuide::snapshot().queue, std::deque<int>{31});
    EXPECT_EQ(backdropShows(), 0u);
    end(4);
    EXPECT_EQ(level(), 5);
    end(5);
    EXPECT_FALSE(level());
    // An end by event also drops the queued 31, whereas tapping through the last step would have
    // started it.
    EXPECT_TRUE(LayerGuide::snapshot().queue.empty());
    end();  // also when idle
    // One show comes from end(5) and one from the idle end(); end(4) added none.
    EXPECT_EQ(backdropShows(), 2u);

    // Levels not in the table, non-numbers and fractions are ignored; a list keeps the rest.
    for (Value bad : {Value(14), Value("3"), Value(3.5), Value(plat::ValueMap{{"lv", 3}})}) {
        show(bad);
        EXPECT_FALSE(level()) << bad.toJson();
    }
    // 14 and 99 are not in the table and "x" is no number, so 4 starts and only 31 is left to
    // queue.
    show(Value(plat::ValueList{14, "x", 4, 99, 31}));
    EXPECT_EQ(level(), 4);
    EXPECT_EQ(LayerGuide::snapshot().queue, std::deque<int>{31});
    plat::ValueList many(200, Value(3));
    show(Value(many));
    // Only the upper bound is checked, so the test holds whether repeated levels are kept or
    // merged.
    EXPECT_LE(LayerGuide::snapshot().queue.size(), LayerGuide::kMaxQueuedLevels);
}

TEST_F(GuideTest, TheLabelCountsTheTapsStillToMake) {
    addTestPanel("menu_bag", TestPanelScript({"btnShangDian", "btnBuy1"}, true));
    addLayer();
    open("menu_bag");
    show(7);
    // Both labels are looked up anew on each call, the count as a child of the guide label, so no
    // pointer is kept across steps.
    auto label = [&] { return std::dynamic_pointer_cast<plat::Text>(LayerGuide::arrowImage()->getChildByName("lbl_guide")); };
    auto times = [&] { return std::dynamic_pointer_cast<plat::Text>(label()->getChildByName("lbl_times")); };
    EXPECT_EQ(label()->getString(), "点  击");
    EXPECT_EQ(times()->getString(), "");
    // Level 7 wants btnShangDian once and then btnBuy1 three times. The first step shows no
    // number; after each of the first three taps the label shows 3, 2 and 1, and after the fourth
    // the number is gone.
    const std::vector<std::string> counts = {"3", "2", "1"};
    for (const auto& expected : counts) {
        tapTarget(LayerGuide::snapshot().step == size_t{0} ? "btnShangDian" : "btnBuy1");
        LayerGuide::updateGuidePosition();
        EXPECT_EQ(label()->getString(), "点击   次");
        EXPECT_EQ(times()->getString(), expected);
    }
    tapTarget("btnBuy1");
    LayerGuide::updateGuidePosition();
    EXPECT_EQ(label()->getString(), "点  击");
    EXPECT_EQ(times()->getString(), "");
}

// Touch layers and placement, on a small table of our own over plain widgets of the scene.
class GuideTouchTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        // The button is 100 by 60 around its centre, so it spans y 570 to 630; the placement
        // checks build on these edges. The other one lies far enough away to count as outside.
        target = addButton("target", {750, 600});
        other = addButton("other", {200, 200});
    }
    plat::WidgetPtr addButton(const std::string& name, plat::Vec2 at) {
        auto w = plat::Widget::create();
        w->setName(name);
        w->setContentSize({100, 60});
        w->setAnchorPoint({0.5f, 0.5f});
        w->setPosition(at);
        w->setTouchEnabled(true);
        // Counting by name shows whether a touch got through the guide to the button itself.
        w->addClickEventListener([this, name](plat::Widget*) { clicks[name]++; });
        scene()->addChild(w, 100);
        return w;
    }
    static guide::guideStep stepOn(const char* node, guide::GUIDE_TYPE type, const char* bubble = "") {
        guide::guideStep s;
        s.gType = type;
        s.root = "m_test";
        s.node = node;
        s.arrow = guide::ARROW_TYPE::DOWN;
        s.bubble = bubble;
        return s;
    }
    // Filled by each test before addLayer(&table).
    std::map<int, guide::GuideLevel> table;
    plat::WidgetPtr target, other;
    std::map<std::string, int> clicks;
};

TEST_F(GuideTouchTest, AForcedStepSwallowsOnlyTouchesOutsideItsTargetAndAWeakOneNone) {
    // Both steps point at the same button, so only the type differs between the two halves of the
    // test.
    table[1] = {stepOn("target", guide::GUIDE_TYPE::COMP), stepOn("target", guide::GUIDE_TYPE::WEAK)};
    addLayer(&table);
    show(1);
    ASSERT_TRUE(LayerGuide::snapshot().forced);
    EXPECT_TRUE(LayerGuide::mask()->isVisible());
    tapAt(centreOf(*other));
    EXPECT_EQ(clicks["other"], 0);
    tapAt(centreOf(*target));
    EXPECT_EQ(clicks["target"], 1);  // the target's own action runs under the guide
    EXPECT_EQ(LayerGuide::snapshot().step, size_t{1});

    LayerGuide::updateGuidePosition();
    EXPECT_FALSE(LayerGuide::snapshot().forced);
    EXPECT_FALSE(LayerGuide::mask()->isVisible());
    tapAt(centreOf(*other));
    EXPECT_EQ(clicks["other"], 1);
}

TEST_F(GuideTouchTest, ADestroyedTargetIsSearchedForAgainAndSwallowsNothingMeanwhile) {
    table[1] = {stepOn("target", guide::GUIDE_TYPE::COMP)};
    addLayer(&table);
    show(1);
    const plat::Vec2 placed = LayerGuide::arrowHolder()->getPosition();
    EXPECT_EQ(placed, plat::Vec2(750, 630));  // at the middle of the top edge
    // The scene and the fixture each hold the button, so both references must go before it can be
    // destroyed and not merely taken off the scene.
    target->removeFromParent();
    target.reset();
    LayerGuide::updateGuidePosition();
    EXPECT_FALSE(LayerGuide::snapshot().hasTarget);
    EXPECT_EQ(LayerGuide::arrowHolder()->getPosition(), placed);
    // The step is a forced one, but with no target on show there would be nothing left to tap if
    // it went on swallowing.
    tapAt(centreOf(*other));
    EXPECT_EQ(clicks["other"], 1);
    // A new button with the old name is enough, as the step finds its target by name. Its top edge
    // is at 300 + 30 = 330.
    target = addButton("target", {300, 300});
    LayerGuide::updateGuidePosition();
    EXPECT_TRUE(LayerGuide::snapshot().hasTarget);
    EXPECT_EQ(LayerGuide::arrowHolder()->getPosition(), plat::Vec2(300, 330));
}

TEST_F(GuideTouchTest, ATapThatLeavesTheTargetBeforeItEndsDoesNotAdvance) {
    table[1] = {stepOn("target", guide::GUIDE_TYPE::WEAK), stepOn("other", guide::GUIDE_TYPE::WEAK)};
    addLayer(&table);
    show(1);
    // The finger lifts at y 900, well above the button's top edge at 630.
    plat::testing::drag(centreOf(*target), {750, 900});
    EXPECT_EQ(LayerGuide::snapshot().step, size_t{0});
    EXPECT_TRUE(game.guiding);
    tapAt(centreOf(*target));
    EXPECT_EQ(LayerGuide::snapshot().step, size_t{1});
}

TEST_F(GuideTouchTest, TheBubbleGoesBelowATargetExceptInTheLowestFifth) {
    table[1] = {stepOn("target", guide::GUIDE_TYPE::WEAK, "点这里")};
    addLayer(&table);
    const float h = plat::Director::instance().getWinSize().height;
    struct Case {
        float y;
        float anchorY;
    };
    for (const Case c : {Case{0.9f * h, 1}, Case{0.3f * h, 1}, Case{0.1f * h, 0}}) {
        target->setPositionY(c.y);
        // Showing the level again restarts it, so the bubble is placed anew for the target's new
        // height.
        show(1);
        auto bubble = LayerGuide::bubble();
        ASSERT_TRUE(bubble && bubble->isVisible());
        EXPECT_EQ(bubble->getAnchorPoint().y, c.anchorY) << c.y;
        // 30 is half the button's height. Anchor 1 hangs the bubble's top from the lower edge; at
        // 0.1 of the window's height anchor 0 stands its bottom on the upper edge.
        EXPECT_FLOAT_EQ(bubble->getPositionY(), c.anchorY == 1 ? c.y - 30 : c.y + 30) << c.y;
        EXPECT_GE(bubble->getContentSize().width, 75);
        EXPECT_GE(bubble->getContentSize().height, 85);
    }
}

}  // namespace
}  // namespace app
