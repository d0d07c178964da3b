// The reward hall's frame and its sign-in pages: the requests of the tab choices and
// openings, replies for pages never built, the daily rows by state with `noReplace`, the
// month line, the sign button, and the fifteen-day strip (scroll, captions, halo, claim).
#include "src/app/panels/rewards/PanelRewardHall.h"

#include "platform/ui/scroll_view.h"
#include "src/app/layers/panel_table.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/rewards/reward_hall_fixture.h"

namespace rewardstest {
namespace {

using app::rewardhall::RewardHallDaily;
using app::rewardhall::RewardHallFifteen;
using app::rewardhall::RewardHallOnline;

// Page roots for `in()`. Cells of the same name exist on several pages, so a lookup from the
// panel's root could find the wrong one.
constexpr const char* kDaily = "PanelRewardHall_daily";
constexpr const char* kFifteen = "PanelRewardHall_fifteen";

std::string asked(const char* script, const std::string& body) { return framed(script, body); }

// Row i gets day (i + 1) * 5, so states {0, 1} give day 5 with state 0 and day 10 with state 1.
// Each row has two awards, the second without `num`, which is why two item boxes are expected to
// show and the third to hide.
std::string dailyRows(const std::vector<int>& states) {
    std::string out = "[";
    for (size_t i = 0; i < states.size(); ++i)
        out += std::string(i ? "," : "") + R"({"day":)" + std::to_string((i + 1) * 5) + R"(,"state":)" +
               std::to_string(states[i]) + R"(,"awards":[{"typeId":20001001,"num":2},{"typeId":20001002}]})";
    return out + "]";
}

// Fifteen days: day d of kind d, claimed before `claimable`, that one claimable, later ones not reached.
std::string fifteenDays(int claimable, int count = 15) {
    // With `claimable` 3, days 1 and 2 get state 1, day 3 gets -1 and the rest 0. A `count` above
    // 15 makes a list longer than the strip takes.
    std::string out = "[";
    for (int d = 1; d <= count; ++d) {
        const int state = d < claimable ? 1 : d == claimable ? -1 : 0;
        out += std::string(d > 1 ? "," : "") + R"({"aType":)" + std::to_string(d) + R"(,"state":)" +
               std::to_string(state) + R"(,"awards":[{"typeId":20001001,"num":)" + std::to_string(d) + "}]}";
    }
    return out + "]";
}

class Hall : public RewardHall {};

TEST_F(Hall, TabChoicesAskAsEachPageWantsAndAKeptHallAsksNothing) {
    // The kept panel is what the end of this test relies on: with `noCache` set, closing would not
    // leave the pages and the chosen tab in place for the next opening.
    const app::ScreenRow* row = app::panelRow(app::PanelRewardHall::kOpen);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->panel.noCache);
    EXPECT_TRUE(row->panel.btnClose);  // the layout has no close button of its own

