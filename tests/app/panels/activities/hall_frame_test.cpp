// The activity hall frame as the server-opening hall configures it: the tab-list request,
// tab lists (empty, a first entry without title, a second list), the default choice, red
// dots by slot, pages built once and only shown afterwards; the event countdown on the
// frame clock; the award-cell effect; and a hall of the other record (dots and default
// tab by key, the default chosen again at a re-opening).
#include "src/app/panels/activities/ActivityHall.h"
#include "src/app/panels/activities/opening/PanelActivities.h"

#include "src/app/layers/panel_table.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "tests/app/panels/rewards/rewards_fixture.h"
#include "tests/support/anim_double.h"

namespace rewardstest {
namespace {

using app::PanelActivities;
namespace hall = app::hall;

std::string asked(const std::string& script, const std::string& action) {
    return framed(script, R"({"actionid":")" + action + R"(","params":{}})");
}
const std::string kTabList = asked(PanelActivities::kScript, "reqTabList");
const std::string kRedPoint = asked(PanelActivities::kRedPointScript, "updateRedpoint");

class HallFrame : public Rewards {
protected:
    void tabs(const std::string& entries) {
        push(PanelActivities::kReplyType, R"({"cmd":"updateActTabs","tabTable":[)" + entries + "]}");
        step(2);
    }
    std::vector<plat::ButtonPtr> buttons() {
        std::vector<plat::ButtonPtr> out;
        // A hall that names its buttons by tab key renames the template's "btnMode".
        for (const auto& c : cells("tabList"))
            for (const auto& child : c->getChildren())
                if (auto b = std::dynamic_pointer_cast<plat::Button>(child)) out.push_back(b);
        return out;
    }
    std::vector<bool> dots() {
        std::vector<bool> out;
        for (const auto& b : buttons()) out.push_back(b->findByName("imgRed")->isVisible());
        return out;
    }
    // The pages now in the holder that are visible.
    std::vector<std::string> shownPages() {
        std::vector<std::string> out;
        if (auto box = find("tabBox"))
            for (const auto& child : box->getChildren())
                if (child->isVisible()) out.push_back(child->getName());
        return out;
    }
    size_t builtPages() {
        auto box = find("tabBox");
        return box ? box->getChildren().size() : 0;
    }
};

TEST_F(HallFrame, TheTabListRowOneAndTheRedPointRequest) {
    open(PanelActivities::kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{kTabList});
    tabs(R"({"name":"王城争霸","nameStr":"wangcheng","index":7},{"name":"未知","nameStr":"nothing","index":8})");
    EXPECT_EQ(wire(), std::vector<std::string>{kRedPoint});
    auto b = buttons();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->getTitleText(), "王城争霸");
    EXPECT_EQ(b[0]->getBrightStyle(), plat::Widget::BrightStyle::HIGHLIGHT);
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelActivities_wangcheng"});
    // A key outside the table selects no page; going back shows the page built before.
    pressButton(b[1]);
    step();
    EXPECT_EQ(b[0]->getBrightStyle(), plat::Widget::BrightStyle::NORMAL);
    EXPECT_EQ(b[1]->getBrightStyle(), plat::Widget::BrightStyle::HIGHLIGHT);
    EXPECT_TRUE(shownPages().empty());
    pressButton(b[0]);
    step();
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelActivities_wangcheng"});
    EXPECT_EQ(builtPages(), 1u);
    EXPECT_TRUE(wire().empty());  // the castle page asks nothing
    // Kept in the cache: the opening sends nothing and the page stays.
    close(PanelActivities::kOpen);
    open(PanelActivities::kOpen);
    EXPECT_TRUE(wire().empty());
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelActivities_wangcheng"});
}

TEST_F(HallFrame, ListsThatChooseNothing) {
    open(PanelActivities::kOpen);
    wire();
    tabs("");
    EXPECT_TRUE(buttons().empty());
    EXPECT_EQ(wire(), std::vector<std::string>{kRedPoint});  // sent for an empty list too
    // The first entry without a title: no button, no choice, the page area empty.
    tabs(R"({"nameStr":"wangcheng","index":1},{"name":"王城","nameStr":"wangcheng","index":2})");
    auto b = buttons();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->getTitleText(), "");
    EXPECT_TRUE(shownPages().empty());
    EXPECT_NE(b[1]->getBrightStyle(), plat::Widget::BrightStyle::HIGHLIGHT);
    pressButton(b[0]);  // unbound
    step();
    EXPECT_TRUE(shownPages().empty());
    pressButton(b[1]);
    step();
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelActivities_wangcheng"});
    // A second list while the page shows: the page stays and no tab is chosen again.
    wire();
    tabs(R"({"name":"其他","nameStr":"nothing","index":3},{"name":"王城","nameStr":"wangcheng","index":2})");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelActivities_wangcheng"});
    EXPECT_NE(buttons()[0]->getBrightStyle(), plat::Widget::BrightStyle::HIGHLIGHT);
    EXPECT_EQ(buttons()[0]->getTitleText(), "其他");
    EXPECT_EQ(wire(), std::vector<std::string>{kRedPoint});
}

