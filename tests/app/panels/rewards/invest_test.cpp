// The investment plans: the requests of the tab choices and openings, the pages built on
// first choice, the captions and claim buttons of the rows, the invest buttons by state,
// and `noReplace`.
#include "src/app/panels/rewards/PanelInvest.h"

#include "src/app/ui/UITab.h"
#include "tests/app/panels/rewards/rewards_fixture.h"

namespace rewardstest {
namespace {

using app::PanelInvest;

// The wire is compared as exact text, so the body here must match what the panel sends, with
// `actionid` as its one field.
std::string asked(const std::string& action) { return framed(PanelInvest::kScript, R"({"actionid":")" + action + "\"}"); }

class Invest : public Rewards {
protected:
    // `fields` is spliced in raw after a comma: it must hold at least one JSON member and carry no
    // outer braces.
    void list(const std::string& key, const std::string& fields) {
        push("PanelInvest", R"({"cmd":")" + key + R"(","childCmd":"updateList",)" + fields + "}");
    }
    // Tabs count from 1, in the order yr, my, xh. A failed ASSERT here leaves only this helper,
    // and the calling test runs on.
    void chooseTab(int i) {
        auto tabs = std::dynamic_pointer_cast<app::UITab>(find("box_tab"));
        ASSERT_TRUE(pressButton(tabs->getItemByIndex(i)));
        step();
    }
    // Gives null when the widget is missing or is no button; the callers use the result unchecked.
    std::shared_ptr<plat::Button> button(const std::string& name) { return std::dynamic_pointer_cast<plat::Button>(find(name)); }
};

TEST_F(Invest, TabChoicesAskForTheirPlanAndOpeningsForFresh) {
    open(PanelInvest::kOpen);
    // The order matters: the first plan's own request goes out before the opening's `fresh`.
    EXPECT_EQ(wire(), (std::vector<std::string>{asked("initYr"), asked("fresh")}));
    chooseTab(2);
    chooseTab(3);
    chooseTab(2);
    chooseTab(2);  // the selected tab takes no touch
    // Four presses give three requests. Going back to plan 2 asks again although its page already
    // exists, so the request belongs to the choice and not to the building.
    EXPECT_EQ(wire(), (std::vector<std::string>{asked("initMy"), asked("initXh"), asked("initMy")}));
    EXPECT_FALSE(find("PanelInvest_yr")->isVisible());
    EXPECT_TRUE(find("PanelInvest_my")->isVisible());
    close(PanelInvest::kOpen);
    open(PanelInvest::kOpen);  // kept: only "fresh"
    EXPECT_EQ(wire(), std::vector<std::string>{asked("fresh")});
    // The second plan is still the chosen one after reopening, so its invest button can be tapped
    // without choosing the tab again.
    ASSERT_TRUE(tap("btn_invest2"));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{asked("investmy")});
}