    open(app::PanelRewardHall::kOpen);
    // The guide finds the tabs by these names, so they must be registered once the hall is open.
    for (const char* name : {"btn_tab_sign", "btn_tab_online", "btn_tab_fifteen"})
        EXPECT_TRUE(panels().getGuideWidget(app::PanelRewardHall::kOpen, name)) << name;
    const std::string dailyInit = asked(RewardHallDaily::kScript, R"({"actionid":"init"})");
    const std::string fifteenInit = asked(RewardHallFifteen::kScript, R"({"actionid":"init"})");
    const std::string online = asked(RewardHallOnline::kScript, R"({"actionid":"reqOnlineData","params":{}})");
    EXPECT_EQ(wire(), std::vector<std::string>{dailyInit});
    chooseTab(3);
    chooseTab(1);
    chooseTab(3);
    chooseTab(2);
    chooseTab(2);  // the selected tab takes no touch
    chooseTab(4);
    chooseTab(2);
    // Three rules show in this one sequence. The fifteen-day page asks on its first choice only,
    // so the second press of tab 3 adds nothing. The daily page asks again on return, and the
    // online page asks at each choice, here twice. Tab 4 sends no request.
    EXPECT_EQ(wire(), (std::vector<std::string>{fifteenInit, dailyInit, online, online}));
    EXPECT_TRUE(find("PanelRewardHall_online")->isVisible());
    for (const char* page : {kDaily, kFifteen, "PanelRewardHall_cdk"}) EXPECT_FALSE(find(page)->isVisible()) << page;
    close(app::PanelRewardHall::kOpen);
    open(app::PanelRewardHall::kOpen);
    // The daily page, which asks again on a tab choice, must not do so on reopening: the hall
    // comes back on tab 2 and the wire stays empty.
    EXPECT_EQ(wire(), std::vector<std::string>{});
    EXPECT_TRUE(find("PanelRewardHall_online")->isVisible());
}

TEST_F(Hall, RepliesForPagesNeverBuiltAndOtherHallsAreDropped) {
    open(app::PanelRewardHall::kOpen);
    // Only the daily page exists at this point, so none of these three replies has a page to fill,
    // and none of them may build one.
    reply(R"({"cmd":"fifteen","childCmd":"updateList","jumpNum":2,"table":)" + fifteenDays(2) + "}");
    reply(R"({"cmd":"updateOnlineData","onlineTime":100,"dataTable":[{"needTime":60,"ling":0}]})");
    reply(R"({"cmd":"updateActTabs","tabTable":[{"name":"特惠","nameStr":"tehui","index":1}]})");
    EXPECT_EQ(find(kFifteen), nullptr);
    EXPECT_EQ(find("PanelRewardHall_online"), nullptr);
    chooseTab(3);
    EXPECT_EQ(in(kFifteen, "model_cell_2"), nullptr);  // the earlier list was not kept
    chooseTab(2);
    EXPECT_EQ(in("PanelRewardHall_online", "labOnlineTime")->isVisible(), true);
    // The dropped reply carried 100 seconds, which would read 00:01:40. The zero clock shows that
    // it was not stored for the later build.
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Text>(find("labOnlineTime"))->getString(), "00:00:00");
}

TEST_F(Hall, DailyRowsShowTheirStateAndClaimTheirOwnRow) {
    // States 2 and -1 are both claimable. Their `label` and `color` are left unused, since the
    // state label is hidden whenever the button takes touches.
    struct Case {
        int state;
        const char* caption;
        bool touch;
        const char* label;
        uint32_t color;
    } cases[] = {{0, "", false, "未达标", 0x545454}, {1, "", false, "已领取", 0x18d129},
                 {2, "领取奖励", true, "", 0},       {-1, "领取奖励", true, "", 0}};
    openOn(1);
    std::vector<int> states;
    for (const auto& c : cases) states.push_back(c.state);
    reply(R"({"cmd":"daily","childCmd":"updateList","table":)" + dailyRows(states) + "}");
    auto rows = cells("list_daily");
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& c = cases[i];
        auto claim = std::dynamic_pointer_cast<plat::Button>(rows[i]->findByName("btn_daily_receive"));
        auto label = std::dynamic_pointer_cast<plat::Text>(rows[i]->findByName("lbl_get_state"));
        // The title comes from the row's `day`: 5, 10, 15 and 20 for the four rows.
        EXPECT_EQ(labelIn(*rows[i], "lbl_daily_title_cell"), "累计签到" + std::to_string((i + 1) * 5) + "次");
        EXPECT_EQ(claim->getTitleText(), c.caption) << c.state;
        EXPECT_EQ(claim->isTouchEnabled(), c.touch) << c.state;
        EXPECT_EQ(label->isVisible(), !c.touch) << c.state;
        if (!c.touch) {
            EXPECT_EQ(label->getString(), c.label);
            const auto color = label->getTextColor();
            // Packs the three channels as 0xRRGGBB, the form the table above uses; alpha is not
            // compared.
            EXPECT_EQ((uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b, c.color) << c.state;
        }
        EXPECT_TRUE(rows[i]->findByName("model_item_box_2")->isVisible());
        EXPECT_FALSE(rows[i]->findByName("model_item_box_3")->isVisible());
    }
    ASSERT_TRUE(pressIn(*rows[2], "btn_daily_receive"));
    ASSERT_TRUE(pressIn(*rows[0], "btn_daily_receive"));  // takes no touch
    // Two presses, one request: the row in state 0 stays silent. The tag is the row's position, 3,
    // and not its day, 15.
    EXPECT_EQ(wire(), std::vector<std::string>{asked(RewardHallDaily::kScript, R"({"actionid":"receiveCumulative","tag":3})")});

    // One row's state; an unknown row or a reply without state changes nothing.
    reply(R"({"cmd":"daily","childCmd":"updateListBtn","tag":3,"state":1})");
    reply(R"({"cmd":"daily","childCmd":"updateListBtn","tag":9,"state":0})");
    reply(R"({"cmd":"daily","childCmd":"updateListBtn","tag":4})");
    // A `table` that is no array must leave the four rows standing and not empty the list.
    reply(R"({"cmd":"daily","childCmd":"updateList","table":7})");
    // The cells are looked up again, so the checks read what the list shows after the replies and
    // not copies taken before them.
    rows = cells("list_daily");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(labelIn(*rows[2], "lbl_get_state"), "已领取");
    // Row 4 was named by the reply without a state and must still be claimable, not fall back to
    // state 0.
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Button>(rows[3]->findByName("btn_daily_receive"))->getTitleText(), "领取奖励");
}

