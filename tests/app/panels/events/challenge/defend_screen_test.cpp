// The defence ladder and its result card end to end through the fake game server: the
// floor list, the floor a reply names chosen later without a request, the three state
// tables, the rewards and gem notice, and the card's one claim however it closes.
#include "src/app/panels/events/challenge/PanelDefend.h"

#include "src/app/bus/events.h"
#include "src/app/tips/TipsDefendResult.h"
#include "src/app/tips/UITipsManager.h"
#include "tests/app/panels/events/event_fixture.h"
#include "tests/support/anim_double.h"

namespace eventtest {
namespace {

using app::PanelDefend;
using Style = plat::Widget::BrightStyle;

class DefendScreen : public EventScreens {
protected:
    // Reading empties the record, so each expectation covers only the requests since the last
    // call.
    std::vector<std::string> sent() { return sentTo(PanelDefend::kScript); }
    // `fields` is pasted straight behind the command, so it has to begin with a comma or be empty.
    void draw(const std::string& fields) { push("PanelDefend", R"({"cmd":"updatePanel")" + fields + "}"); }
    std::shared_ptr<app::UITableView> floors() { return std::dynamic_pointer_cast<app::UITableView>(find("list_tab")); }
    // Null when the list has no cell for that floor at the moment; scroll there first if the
    // button is to be pressed.
    std::shared_ptr<plat::Button> floorButton(int n) {
        auto cell = floors()->getModelByIndex(n);
        return cell ? std::dynamic_pointer_cast<plat::Button>(cell->findByName("btn_tab")) : nullptr;
    }
    // A floor without a cell counts as not chosen, so a false result alone does not prove that its
    // button is drawn plain.
    bool chosen(int n) {
        auto b = floorButton(n);
        return b && b->getBrightStyle() == Style::HIGHLIGHT;
    }
    PanelDefend* screen() { return dynamic_cast<PanelDefend*>(panels().module(PanelDefend::kOpen).get()); }
};

TEST_F(DefendScreen, TheFloorAReplyNamesIsChosenLaterWithoutARequest) {
    open(PanelDefend::kOpen);
    // The opening request names no floor; the requests that follow a tap do.
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"updatePanel"})"});
    step(2);
    EXPECT_EQ(floorButton(1)->getTitleText(), "一重天");
    EXPECT_TRUE(chosen(1));
    draw(R"(,"level":5,"bossName":"五重守卫")");
    // The choice is delayed: 0.1 s after the reply floor 1 still stands, and by 0.25 s floor 5 has
    // taken over.
    advance(0.1);
    EXPECT_EQ(screen()->currentFloor(), 1);
    advance(0.15);
    EXPECT_EQ(screen()->currentFloor(), 5);
    EXPECT_EQ(floorButton(5)->getTitleText(), "五重天");
    EXPECT_TRUE(chosen(5));
    EXPECT_FALSE(chosen(1));
    // Choosing a floor because a reply named it must stay silent, or that reply would set off
    // another request.
    EXPECT_TRUE(sent().empty());
    // The current floor again, or one out of range: nothing is chosen anew.
    for (const char* level : {R"(,"level":5)", R"(,"level":21)", R"(,"level":"3")"}) {
        draw(level);
        advance(0.3);
        EXPECT_EQ(screen()->currentFloor(), 5) << level;
    }
    // The list has moved along to floor 5, so it is brought back to the top before floor 3 is
    // pressed.
    floors()->autoMoveToIndex(1);
    advance(0.3);
    // A tap chooses and asks; each action sends the current floor, dimmed or not.
    ASSERT_TRUE(pressButton(floorButton(3)));
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"updatePanel","level":3})"});
    // These states dim the challenge and sweep buttons and show the award button, yet all three
    // taps below must send.
    draw(R"(,"challengeState":2,"sweepState":0,"firstAwardState":1)");
    for (const char* b : {"btn_challenge", "btn_sweep", "btn_get_first_award"}) ASSERT_TRUE(tap(b)) << b;
    EXPECT_EQ(sent(), (std::vector<std::string>{R"({"actionid":"challenge","level":3})", R"({"actionid":"sweep","level":3})",
                                                R"({"actionid":"firstAward","level":3})"}));
    // Every opening starts again at floor 1.
    close(PanelDefend::kOpen);
    open(PanelDefend::kOpen);
    // Floor 3 was chosen before the close, so the choice does not outlive the panel.
    EXPECT_EQ(screen()->currentFloor(), 1);
}

