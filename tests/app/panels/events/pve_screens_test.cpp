// The material dungeon, demon-hunting, escort and wave-event reward screens, end to end
// through the fake game server: what each opening sends, how the replies draw, and the
// requests the buttons send.
#include "src/app/panels/events/PanelCaiLiao.h"
#include "src/app/panels/events/PanelChuMo.h"
#include "src/app/panels/events/PanelDart.h"
#include "src/app/panels/events/PanelShaozhuAward.h"

#include <algorithm>

#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/events/event_fixture.h"

namespace eventtest {
namespace {

using app::PanelCaiLiao;
using app::PanelChuMo;
using app::PanelDart;
using app::PanelShaozhuAward;

// Entries used against allowed are 2 of 2, 0 of 2 and 1 of 2. The first dungeon is therefore
// spent, and the second, index 12, is the first with entries left.
constexpr const char* kTabs = R"({"cmd":"req_open","data":[
    {"title":"金币副本","index":11,"useTimes":2,"allTimes":2,"uif":"a"},
    {"title":"经验副本","index":12,"useTimes":0,"allTimes":2},
    {"title":"材料副本","index":13,"useTimes":1,"allTimes":2}]})";

// `awards` of 0 or 1 gives that many rewards and any other value gives two. The `index` in the
// reply is what the go button later sends.
std::string goReply(int index, int lv, int awards) {
    std::string award = awards == 0 ? "[]" : awards == 1 ? R"([{"id":10001,"num":2}])"
                                                       : R"([{"id":10001,"num":2},{"id":10002,"num":5}])";
    return R"({"award":)" + award + R"(,"times":3,"juan":1,"time":15,"lv":)" + std::to_string(lv) +
           R"(,"index":)" + std::to_string(index) + "}";
}

class MaterialDungeons : public EventScreens {
protected:
    // The replies award items 10001 and 10002, so their definitions are put in the cache before a
    // test opens the screen.
    void SetUp() override {
        EventScreens::SetUp();
        cache({itemscreens::def(10001, 0), itemscreens::def(10002, 0)});
    }
    // The tab buttons in list order.
    std::vector<std::shared_ptr<plat::Button>> tabButtons() {
        // Without a list the result is empty, which the size check in the test catches before any
        // button is used. A cell that is not there is skipped, so positions match the tabs only
        // when all three exist.
        std::vector<std::shared_ptr<plat::Button>> out;
        auto list = std::dynamic_pointer_cast<app::UITableView>(find("tabList"));
        for (int i = 1; list && i <= 3; ++i)
            if (auto cell = list->getModelByIndex(i))
                out.push_back(std::dynamic_pointer_cast<plat::Button>(cell->findByName("btnMode")));
        return out;
    }
};

TEST_F(MaterialDungeons, EachOpeningAsksAndTheFirstDungeonWithEntriesLeftIsChosen) {
    open(PanelCaiLiao::kOpen);
    EXPECT_EQ(sentTo(PanelCaiLiao::kPanelScript), std::vector<std::string>{R"({"actionid":"open_panel"})"});
    push("PanelCaiLiao", kTabs);
    // The reply alone makes the screen ask for a dungeon, with no tap: 11 is passed over with 2 of
    // 2 used, and 12 is chosen.
    EXPECT_EQ(sentTo(PanelCaiLiao::kShowScript), std::vector<std::string>{R"({"actionid":12})"});
    auto tabs = tabButtons();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0]->getTitleText(), "金币副本");
    EXPECT_EQ(tabs[1]->getRendererNormal()->getImage().name, PanelCaiLiao::kTabChosen);
    EXPECT_EQ(tabs[0]->getRendererNormal()->getImage().name, PanelCaiLiao::kTabNormal);
    // A tab lets touches through, so a drag that begins on it can still reach the list around it.
    EXPECT_FALSE(tabs[1]->isSwallowTouches());

    // Drawing the rows again (a scroll) chooses nothing; a press chooses that tab.
    std::dynamic_pointer_cast<app::UITableView>(find("tabList"))->updateCellInView();
    EXPECT_TRUE(sentTo(PanelCaiLiao::kShowScript).empty());
    // The same button object is checked before and after the press, which shows that the tab's
    // look is changed in place.
    auto pressed = tabs[2];
    plat::testing::tapAt(plat::testing::centreOf(*pressed));
    EXPECT_EQ(sentTo(PanelCaiLiao::kShowScript), std::vector<std::string>{R"({"actionid":13})"});
    EXPECT_EQ(tabs[1]->getRendererNormal()->getImage().name, PanelCaiLiao::kTabNormal);
    EXPECT_EQ(pressed->getRendererNormal()->getImage().name, PanelCaiLiao::kTabChosen);
    EXPECT_EQ(pressed->getTitleColor(), (plat::Color3B{241, 232, 208}));

    // Every dungeon used up: the first.
    push("PanelCaiLiao", R"({"cmd":"req_open","data":[{"title":"a","index":5,"useTimes":1,"allTimes":1},
                                                      {"title":"b","index":6,"useTimes":3,"allTimes":1}]})");
    // Dungeon 5 has used 1 of 1 and dungeon 6 has used 3 of 1. Going over the limit counts as
    // spent too, so the choice falls back to the first entry.
    EXPECT_EQ(sentTo(PanelCaiLiao::kShowScript), std::vector<std::string>{R"({"actionid":5})"});
}