TEST_F(Hall, NoReplaceRefillsTheRowsInViewAndKeepsTheScroll) {
    openOn(1);
    std::vector<int> states(12, 0);
    reply(R"({"cmd":"daily","childCmd":"updateList","table":)" + dailyRows(states) + "}");
    auto list = table("list_daily");
    list->setContentOffset({0, list->getContentOffset().y + 150});
    const plat::Vec2 offset = list->getContentOffset();
    // `cells()` cannot serve here: it stops at the first index without a copy, and once row 1 has
    // scrolled out it would return nothing. This walks all twelve positions and keeps those in
    // view.
    auto inView = [&] {
        std::vector<plat::WidgetPtr> out;
        for (int i = 1; i <= 12; ++i)
            if (auto copy = list->getModelByIndex(i)) out.push_back(copy);
        return out;
    };
    ASSERT_FALSE(inView().empty());
    const int firstInView = app::UITableView::itemIndexOf(*inView().front());
    // Proves that the scroll really took row 1 out of view; otherwise the comparison after the
    // refill would hold for an unmoved list too.
    EXPECT_GT(firstInView, 1);
    // Every row turns from state 0 to state 2, so the claim caption can only come from the new
    // data.
    states.assign(12, 2);
    reply(R"({"cmd":"daily","childCmd":"updateList","noReplace":true,"table":)" + dailyRows(states) + "}");
    EXPECT_EQ(list->getContentOffset().y, offset.y);
    auto rows = inView();
    ASSERT_FALSE(rows.empty());
    // The same first row must be in view as well as the same offset, since equal offsets alone
    // would not show that the rows kept their places.
    EXPECT_EQ(app::UITableView::itemIndexOf(*rows.front()), firstInView);
    for (const auto& r : rows)
        EXPECT_EQ(std::dynamic_pointer_cast<plat::Button>(r->findByName("btn_daily_receive"))->getTitleText(), "领取奖励");
}