TEST_F(DefendScreen, TheThreeStateTables) {
    open(PanelDefend::kOpen);
    // `claim` and `claimed` belong to the first award, `challenge`, `challengeBright` and `passed`
    // to the challenge, and `sweepBright` to the sweep. The three states do not affect one
    // another.
    struct Case {
        const char* fields;
        bool claim, claimed, challenge, challengeBright, passed, sweepBright;
    };
    const Case cases[] = {
        {R"(,"firstAwardState":0,"challengeState":0,"sweepState":0)", false, false, false, true, true, false},
        {R"(,"firstAwardState":1,"challengeState":1,"sweepState":1)", true, false, true, true, false, true},
        {R"(,"firstAwardState":2,"challengeState":2,"sweepState":0)", false, true, true, false, false, false},
        {R"(,"firstAwardState":7,"challengeState":"1","sweepState":3)", false, true, true, false, false, false},  // kept
    };
    // The rows share one open panel and their order counts: the last row holds an unknown number,
    // a text and another unknown number, so it must leave what the third row drew.
    for (const Case& c : cases) {
        draw(c.fields);
        EXPECT_EQ(visible("btn_get_first_award"), c.claim) << c.fields;
        EXPECT_EQ(visible("img_first_award_mark"), c.claimed) << c.fields;
        EXPECT_EQ(visible("btn_challenge"), c.challenge) << c.fields;
        // Brightness is checked apart from visibility: at state 0 the button is hidden yet bright,
        // at 2 it is shown but dim.
        EXPECT_EQ(std::dynamic_pointer_cast<plat::Widget>(find("btn_challenge"))->isBright(), c.challengeBright) << c.fields;
        EXPECT_EQ(visible("img_challenge_mark"), c.passed) << c.fields;
        EXPECT_EQ(std::dynamic_pointer_cast<plat::Widget>(find("btn_sweep"))->isBright(), c.sweepBright) << c.fields;
    }
    EXPECT_TRUE(find("btn_get_first_award")->getChildByName("img_bln"));
}

TEST_F(DefendScreen, TextsRewardsGemNoticeBossAndRedDots) {
    test::AnimDouble anims;
    // The boss effect and the item definitions are put in place before the panel opens, so the
    // reply below finds them when it draws.
    anims.effect(9001, 1);
    cache({itemscreens::def(10001, 0), itemscreens::def(10002, 0)});
    open(PanelDefend::kOpen);
    // No reply has come yet, so this is the text the panel starts with.
    EXPECT_EQ(text("lbl_times_remain"), "1次");
    // Five rewards for four cells: the fifth has no place and must do no harm.
    const std::string five = R"([{"id":10001,"count":1},{"id":10002,"count":2},{"id":10001,"count":3},{"id":10002,"count":4},{"id":10001,"count":5}])";
    draw(R"(,"bossName":"守卫","recommendFight":12000,"remainTimes":"2次","remainDesp":"今日剩余：","monId":9001,)"
         R"("firstAward":{"id":10002,"count":1},"totalAward":)" + five +
         R"(,"openGemTips":"开启宝石部位：衣服","openGemIcon":"img_icon_cloth")");
    EXPECT_EQ(text("lbl_boss_name"), "守卫");
    EXPECT_EQ(text("lbl_fight_recommend"), "12000");
    EXPECT_EQ(text("lbl_times_remain"), "2次");
    EXPECT_EQ(text("lbl_remian_times"), "今日剩余：");
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(visible("icon_defend_award" + std::to_string(i))) << i;
    EXPECT_TRUE(visible("img_defend_flag") && visible("img_equip_icon"));
    ASSERT_TRUE(find("openGemTips"));
    // Exactly one animation is asked for, and its id is the reply's `monId`.
    ASSERT_EQ(anims.calls().size(), 1u);
    EXPECT_EQ((std::vector<int>{anims.calls()[0].group, anims.calls()[0].id, anims.calls()[0].direction,
                                anims.calls()[0].count}),
              (std::vector<int>{0, 9001, 4, 12}));
    // Two rewards hide cells 3 and 4; a notice without its icon hides the whole notice;
    // texts left out keep what they showed.
    draw(R"(,"totalAward":[{"id":10001,"count":1},{"id":10002,"count":2}],"openGemTips":"x")");
    EXPECT_TRUE(visible("icon_defend_award2"));
    EXPECT_FALSE(visible("icon_defend_award3") || visible("icon_defend_award4"));
    EXPECT_FALSE(visible("img_defend_flag") || visible("img_equip_icon"));
    EXPECT_EQ(text("lbl_boss_name"), "守卫");

    // Floors 2 and 4 get a dot. The "3" is text and 99 is no floor, so both are passed over
    // without spoiling the rest.
    push("PanelDefend", R"({"cmd":"updateTabRedDot","redDots":[2,4,"3",99]})");
    step(2);
    for (int n = 1; n <= 4; ++n) {
        auto dot = floors()->getModelByIndex(n)->findByName("redPoint");
        // A floor without a dot may lack the widget altogether, so a null counts as no dot.
        EXPECT_EQ(dot && dot->isVisible(), n == 2 || n == 4) << n;
    }
    push("PanelDefend", R"({"cmd":"updateTabRedDot","redDots":[]})");
    // An empty list takes the dot off the cell instead of merely hiding it.
    EXPECT_FALSE(floors()->getModelByIndex(2)->findByName("redPoint"));
}