TEST_F(HallFrame, RedDotsFollowTheirSlot) {
    open(PanelActivities::kOpen);
    tabs(R"({"name":"a","nameStr":"x","index":5},{"name":"b","nameStr":"y","index":"k"},{"name":"c","nameStr":"z"})");
    EXPECT_EQ(dots(), (std::vector<bool>{true, true, true}));  // rows are built with the dot shown
    struct Case {
        const char* fields;
        std::vector<bool> after;
    } cases[] = {
        {R"("index":5,"isshow":false)", {false, true, true}},
        {R"("index":5,"isshow":0)", {true, true, true}},
        {R"("index":5)", {false, true, true}},
        {R"("index":5,"isshow":1)", {true, true, true}},
        {R"("index":"k","isshow":false)", {true, false, true}},
        {R"("index":"5","isshow":false)", {true, false, true}},  // the text "5" is another slot
        {R"("index":9,"isshow":false)", {true, false, true}},
        {R"("isshow":false)", {true, false, true}},
    };
    for (const auto& c : cases) {
        push(PanelActivities::kReplyType, std::string(R"({"cmd":"updateTabRedShow",)") + c.fields + "}");
        EXPECT_EQ(dots(), c.after) << c.fields;
    }
    // A reload empties the slots: an index the new list lacks changes nothing.
    tabs(R"({"name":"a","nameStr":"x","index":6})");
    push(PanelActivities::kReplyType, R"({"cmd":"updateTabRedShow","index":5,"isshow":false})");
    EXPECT_EQ(dots(), std::vector<bool>{true});
}

// The countdown on a label of its own page, on the frame clock.
class Countdown : public Rewards {
protected:
    void SetUp() override {
        Rewards::SetUp();
        page = plat::Widget::create();
        label = plat::Text::create("", "", 20);
        label->setName("labCount");
        page->addChild(label);
        plat::Director::instance().getRunningScene()->addChild(page);
    }
    // Seconds of frame time, and the one frame a one-second action needs to end.
    void seconds(int n) { advance(n + 0.03); }
    plat::WidgetPtr page;
    std::shared_ptr<plat::Text> label;
};

TEST_F(Countdown, FormEightThenTheEnd) {
    struct Case {
        double seconds;
        const char* first;
        const char* afterOne;
    } cases[] = {
        {90061, "剩余时间：1天01小时01分01秒", "剩余时间：1天01小时01分00秒"},
        {59, "剩余时间：00小时00分59秒", "剩余时间：00小时00分58秒"},
        {1, "剩余时间：00小时00分01秒", "活动已结束"},
        {0, "活动已结束", "活动已结束"},
        {-5, "活动已结束", "活动已结束"},
        {1e300, "剩余时间：23148天03小时33分20秒", "剩余时间：23148天03小时33分19秒"},
    };
    for (const auto& c : cases) {
        hall::updateCount(page, c.seconds);
        EXPECT_EQ(label->getString(), c.first) << c.seconds;
        seconds(1);
        EXPECT_EQ(label->getString(), c.afterOne) << c.seconds;
    }
    hall::updateCount(page, plat::Value());  // no time: counts as 0
    EXPECT_EQ(label->getString(), "活动已结束");
}

TEST_F(Countdown, ANewTimeReplacesTheRunningCount) {
    hall::updateCount(page, 3600.0);
    seconds(2);
    EXPECT_EQ(label->getString(), "剩余时间：00小时59分58秒");
    hall::updateCount(page, 10.0);
    seconds(1);
    EXPECT_EQ(label->getString(), "剩余时间：00小时00分09秒");  // one count: one second off, not two
    hall::updateCount(page, 0.0);
    seconds(3);
    EXPECT_EQ(label->getString(), "活动已结束");
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    // Hidden, it still counts.
    hall::updateCount(page, 5.0);
    page->setVisible(false);
    seconds(2);
    EXPECT_EQ(label->getString(), "剩余时间：00小时00分03秒");
    // A style of another hall: not started without a time, its own form and end text.
    hall::CountStyle race{false, std::nullopt, "", 2, "已结束"};
    hall::runCount(label, 3725.0, race);
    EXPECT_EQ(label->getString(), "01:02:05");
    hall::runCount(label, 90000.0, race);
    EXPECT_EQ(label->getString(), "01:00:00");
    hall::CountStyle festival;
    festival.notStarted = "活动暂未开始";
    hall::updateCount(page, plat::Value(), festival);
    seconds(1);
    EXPECT_EQ(label->getString(), "活动暂未开始");
}