TEST_F(MaterialDungeons, TheChosenDungeonShowsItsRewardsAndTheLevelHint) {
    open(PanelCaiLiao::kOpen);
    push("PanelCaiLiao", kTabs);
    push("PanelCaiLiao_go", goReply(12, 60, 1));
    // The replies go from one reward to two and, at the end, to none, so a slot hidden by one
    // reply must come back with the next and be hidden again.
    EXPECT_TRUE(visible("item1"));
    EXPECT_FALSE(visible("item2"));
    push("PanelCaiLiao_go", goReply(12, 60, 2));
    EXPECT_TRUE(visible("item1") && visible("item2"));
    EXPECT_EQ(text("txt_times"), "3次");
    EXPECT_EQ(text("txt_juan"), "1");
    EXPECT_EQ(text("txt_time"), "15分钟");
    // The levels sit on both sides of the own level 50: 49 and exactly 50 are green, 51 is red.
    // Equal therefore counts as high enough.
    struct Case {
        int lv;
        plat::Color4B colour;
    };
    // The own role is at level 50.
    for (const Case& c : {Case{49, {24, 209, 41, 255}}, Case{50, {24, 209, 41, 255}}, Case{51, {255, 0, 0, 255}}}) {
        push("PanelCaiLiao_go", goReply(12, c.lv, 2));
        EXPECT_EQ(text("txt_level"), std::to_string(c.lv) + "级");
        EXPECT_EQ(colour("txt_level"), c.colour) << c.lv;
    }
    push("PanelCaiLiao_go", goReply(12, 60, 0));
    EXPECT_FALSE(visible("item1") || visible("item2"));
}

// "前往" sends the dungeon of the last reply; after a re-opening, until the next reply, it
// sends nothing (the emptied pane shows no dungeon), and nothing at the very first opening.
TEST_F(MaterialDungeons, GoSendsOnlyTheDungeonShownSinceTheOpening) {
    open(PanelCaiLiao::kOpen);
    // Clears the opening's own request, so that the check after the tap sees only what the tap
    // sent.
    wire();
    ASSERT_TRUE(tap("btnLingQu"));
    EXPECT_TRUE(sentTo(PanelCaiLiao::kGoScript).empty());
    push("PanelCaiLiao", kTabs);
    // Index 7 is not among the tabs, and the tab chosen is 12. Sending 7 proves that the button
    // takes the dungeon from the last reply and not from the tab.
    push("PanelCaiLiao_go", goReply(7, 10, 1));
    ASSERT_TRUE(tap("btnLingQu"));
    EXPECT_EQ(sentTo(PanelCaiLiao::kGoScript), std::vector<std::string>{R"({"actionid":7})"});

    close(PanelCaiLiao::kOpen);
    open(PanelCaiLiao::kOpen);
    EXPECT_EQ(text("txt_times"), "");
    EXPECT_FALSE(visible("tabList"));
    EXPECT_EQ(text("txt_level"), "10级");  // the level caption keeps its text
    ASSERT_TRUE(tap("btnLingQu"));
    // The traffic is read once into a variable because each read empties it, and two checks need
    // the same lines: one opening request, and no line that contains "goto".
    auto sent = wire();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "script npc.party.cailiao.handlePanelData {\"actionid\":\"open_panel\"}"), 1);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.find("goto") != std::string::npos; }), 0);
}

class DemonHunting : public EventScreens {
protected:
    void draw(const std::string& json) { push("PanelChuMo", json); }
    // Each comparison adds 0 or 1. A star that cannot be found yields a placeholder name and so
    // counts as unlit.
    int litStars() {
        int n = 0;
        for (int i = 1; i <= 10; ++i) n += image("img_star_" + std::to_string(i)) == "img_task_star";
        return n;
    }
};