TEST_F(Invest, RowsReadTheirCaptionAndClaimState) {
    struct Case {
        int tab;
        const char* row;
        const char* caption;
    } cases[] = {
        {1, R"({"needlevel":80,"isZs":0})", "等级达到80级"},
        {1, R"({"needlevel":3,"isZs":1})", "转生达到3级"},
        {2, R"({"needdays":5})", "投资第5天"},
        {3, R"({"needdays":"x"})", "投资第0天"},
    };
    // `tab` counts from 1 and `plans()` from 0. The last case holds text where a number belongs
    // and reads as 0, hence day 0.
    for (const auto& c : cases)
        EXPECT_EQ(PanelInvest::rowCaption(PanelInvest::plans()[size_t(c.tab - 1)], *Value::fromJson(c.row)), c.caption) << c.row;

    open(PanelInvest::kOpen);
    wire();
    // Only `getState` 1 counts as claimed here; 0 and 2 both leave the button open. `remainnum` 0
    // must show as "0" and not as an empty label.
    list("yr", R"("remainnum":0,"investState":0,"table":[{"needlevel":80,"getState":1,"typeId":20001001},{"needlevel":90,"getState":0},{"needlevel":99,"getState":2}])");
    auto rows = cells("list_award1");
    ASSERT_EQ(rows.size(), 3u);
    const std::pair<const char*, bool> claims[] = {{"已领取", false}, {"领取奖励", true}, {"领取奖励", true}};
    for (size_t i = 0; i < 3; ++i) {
        auto b = std::dynamic_pointer_cast<plat::Button>(rows[i]->findByName("btn_getAward1"));
        EXPECT_EQ(b->getTitleText(), claims[i].first) << i;
        EXPECT_EQ(b->isTouchEnabled(), claims[i].second) << i;
    }
    ASSERT_TRUE(pressIn(*rows[2], "btn_getAward1"));
    // The tag is the row's position, 3, and not its `needlevel` of 99.
    EXPECT_EQ(wire(), std::vector<std::string>{framed(PanelInvest::kScript, R"({"actionid":"getawardyr","tag":3})")});
    EXPECT_EQ(label("lbl_remain"), "0");
    EXPECT_EQ(button("btn_invest1")->getTitleText(), "立即投资");
    EXPECT_TRUE(button("btn_invest1")->isTouchEnabled());
    list("yr", R"("remainnum":12,"investState":1)");
    EXPECT_EQ(button("btn_invest1")->getTitleText(), "已投资");
    EXPECT_FALSE(button("btn_invest1")->isTouchEnabled());
    EXPECT_EQ(cells("list_award1").size(), 3u);  // no table: the rows stay
}

TEST_F(Invest, TheDayPlansShowTheirDayOnceInvested) {
    open(PanelInvest::kOpen);
    // Day 5 is sent before the page exists. Had it been kept, the label would be visible right
    // after the tab choice below.
    list("my", R"("buydates":5,"table":[])");  // its page is not built yet: dropped
    EXPECT_EQ(find("lbl_my_dateno"), nullptr);
    chooseTab(2);
    EXPECT_FALSE(find("lbl_my_dateno")->isVisible());
    // Day 0 means not invested: the label stays hidden and the button still offers the investment.
    // Any later day, such as 5 below, turns both over.
    list("my", R"("buydates":0,"table":[{"needdays":1}])");
    EXPECT_FALSE(find("lbl_my_dateno")->isVisible());
    EXPECT_EQ(button("btn_invest2")->getTitleText(), "立即投资");
    list("my", R"("buydates":5,"table":[{"needdays":1}])");
    EXPECT_TRUE(find("lbl_my_dateno")->isVisible());
    EXPECT_EQ(label("lbl_my_dateno"), "当前投资第5天");
    EXPECT_EQ(button("btn_invest2")->getTitleText(), "已投资");
    EXPECT_FALSE(button("btn_invest2")->isTouchEnabled());
    // Another childCmd is ignored.
    push("PanelInvest", R"({"cmd":"my","childCmd":"other","buydates":0})");
    EXPECT_EQ(label("lbl_my_dateno"), "当前投资第5天");
}

TEST_F(Invest, NoReplaceRefillsTheRowsInViewAndKeepsTheScroll) {
    open(PanelInvest::kOpen);
    std::string rowsJson = "[";
    for (int i = 1; i <= 12; ++i) rowsJson += std::string(i > 1 ? "," : "") + R"({"needlevel":)" + std::to_string(i * 10) + "}";
    list("yr", R"("table":)" + rowsJson + "]");
    auto t = table("list_award1");
    // Moves the list away from its starting offset, so that a refill which went back to the start
    // would show.
    t->setContentOffset({0, t->getContentOffset().y + 150});
    const plat::Vec2 offset = t->getContentOffset();
    // The second list is one row longer, 13 against 12, so the content grows and the offset must
    // still come out the same.
    list("yr", R"("noReplace":true,"table":)" + rowsJson + R"(,{"needlevel":1}])");
    EXPECT_EQ(t->getContentOffset().y, offset.y);
}

}  // namespace
}  // namespace rewardstest