TEST_F(Countdown, TheAwardCellEffectIsReplacedAtEachRedraw) {
    test::AnimDouble anim;
    auto cell = plat::Widget::create();
    cell->setContentSize({64, 64});
    page->addChild(cell);
    hall::awardCell(cell, *plat::Value::fromJson(R"({"id":20001001,"num":3,"effectRes":65070})"));
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(cell->getChildByName(hall::kEffectSprite));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getAnchorPoint(), (plat::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(sprite->getPosition(), (plat::Vec2{32, -318}));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.12f);
    EXPECT_TRUE(sprite->isBlendAdditive());
    ASSERT_EQ(anim.calls().size(), 1u);
    const auto& call = anim.calls()[0];
    EXPECT_TRUE(call.async);
    EXPECT_EQ((std::vector<int>{call.group, call.id, call.direction, call.count}), (std::vector<int>{4, 65070, 4, 0}));
    EXPECT_EQ(call.further, std::vector<double>{5});
    auto item = app::UIItem::cellOf(cell);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->binding.typeId, 20001001);
    hall::awardCell(cell, *plat::Value::fromJson(R"({"id":20001002,"num":1,"effectRes":65071})"));
    int sprites = 0;
    for (const auto& child : cell->getChildren()) sprites += child->getName() == hall::kEffectSprite;
    EXPECT_EQ(sprites, 1);
    EXPECT_NE(cell->getChildByName(hall::kEffectSprite), sprite);
    EXPECT_EQ(anim.calls().size(), 2u);
}

// A hall of the other record: tab keys, dots by key, the default key chosen at each
// reload and again at a re-opening.
class KeyedHall : public HallFrame {
protected:
    void SetUp() override {
        HallFrame::SetUp();
        app::HallConfig c = PanelActivities::hallConfig(nullptr);
        c.record = app::HallConfig::Record::ByKey;
        c.redDots = app::HallConfig::RedDots::ByKeyShow;
        c.defaultTab = app::HallConfig::DefaultTab::KeyEachReload;
        c.defaultKey = "wangcheng";
        c.reshow = app::HallConfig::Reshow::ChooseDefaultKey;
        c.askTabList = app::HallConfig::Ask::AtEveryOpening;
        c.hideDotOnFill = true;
        c.nameButtonsByKey = true;
        c.captionColors = {{195, 173, 136}, {253, 223, 174}};
        app::completePanelRow(app::ScreenRegistry::instance(), PanelActivities::kOpen, PanelActivities::kLayout,
                              PanelActivities::widgets(), [c] { return std::make_shared<app::ActivityHall>(c); });
    }
};

TEST_F(KeyedHall, DotsAndTheDefaultGoByKey) {
    open(PanelActivities::kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{kTabList});  // asked at the opening, not at the build
    tabs(R"({"name":"其他","nameStr":"nothing"},{"name":"王城","nameStr":"wangcheng"})");
    auto b = buttons();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1]->getName(), "wangcheng");
    EXPECT_EQ(b[1]->getBrightStyle(), plat::Widget::BrightStyle::HIGHLIGHT);
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelActivities_wangcheng"});
    EXPECT_EQ(dots(), (std::vector<bool>{false, false}));
    push(PanelActivities::kReplyType, R"({"cmd":"updateTabRed","name":"nothing","show":true})");
    push(PanelActivities::kReplyType, R"({"cmd":"updateTabRed","name":"absent","show":true})");
    EXPECT_EQ(dots(), (std::vector<bool>{true, false}));
    pressButton(b[0]);
    step();
    EXPECT_EQ(b[0]->getTitleRenderer()->getTextColor(), (plat::Color4B{253, 223, 174, 255}));
    EXPECT_EQ(b[1]->getTitleRenderer()->getTextColor(), (plat::Color4B{195, 173, 136, 255}));
    EXPECT_TRUE(shownPages().empty());
    wire();
    close(PanelActivities::kOpen);
    open(PanelActivities::kOpen);
    EXPECT_EQ(wire(), (std::vector<std::string>{kTabList}));
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelActivities_wangcheng"});
}

}  // namespace
}  // namespace rewardstest