TEST_F(Hall, TheMonthLineKeepsItsGapsAroundANumberOfAnyWidth) {
    openOn(1);
    auto title = in<plat::Text>(kDaily, "lbl_daily_title");
    auto num = in<plat::Text>(kDaily, "lbl_daily_num");
    auto end = in<plat::Text>(kDaily, "lbl_daily_title_end");
    // Edges are worked out from the anchor, so the gaps can be compared whatever anchor each label
    // has. At x 100, anchor 0.5 and width 40, the left edge is 80 and the right edge 120.
    auto left = [](const plat::Node& n) { return n.getPositionX() - n.getAnchorPoint().x * n.getContentSize().width; };
    auto right = [&](const plat::Node& n) { return left(n) + n.getContentSize().width; };
    // One, two and seven digits: the number's width changes, so the number and the closing label
    // have to be placed anew after each reply.
    for (const char* count : {"9", "30", "1234567"}) {
        reply(std::string(R"({"cmd":"daily","childCmd":"updateReceive","receiveNum":)") + count + "}");
        EXPECT_EQ(num->getString(), count);
        EXPECT_FLOAT_EQ(left(*num) - right(*title), RewardHallDaily::kGap) << count;
        EXPECT_FLOAT_EQ(left(*end) - right(*num), RewardHallDaily::kGap) << count;
    }
}

TEST_F(Hall, TheSignButtonFollowsTodaysSignIn) {
    anim.effect(RewardHallDaily::kSignEffect, 1);
    openOn(1);
    auto sign = in<plat::Button>(kDaily, "btn_daily_sign_in");
    // `receiveBtn` null counts as not signed, like 0, while 3 counts as signed, like 1. The order
    // matters too: two unsigned replies follow each other, so an effect added twice would come to
    // light, and a signed one ends the list.
    struct Case {
        const char* field;
        const char* caption;
        bool touch;
        const char* frame;
    } cases[] = {{"1", "已签到", false, "btn_new2"}, {"0", "签到", true, "btn_qd"}, {"null", "签到", true, "btn_qd"},
                 {"3", "已签到", false, "btn_new2"}};
    for (const auto& c : cases) {
        // Clears the recorded calls so that each case counts only the effect started by its own
        // reply.
        anim.clearCalls();
        reply(std::string(R"({"cmd":"daily","childCmd":"updatereceiveBtn","receiveBtn":)") + c.field + "}");
        EXPECT_EQ(sign->getTitleText(), c.caption) << c.field;
        EXPECT_EQ(sign->isTouchEnabled(), c.touch) << c.field;
        EXPECT_EQ(picture(sign), c.frame) << c.field;
        // The two frames are different pictures, yet the button has to keep its width of 108
        // through the swap.
        EXPECT_EQ(sign->getContentSize().width, 108) << c.field;
        EXPECT_EQ(sign->getChildByName("signEffect") != nullptr, c.touch) << c.field;
        EXPECT_EQ(anim.calls().size(), c.touch ? 1u : 0u) << c.field;
        if (c.touch) {
            EXPECT_EQ(anim.calls()[0].id, RewardHallDaily::kSignEffect);
            EXPECT_EQ(anim.calls()[0].direction, 4);
            EXPECT_EQ(anim.calls()[0].count, 5);
        }
    }
    // Counts the children one by one, because `getChildByName` tells only whether one exists and
    // not how many there are.
    size_t effects = 0;
    for (const auto& child : sign->getChildren()) effects += child->getName() == "signEffect";
    EXPECT_EQ(effects, 0u);  // the last state took the effect away; none was left over
    // The loop ended on a signed state, in which the button takes no touch, so it is opened again
    // before the press.
    reply(R"({"cmd":"daily","childCmd":"updatereceiveBtn","receiveBtn":0})");
    ASSERT_TRUE(pressButton(sign));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{asked(RewardHallDaily::kScript, R"({"actionid":"receiveToday"})")});
}

