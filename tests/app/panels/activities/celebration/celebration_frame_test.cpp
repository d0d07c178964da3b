// The three halls' frames as one table: the tab-list request, one entry, an empty list,
// unknown keys, pages built once with their per-choice requests, a second tab list, the
// re-show from the panel manager's cache, red dots and the default tab; then the
// countdown on a page's label.
#include "tests/app/panels/activities/celebration/celebration_fixture.h"

namespace celebrationtest {
namespace {

class HallFrames : public Halls, public ::testing::WithParamInterface<HallCase> {
protected:
    const HallCase& h() { return GetParam(); }
    bool festival() { return h().kind == HallCase::Festival; }
    std::string redPoint() { return asked(h().script, "updateRedpoint"); }
};

TEST_P(HallFrames, OneEntryAndAnEmptyList) {
    openHall(h());
    EXPECT_EQ(wire(), std::vector<std::string>{asked(h().script, "reqTabList")});
    tabs({"tabName4:全服双倍"});
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelCelebrationAct_doubleexp"});
    EXPECT_EQ(buttons().at(0)->getTitleText(), "全服双倍");
    EXPECT_EQ(buttons().at(0)->getBrightStyle(), plat::Widget::BrightStyle::HIGHLIGHT);
    EXPECT_EQ(wire(), (std::vector<std::string>{redPoint(), asked(h().script, "updateDoubleCount")}));
    // The celebration halls name a tab button by its key; the festival keeps "btnMode".
    EXPECT_EQ(buttons().at(0)->getName(), festival() ? "btnMode" : "tabName4");
    tabs({}, R"(,"actType":2)");
    EXPECT_TRUE(buttons().empty());
    EXPECT_EQ(wire(), std::vector<std::string>{redPoint()});
    if (!festival()) {
        auto title = std::dynamic_pointer_cast<plat::ImageView>(inHall("imgTitle"));
        ASSERT_TRUE(title);
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(title->getImage().name, "title_hf");
    }
}

TEST_P(HallFrames, PagesAreBuiltOnceAndAskAtEveryChoice) {
    openHall(h());
    tabs({"tabName2:充值", "tabName6:抢购", "tabName99:未知", "tabName4:双倍"});
    // The default: row 1 in the celebration halls, "tabName4" in the festival hall.
    EXPECT_EQ(buttons().at(festival() ? 3 : 0)->getBrightStyle(), plat::Widget::BrightStyle::HIGHLIGHT);
    wire();
    choose(0);
    choose(1);
    choose(0);
    const std::string recharge = asked(h().script, "updateChongZhiData");
    const std::string sale = asked(h().script, "updateQiangGouData");
    EXPECT_EQ(wire(), (std::vector<std::string>{recharge, sale, recharge}));  // choosing the chosen tab asks again
    EXPECT_EQ(builtPages(), festival() ? 3u : 2u);
    EXPECT_EQ(shownPages(), std::vector<std::string>{festival() ? "PanelJingCaiAct_cz" : "PanelCelebrationAct_chongzhi"});
    // An unknown key highlights its button and empties the page area.
    choose(2);
    EXPECT_TRUE(shownPages().empty());
    EXPECT_EQ(buttons().at(2)->getBrightStyle(), plat::Widget::BrightStyle::HIGHLIGHT);
    EXPECT_EQ(buttons().at(0)->getBrightStyle(), plat::Widget::BrightStyle::NORMAL);
    if (festival()) {
        EXPECT_EQ(buttons().at(2)->getTitleRenderer()->getTextColor(), (plat::Color4B{253, 223, 174, 255}));
        EXPECT_EQ(buttons().at(0)->getTitleRenderer()->getTextColor(), (plat::Color4B{195, 173, 136, 255}));
    }
    choose(1);
    wire();
    // A second list while a page shows keeps it (a list without "tabName4").
    tabs({"tabName6:抢购二", "tabName2:充值二"});
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelCelebrationAct_zhekou"});
    EXPECT_EQ(buttons().at(0)->getTitleText(), "抢购二");
    EXPECT_EQ(wire(), std::vector<std::string>{redPoint()});
}

TEST_P(HallFrames, ShownAgainFromTheCache) {
    openHall(h());
    tabs({"tabName2:充值", "tabName4:双倍"});
    choose(0);
    wire();
    close(h().open);
    open(h().open);
    switch (h().kind) {
    case HallCase::Celebration:  // doubleexp, built now
        EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelCelebrationAct_doubleexp"});
        EXPECT_EQ(wire(), std::vector<std::string>{asked(h().script, "updateDoubleCount")});
        break;
    case HallCase::Merge:  // what was shown at closing, nothing asked
        EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelCelebrationAct_chongzhi"});
        EXPECT_TRUE(wire().empty());
        break;
    case HallCase::Festival:  // the tab list again, whose reply goes to doubleexp
        EXPECT_EQ(wire(), std::vector<std::string>{asked(h().script, "reqTabList")});
        EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelJingCaiAct_cz"});
        tabs({"tabName2:充值", "tabName4:双倍"});
        EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelCelebrationAct_doubleexp"});
        break;
    }
}

TEST_P(HallFrames, RedDotsByTabKey) {
    openHall(h());
    tabs({"tabName3:登录", "tabName5:探宝"});
    auto dot = [this](size_t i) { return buttons().at(i)->findByName("imgRed")->isVisible(); };
    const bool drawn = h().kind != HallCase::Celebration;  // the celebration hall draws none
    struct Case {
        const char* fields;
        bool first, second;
    } cases[] = {
        {R"("name":"tabName3","show":true)", drawn, false},
        {R"("name":"tabName9","show":true)", drawn, false},
        {R"("show":true)", drawn, false},
        {R"("name":"tabName5","show":1)", drawn, false},  // only true shows a dot
        {R"("name":"tabName5","show":true)", drawn, drawn},
        {R"("name":"tabName3","show":false)", false, drawn},
    };
    for (const auto& c : cases) {
        reply(std::string(R"({"cmd":"updateTabRed",)") + c.fields + "}");
        EXPECT_EQ(dot(0), c.first) << c.fields;
        EXPECT_EQ(dot(1), c.second) << c.fields;
    }
}

TEST_P(HallFrames, TheDefaultTab) {
    openHall(h());
    // An entry without a title: no working button, no choice in the celebration halls.
    tabs({"tabName3", "tabName4:双倍"});
    if (festival()) EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelCelebrationAct_doubleexp"});
    else EXPECT_TRUE(shownPages().empty());
    choose(0);  // unbound
    EXPECT_NE(shownPages(), std::vector<std::string>{"PanelCelebrationAct_login"});
    // The festival chooses "tabName4" only when listed.
    if (festival()) {
        close(h().open);
        open(h().open);
        tabs({"tabName2:充值", "tabName3:消费"});
        EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelCelebrationAct_doubleexp"});  // nothing chosen anew
    }
}

TEST_P(HallFrames, TheCountdown) {
    onPage(h(), "tabName4");
    auto count = [this](const std::string& time) {
        reply(R"({"cmd":"updateDoubleExpCount")" + time + "}");
        return text("labCount");
    };
    EXPECT_EQ(count(R"(,"time":1)"), "00小时00分01秒");
    advance(1.03);
    EXPECT_EQ(text("labCount"), "活动已结束");
    EXPECT_EQ(count(R"(,"time":93784)"), "1天02小时03分04秒");
    advance(2.03);
    EXPECT_EQ(text("labCount"), "1天02小时03分02秒");
    // A new time replaces the running count; 0 stops it.
    EXPECT_EQ(count(R"(,"time":59)"), "00小时00分59秒");
    advance(1.03);
    EXPECT_EQ(text("labCount"), "00小时00分58秒");
    EXPECT_EQ(count(R"(,"time":0)"), "活动已结束");
    advance(2.03);
    EXPECT_EQ(text("labCount"), "活动已结束");
    EXPECT_EQ(count(R"(,"time":-3)"), "活动已结束");
    EXPECT_EQ(count(""), festival() ? "活动暂未开始" : "活动已结束");
}

INSTANTIATE_TEST_SUITE_P(Halls, HallFrames, ::testing::Values(kCelebration, kMerge, kFestival),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
}  // namespace celebrationtest

namespace celebrationtest {
namespace {

// Buttons named by their tab key: cells scrolled into view are filled again, under their
// new key, and choose their own page.
TEST_F(Halls, TabsScrolledIntoViewTakeTheirEntries) {
    openHall(kCelebration);
    std::vector<std::string> entries;
    for (int i = 1; i <= 11; ++i) entries.push_back("tabName" + std::to_string(i) + ":第" + std::to_string(i) + "页");
    tabs(entries);
    auto list = std::dynamic_pointer_cast<app::UITableView>(inHall("tabList"));
    list->autoMoveToIndex(11);
    advance(1);
    auto last = list->getModelByIndex(11);
    ASSERT_TRUE(last);
    auto button = std::dynamic_pointer_cast<plat::Button>(last->findByName("tabName11"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getTitleText(), "第11页");
    wire();
    pressButton(button);
    step();
    EXPECT_EQ(shownPages(), std::vector<std::string>{"PanelCelebrationAct_smsd"});
    EXPECT_EQ(wire(), std::vector<std::string>{bare("gui.PanelMysteryStore.handlePanelData", "getPanelData")});
}

}  // namespace
}  // namespace celebrationtest