// The cases run on one open screen, so each reply must also undo what the one before it drew.
TEST_F(DemonHunting, TheTaskStateChoosesTheBoxAndWhatAcceptSends) {
    open(PanelChuMo::kOpen);
    EXPECT_EQ(sentTo(PanelChuMo::kScript), std::vector<std::string>{R"({"cmd":"panel"})"});
    EXPECT_EQ(text("lbl_npc_name"), "除魔使者");
    EXPECT_FALSE(visible("box_accept_task") || visible("box_get_award"));
    struct Case {
        const char* name;
        std::string reply;
        // This is the picture expected on the single accept button, not another widget: the state
        // swaps the picture and the command while the button stays the same.
        const char* button;
        const char* sends;
        bool costShown;
        const char* cost;
    };
    // The order matters. The cost shown by the bought case must be hidden and emptied by the next
    // two replies, which carry no acceptCost; a reply without it counts as free.
    const Case cases[] = {
        {"free to accept", R"({"taskState":1,"acceptCost":0,"npcName":"除魔使者甲","timesRemain":5})", "btn_accept_task",
         R"({"cmd":"acceptTask"})", false, ""},
        {"bought", R"({"taskState":1,"acceptCost":50,"timesRemain":4})", "btn_buy_task", R"({"cmd":"acceptTask"})", true,
         "花费50钻石"},
        {"under way", R"({"taskState":2,"timesRemain":4})", "btn_continue_task", R"({"cmd":"continueTask"})", false, ""},
        {"free again", R"({"taskState":1,"timesRemain":3})", "btn_accept_task", R"({"cmd":"acceptTask"})", false, ""},
    };
    for (const auto& c : cases) {
        draw(c.reply);
        EXPECT_TRUE(visible("box_accept_task")) << c.name;
        EXPECT_FALSE(visible("box_get_award")) << c.name;
        EXPECT_EQ(image("btn_accept_task"), c.button) << c.name;
        EXPECT_EQ(visible("lbl_accept_cost"), c.costShown) << c.name;
        EXPECT_EQ(text("lbl_accept_cost"), c.cost) << c.name;
        ASSERT_TRUE(tap("btn_accept_task")) << c.name;
        EXPECT_EQ(sentTo(PanelChuMo::kScript), std::vector<std::string>{c.sends}) << c.name;
    }
    // Only the first reply carried a name, and the later ones leave it as it was. The remaining
    // count below follows the last reply, which said 3.
    EXPECT_EQ(text("lbl_npc_name"), "除魔使者甲");
    EXPECT_EQ(text("lbl_times_remain"), "今日剩余次数：3");
    draw(R"({"taskState":9})");  // above complete: no box
    EXPECT_FALSE(visible("box_accept_task") || visible("box_get_award"));
}

// State 3 swaps the accept box for the award box, whose three buttons each send a claim of their
// own.
TEST_F(DemonHunting, CompleteOffersThreeClaimsWithABreathingHalo) {
    open(PanelChuMo::kOpen);
    draw(R"({"taskState":3,"canRefresh":false,"taskAward":{"exp":1000}})");
    EXPECT_TRUE(visible("box_get_award"));
    EXPECT_EQ(text("lbl_award_exp"), "1000");
    auto halo = find("img_treble_award_halo");
    ASSERT_TRUE(halo);
    // A frame or two of the reply's delivery lie in each half second.
    advance(0.5);
    // The halo fades out and in over half a second each way. The bounds of 40 and 215 out of 255
    // leave room for the few frames that delivery adds.
    EXPECT_LT(halo->getOpacity(), 40);
    advance(0.5);
    EXPECT_GT(halo->getOpacity(), 215);
    advance(0.5);
    EXPECT_LT(halo->getOpacity(), 40);  // for ever
    draw(R"({"taskState":3})");         // restarted, not doubled
    // A second reply in the same state must replace the running fade. Two fades on one node would
    // fight over its opacity.
    EXPECT_EQ(halo->getNumberOfRunningActions(), 1u);
    wire();
    // The taps follow one another with no reply in between, so a claim does not by itself disable
    // the other buttons.
    for (const char* b : {"btn_get_award", "btn_double_award", "btn_treble_award"}) ASSERT_TRUE(tap(b));
    EXPECT_EQ(sentTo(PanelChuMo::kScript),
              (std::vector<std::string>{R"({"cmd":"getAward1"})", R"({"cmd":"getAward2"})", R"({"cmd":"getAward3"})"}));
}