TEST_F(Hall, FifteenDaysShowTheJumpDayTheirCaptionsAndTheBar) {
    openOn(3);
    auto strip = in<plat::ScrollView>(kFifteen, "list_fifteen");
    // The inner container moves to negative x as the strip scrolls, hence the minus sign. With
    // 1000 of travel and an inner x of -120 the result is 12. A strip that fits its view has no
    // travel and gives 0 instead of dividing by zero.
    auto percent = [&] {
        const float range = strip->getInnerContainerSize().width - strip->getContentSize().width;
        return range > 0 ? -strip->getInnerContainerPosition().x / range * 100 : 0.f;
    };
    // The jump day is held within 1 to 15: 0 selects day 1 and 99 selects day 15, and text that is
    // no number selects day 1. From day 11 on the strip already stands at its end, so 11 and 15
    // both give 100.
    struct Case {
        const char* jump;
        int selected;
        float percent;
    } cases[] = {{"1", 1, 0}, {"2", 2, 12}, {"10", 10, 93}, {"11", 11, 100}, {"15", 15, 100},
                 {"0", 1, 0}, {"99", 15, 100}, {"\"x\"", 1, 0}};
    // The same list is sent each time, so only `jumpNum` can account for the change. The later
    // cases also go backwards, from 15 to 1, which a strip that only moved forward would fail.
    for (const auto& c : cases) {
        reply(std::string(R"({"cmd":"fifteen","childCmd":"updateList","jumpNum":)") + c.jump + R"(,"table":)" +
              fifteenDays(3) + "}");
        EXPECT_NEAR(percent(), c.percent, 0.01) << c.jump;
        EXPECT_EQ(std::dynamic_pointer_cast<plat::TextBMFont>(in(kFifteen, RewardHallFifteen::kNumberLabel))->getString(),
                  std::to_string(c.selected)) << c.jump;
        for (int d = 1; d <= 15; ++d) {
            auto cell = in(kFifteen, "model_cell_" + std::to_string(d));
            ASSERT_TRUE(cell) << d;
            // Checked on all fifteen cells, so a mark left on the previously selected day fails as
            // well.
            EXPECT_EQ(cell->findByName("imgFifteenSelect")->isVisible(), d == c.selected) << c.jump << " day " << d;
        }
    }
    // The captions are written in Chinese numerals, and 10 and 11 stand on either side of the step
    // from one character to two.
    const std::pair<int, const char*> captions[] = {{1, "第一天"}, {10, "第十天"}, {11, "第十一天"}, {15, "第十五天"}};
    for (const auto& [d, caption] : captions)
        EXPECT_EQ(labelIn(*in(kFifteen, "model_cell_" + std::to_string(d)), "lbl_day_num"), caption);
    // Fifteen cells 120 apart from x 60: the bar is 1800 long and the strip scrolls over all of it.
    EXPECT_FLOAT_EQ(in(kFifteen, "img_bar")->getContentSize().width, 1800);
    // Day 15 stands at 60 + 14 * 120 = 1740, and half a cell more gives the bar's 1800. The right
    // end piece sits 20 past that, and the inner width another 20 past the piece.
    EXPECT_FLOAT_EQ(in(kFifteen, "img_bar_right")->getPositionX(), 1820);
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, 1840);
    EXPECT_FLOAT_EQ(in(kFifteen, "model_cell_15")->getPositionX(), 60 + 14 * 120);
    // `fifteenDays` gives day d the kind d, so these pictures belong to kinds 15, 3 and 11. Kinds
    // 3 and 15 share one name picture.
    EXPECT_EQ(picture(in(kFifteen, "model_cell_15")->findByName("icon_name")), "lbl_nuzhi");
    EXPECT_EQ(picture(in(kFifteen, "model_cell_3")->findByName("icon_name")), "lbl_nuzhi");
    EXPECT_EQ(picture(in(kFifteen, "model_cell_11")->findByName("btn_icon")), "icon_longxin");
}