TEST_F(DefendScreen, TheRulesShowWhileHeld) {
    open(PanelDefend::kOpen);
    const size_t before = events(app::EVENT_PANEL_ON_ALERT).size();
    auto rule = std::dynamic_pointer_cast<plat::Widget>(find("lbl_defend_rule"));
    ASSERT_TRUE(rule);
    // A tap is a press and a release, so it should raise two events: one that shows the rules and
    // one that hides them.
    plat::testing::tapAt(plat::testing::centreOf(*rule));
    auto all = events(app::EVENT_PANEL_ON_ALERT);
    // Events of this kind may have come earlier, so only those after the tap are compared.
    const std::vector<plat::Value> alerts(all.begin() + static_cast<long>(before), all.end());
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0]["panel"].toString(), "tips");
    EXPECT_EQ(alerts[0]["infoTable"].size(), 7u);
    EXPECT_EQ(alerts[0]["infoTable"][6].toString(), "6．守护砚舟每日有三次挑战机会");
    EXPECT_EQ(alerts[1]["panel"].toString(), "all");
    EXPECT_FALSE(alerts[1]["visible"].truthy());
}

class DefendResultCard : public DefendScreen {
protected:
    // Goes through the server's "openTips" message, not the panel's own script; as with draw(),
    // `fields` begins with a comma.
    void raiseCard(const std::string& fields) { push("openTips", R"({"name":"defendResult")" + fields + "}"); }
    std::string shownFrame(const std::string& name) { return image(name); }
};

TEST_F(DefendResultCard, FailureAndSweepCards) {
    raiseCard(R"(,"success":false,"awards":[],"defendLevel":4)");
    ASSERT_TRUE(app::UITipsManager::built(app::TipsDefendResult::kKey));
    EXPECT_FALSE(visible("word_defend_result"));
    EXPECT_EQ(image("tips_bg"), "needload/img_defend_failure_bg.png");
    EXPECT_TRUE(visible("word_defend_failure_tips"));
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Button>(find("btn_confirm"))->getTitleText(), "确定");
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(visible("award_icon" + std::to_string(i)));
    ASSERT_TRUE(tap("btn_confirm"));
    // After a failure the claim carries neither a type nor a floor, although the card was given
    // `defendLevel` 4.
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"getAward"})"});

    raiseCard(R"(,"success":true,"successType":"sweep","defendLevel":6,"awards":[{"id":10001,"count":2},{"id":10002,"count":1}])");
    EXPECT_EQ(image("word_defend_result"), "word_defend_success_sweep");
    EXPECT_EQ(image("tips_bg"), "needload/img_defend_success_bg.png");
    EXPECT_FALSE(visible("word_defend_failure_tips"));
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Button>(find("btn_confirm"))->getTitleText(), "领取奖励");
    // A won card shows its three frames whatever the number of rewards; with two, the third stays
    // empty, without an `icon` child. The failure card hides all three.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(visible("award_icon" + std::to_string(i))) << i;
    EXPECT_FALSE(find("award_icon3")->getChildByName("icon"));
    // The first win card is still open here and this message has no `awards`; the new title must
    // show all the same.
    raiseCard(R"(,"success":true,"successType":"challenge","defendLevel":6)");  // replaces the shown card
    EXPECT_EQ(image("word_defend_result"), "word_defend_success_challenge");
}

TEST_F(DefendResultCard, EachWayOfClosingClaimsOnce) {
    const std::string won = R"(,"success":true,"successType":"challenge","defendLevel":7,"awards":[{"id":10001,"count":1}])";
    // For a win the claim repeats the card's `successType` and `defendLevel`.
    const std::string claim = R"({"actionid":"getAward","awardType":"challenge","level":7})";
    struct Case {
        const char* way;
        std::function<void()> close;
    };
    // Every way is carried out twice in a row, so a second press, tap or message reaching a card
    // already closed must not claim again.
    const Case cases[] = {
        {"its button", [this] { tap("btn_confirm"); tap("btn_confirm"); }},
        {"a tap beside it", [this] { plat::testing::tapAt({3, 3}); plat::testing::tapAt({3, 3}); }},
        {"the server's close", [this] { push("closeTips", R"({"name":"defendResult"})"); push("closeTips", R"({"name":"defendResult"})"); }},
    };
    for (const Case& c : cases) {
        raiseCard(won);
        ASSERT_TRUE(app::UITipsManager::built(app::TipsDefendResult::kKey)) << c.way;
        c.close();
        step(2);
        // One claim for two attempts. As sent() empties the record, the next row starts from
        // nothing.
        EXPECT_EQ(sent(), std::vector<std::string>{claim}) << c.way;
        EXPECT_FALSE(app::UITipsManager::built(app::TipsDefendResult::kKey)) << c.way;
    }
}

}  // namespace
}  // namespace eventtest