TEST_F(DemonHunting, StarsRefreshAndTheSlideOutClose) {
    open(PanelChuMo::kOpen);
    // The level is held to 1 to 10 stars: 4 lights 4 and 40 lights 10. With no level, or with the
    // text "7" in place of a number, one star is lit.
    struct Case {
        const char* level;
        int lit;
    };
    for (const Case& c : {Case{"", 1}, Case{R"(,"taskLevel":10)", 10}, Case{R"(,"taskLevel":4)", 4},
                          Case{R"(,"taskLevel":40)", 10}, Case{R"(,"taskLevel":"7")", 1}}) {
        draw(std::string(R"({"taskState":1,"canRefresh":true)") + c.level + "}");
        EXPECT_EQ(litStars(), c.lit) << c.level;
    }
    wire();
    ASSERT_TRUE(tap("btn_refresh_star"));
    EXPECT_EQ(sentTo(PanelChuMo::kScript), std::vector<std::string>{R"({"cmd":"freshTask"})"});
    draw(R"({"taskState":1,"canRefresh":false})");
    // The tap's result is not asserted, because the button may not be there to press when
    // refreshing is off. What counts is that no request goes out.
    tap("btn_refresh_star");
    EXPECT_TRUE(sentTo(PanelChuMo::kScript).empty());

    // A long text scrolls from its top; a short one sits at the top of the view.
    std::string longText(2000, 'x');
    draw(R"({"taskState":1,"taskDesp":")" + longText + R"("})");
    auto view = std::dynamic_pointer_cast<plat::ScrollView>(find("npc_scroll"));
    ASSERT_TRUE(view);
    // 2000 characters need more height than the view has, so the inner container grows. With the
    // short text it goes back to exactly the view's height and not below it.
    EXPECT_GT(view->getInnerContainerSize().height, PanelChuMo::kTextViewHeight);
    draw(R"({"taskState":1,"taskDesp":"杀死十只恶魔"})");
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, PanelChuMo::kTextViewHeight);

    // The arrow raises a close event instead of closing directly. The last one recorded must name
    // this screen, ask for the animation and give direction 0.
    ASSERT_TRUE(tap("arrow_close"));
    auto closes = events(app::EVENT_CLOSE_PANEL);
    ASSERT_FALSE(closes.empty());
    EXPECT_EQ(closes.back()["str"].toString(), PanelChuMo::kOpen);
    EXPECT_TRUE(closes.back()["anima"].truthy());
    EXPECT_EQ(closes.back()["dir"].asNumber(), 0);
}

class Escort : public EventScreens {
protected:
    // Each marked row adds a decimal digit: row 2 alone gives 2, rows 2 and 4 would give 24, and
    // none gives 0. Comparing with a single digit thus also proves that no other row is marked.
    int marked() {
        auto list = std::dynamic_pointer_cast<app::UITableView>(find("listDart"));
        int m = 0;
        for (int i = 1; list && i <= 4; ++i)
            if (auto cell = list->getModelByIndex(i); cell && cell->findByName("selectBg")->isVisible()) m = m * 10 + i;
        return m;
    }
};