TEST_F(Hall, AClaimableDayBreathesUntilTheServerReportsItClaimed) {
    openOn(3);
    reply(R"({"cmd":"fifteen","childCmd":"updateList","jumpNum":1,"table":)" + fifteenDays(4) + "}");
    // Looks the cell up anew on each call, so it reads the strip as it stands after the latest
    // reply. The halo is a named child of the icon's background.
    auto halo = [&](int d) {
        return in(kFifteen, "model_cell_" + std::to_string(d))->findByName("icon_bg")->getChildByName(app::util::kHaloName) != nullptr;
    };
    // Days 1 to 3 are claimed and 5 and 6 not reached; only day 4, in state -1, may carry the
    // halo.
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(halo(d), d == 4) << d;
    auto claim = in<plat::Button>(kFifteen, "btn_receive");
    EXPECT_FALSE(claim->isVisible());  // day 1 is claimed
    EXPECT_EQ(picture(in(kFifteen, "img_receive_state")), "img_daily_1");
    EXPECT_EQ(picture(in(kFifteen, "img_receive_logo")), "txt_jineng");
    // Pressing a day's icon selects that day, and the claim button below the strip then acts for
    // it. Day 1 was selected by `jumpNum`, so without this press there is nothing to claim.
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(in(kFifteen, "model_cell_4")->findByName("btn_icon"))));
    step();
    EXPECT_TRUE(claim->isVisible());
    EXPECT_TRUE(claim->isTouchEnabled());
    // The logo follows the selected day's kind, from the picture of day 1 to that of day 4.
    EXPECT_EQ(picture(in(kFifteen, "img_receive_logo")), "txt_yuanbao");
    ASSERT_TRUE(pressButton(claim));
    step();
    EXPECT_EQ(wire(), std::vector<std::string>{asked(RewardHallFifteen::kScript, R"({"actionid":"receive","tag":4})")});

    // The reply changes one day, but day 4 is also the selected one. Both its cell and the shared
    // claim area must therefore follow: halo and button go, and the claimed mark and picture
    // appear.
    reply(R"({"cmd":"fifteen","childCmd":"updateListOnce","tag":4,"state":1})");
    EXPECT_FALSE(halo(4));
    EXPECT_TRUE(in(kFifteen, "model_cell_4")->findByName("img_award_state")->isVisible());
    EXPECT_FALSE(claim->isVisible());
    EXPECT_EQ(picture(in(kFifteen, "img_receive_state")), "img_daily_1");
    // A day the list lacks, or no state, changes nothing.
    reply(R"({"cmd":"fifteen","childCmd":"updateListOnce","tag":30,"state":-1})");
    reply(R"({"cmd":"fifteen","childCmd":"updateListOnce","tag":5})");
    // Neither reply may move the selection, which is still on the day pressed above.
    EXPECT_EQ(std::dynamic_pointer_cast<plat::TextBMFont>(in(kFifteen, RewardHallFifteen::kNumberLabel))->getString(), "4");
}

TEST_F(Hall, AnUnknownKindKeepsTheDaysPicturesAndExtraDaysAreDropped) {
    openOn(3);
    // Kind 0 is below the range, 2.5 is not whole and "3" is text. Read as a number, "3" would
    // draw `lbl_nuzhi`, as kind 3 does in the strip test above, so `lbl_jineng` shows that text is
    // not converted.
    reply(R"({"cmd":"fifteen","childCmd":"updateList","jumpNum":1,"table":[{"aType":0,"state":0},{"aType":2.5,"state":0},{"aType":"3","state":0}]})");
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(picture(in(kFifteen, "model_cell_" + std::to_string(d))->findByName("icon_name")), "lbl_jineng") << d;
    EXPECT_EQ(picture(in(kFifteen, "img_receive_logo")), "txt_jineng");
    // Forty days are cut to the strip's fifteen, and the jump to day 20 then lands on 15, the last
    // one kept.
    reply(R"({"cmd":"fifteen","childCmd":"updateList","jumpNum":20,"table":)" + fifteenDays(1, 40) + "}");
    EXPECT_EQ(in(kFifteen, "model_cell_16"), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<plat::TextBMFont>(in(kFifteen, RewardHallFifteen::kNumberLabel))->getString(), "15");
}

}  // namespace
}  // namespace rewardstest