TEST_F(Escort, ValuesWaitForTheFirstReplyAndTheGradeMarksOneCart) {
    open(PanelDart::kOpen);
    EXPECT_EQ(sentTo(PanelDart::kScript), std::vector<std::string>{R"({"actionid":"reqDartData","params":{}})"});
    // Before a reply the screen shows dashes rather than zeros, so waiting cannot be taken for a
    // real value.
    for (const char* n : {"labTime", "labAward", "lanExp", "labMoney", "labYuTimes"}) EXPECT_EQ(text(n), "--") << n;
    EXPECT_EQ(marked(), 0);
    // Going 1, 4, 2 shows that the mark moves and leaves the old row. 0 and 5 lie outside the four
    // carts, and the quoted 3 is not a number, so each of these clears the mark.
    struct Case {
        const char* lev;
        int marked;
    };
    for (const Case& c : {Case{"1", 1}, Case{"4", 4}, Case{"2", 2}, Case{"0", 0}, Case{"5", 0}, Case{"\"3\"", 0}}) {
        push("PanelDart", std::string(R"({"cmd":"updateDart","yuTimes":"1/2","curData":{"limitTime":30,"awardDesp":"大量元宝","moneyNum":500,"expNum":20,"dartLev":)") +
                              c.lev + "}}");
        EXPECT_EQ(marked(), c.marked) << c.lev;
    }
    EXPECT_EQ(text("labTime"), "30分钟");
    EXPECT_EQ(text("labAward"), "大量元宝");
    EXPECT_EQ(text("lanExp"), "500");
    EXPECT_EQ(text("labMoney"), "20");
    EXPECT_EQ(text("labYuTimes"), "1/2");
    // A reply with another command is ignored even though it carries data: the time stays at 30
    // and does not become 99.
    push("PanelDart", R"({"cmd":"other","curData":{"limitTime":99}})");
    EXPECT_EQ(text("labTime"), "30分钟");

    for (const char* b : {"btnRefreshDart", "btnStartDart"}) ASSERT_TRUE(tap(b));
    EXPECT_EQ(sentTo(PanelDart::kScript), (std::vector<std::string>{R"({"actionid":"reqRefreshDart","params":{}})",
                                                                     R"({"actionid":"reqStartDart","params":{}})"}));
    close(PanelDart::kOpen);
    open(PanelDart::kOpen);
    // Opening again asks for fresh data; the values of the earlier opening are not relied on.
    EXPECT_EQ(sentTo(PanelDart::kScript), std::vector<std::string>{R"({"actionid":"reqDartData","params":{}})"});
}

class WaveReward : public EventScreens {};

TEST_F(WaveReward, SixMultiplesPlacedUnderTheirButtonsAndEachChoiceSends) {
    open(PanelShaozhuAward::kOpen,
         {{"mParam", npctest::json(R"({"pass_title_str":"通过最大波数:8/10","exp_str":"本次累计获得经验:100","exp":100})")}});
    EXPECT_EQ(text("lbl_pass_section"), "通过最大波数:8/10");
    EXPECT_EQ(text("lbl_exp_total"), "本次累计获得经验:100");
    // The multiples of the run's 100 are 1, 2, 3, 4, 5 and then 8, so the last button gives 800
    // and not 600.
    const char* amounts[] = {"100经验", "200经验", "300经验", "400经验", "500经验", "800经验"};
    for (int n = 1; n <= 6; ++n) {
        const std::string k = std::to_string(n);
        EXPECT_EQ(text("lbl_exp" + k), amounts[n - 1]);
        auto cost = find("lbl_cost" + k), amount = find("lbl_exp" + k), box = find("box_award" + k);
        auto button = find("btn_get" + k);
        // The places are worked out from the measured texts, so the test compares with sizes and
        // not with fixed numbers. A cost text 60 wide puts the amount at 70.
        EXPECT_FLOAT_EQ(amount->getPositionX(), cost->getContentSize().width + 10) << n;
        EXPECT_FLOAT_EQ(box->getContentSize().width, cost->getContentSize().width + amount->getContentSize().width) << n;
        EXPECT_FLOAT_EQ(box->getContentSize().height, 10) << n;
        // The box takes its horizontal place from its button, so moving a button must move its box
        // too.
        EXPECT_FLOAT_EQ(box->getPositionX(), button->getPositionX()) << n;
    }
    wire();
    ASSERT_TRUE(tap("btn_get1"));
    ASSERT_TRUE(tap("btn_get6"));
    // The second tap on the same button sends a second request: the screen neither locks after a
    // choice nor closes by itself, as the last check confirms.
    ASSERT_TRUE(tap("btn_get6"));
    EXPECT_EQ(sentTo(PanelShaozhuAward::kScript),
              (std::vector<std::string>{R"({"actionid":"getAward","params":{"id":1}})",
                                        R"({"actionid":"getAward","params":{"id":6}})",
                                        R"({"actionid":"getAward","params":{"id":6}})"}));
    EXPECT_TRUE(isOpen(PanelShaozhuAward::kOpen));
}

TEST_F(WaveReward, WithoutTheRunsFiguresThePlaceholdersStayAndTapsSendNothing) {
    // Opened without a parameter, the screen has no experience to multiply. It keeps its default
    // texts and must not send a choice.
    open(PanelShaozhuAward::kOpen);
    EXPECT_EQ(text("lbl_pass_section"), "通过最大波数:10/10");
    EXPECT_EQ(text("lbl_exp_total"), "本次累计获得经验:0");
    wire();
    tap("btn_get2");
    EXPECT_TRUE(sentTo(PanelShaozhuAward::kScript).empty());
}

}  // namespace
}  // namespace eventtest
