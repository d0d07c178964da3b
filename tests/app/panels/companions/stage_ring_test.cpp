// The seven-circle stage pages: the attribute lines from the parallel lists, the ring's
// sweep, the circles lit and marked by `nextji`, the need text and halo, the war soul's
// preview, and the white tiger's requests, buy dialog and money.
#include "platform/ui/progress_timer.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/PanelBaiHu.h"
#include "src/app/panels/companions/PanelWuHun.h"
#include "src/app/panels/companions/StageRingPage.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/companions/companions_fixture.h"

namespace companions {
namespace {

using app::StageRingPage;
using Line = StageRingPage::AttrLine;

// Drives the two ring screens from outside: a test opens a screen, pushes a JSON reply under the
// panel's name, then reads the widgets or the actions sent to one of these handler paths. The war
// soul's page sits on tab 2 of the dice screen, while the white tiger has a screen of its own.
// Reading the sent actions uses them up, so a test that wants to see what one tap sends first
// calls requests() to drop what the opening sent. The attribute lines and the ring's percentage
// are also checked as plain functions, without a screen.
constexpr char kWarSoul[] = "gui.PanelWuHun.handlePanelData";
constexpr char kWhiteTiger[] = "gui.PanelBaiHu.handlePanelData";

// Ids and values are matched by position: in [1000,1010,1011] with [1,0,1], 1000 takes 1, while
// 1010 and 1011 take 0 and 1 and join as "0-1". Scaling multiplies by 10008, so 1 becomes 10008
// and 0 stays 0. A pair with one half missing gives no line.
TEST(StageRingLines, RowsComeFromTheParallelListsInTableOrder) {
    struct Case {
        const char* what;
        // Kept as JSON text so that a case can mix types or pass an object instead of a list. In
        // the mixed case the text "1000" is ignored, the number 1000 in second place takes 2, and
        // 1019 is dropped because its value is "x".
        const char* ids;
        const char* values;
        bool scaled;
        std::vector<Line> lines;
    } cases[] = {
        {"single and pair", "[1000,1010,1011]", "[1,0,1]", false, {{5, "最大生命值:", "1"}, {2, "物理防御:", "0-1"}}},
        {"times the display factor", "[1000,1010,1011]", "[1,0,1]", true,
         {{5, "最大生命值:", "10008"}, {2, "物理防御:", "0-10008"}}},
        {"the first position of an id", "[1019,1019]", "[7,9]", false, {{4, "神圣攻击:", "7"}}},
        {"a pair needs both ids", "[1004,1012]", "[3,4]", false, {}},
        {"the last row on a line wins", "[1004,1005,1008,1009]", "[1,2,3,4]", false,
         {{1, "物理攻击:", "1-2"}, {1, "道术攻击:", "3-4"}}},
        {"the common part of unequal lists", "[1000,1019]", "[5]", false, {{5, "最大生命值:", "5"}}},
        {"no numbers skipped", R"(["1000",1000,1019])", R"([1,2,"x"])", false, {{5, "最大生命值:", "2"}}},
        {"no lists", "{}", "[1]", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StageRingPage::attrLines(npctest::json(c.ids), npctest::json(c.values), c.scaled), c.lines) << c.what;
}

// Progress 50 covers 120 degrees, which is 33.33 percent of a full 360 degree timer. At 150 the
// sweep stops at 240 degrees, below zero it is 0, and the text "50" gives 0 instead of being
// converted.
TEST(StageRingLines, TheRingSweepsAtMost240Degrees) {
    const std::pair<Value, float> cases[] = {
        {Value(150), 240 * 100 / 360.0f}, {Value(-5), 0}, {Value(50), 120 * 100 / 360.0f}, {Value("50"), 0}};
    for (const auto& [p, percent] : cases) EXPECT_FLOAT_EQ(StageRingPage::ringPercent(p), percent) << p.toJson();
}

class WarSoulPage : public CompanionHost {
protected:
    // Returns null when the module is not there, so callers assert on it first. The requests sent
    // by the opening are still unread on return.
    std::shared_ptr<app::PanelWuHun> openPage() {
        open("extend_dice");
        auto m = module<app::PanelWuHun>("extend_dice");
        if (m) m->selectTab(2);
        step(2);
        return m;
    }
    // `fields` lands between the attrTotal list and the closing brace, so it has to begin with a
    // comma. The seven entries belong to circles 1 to 7 by position; the null leaves circle 3
    // without data, and distinct values such as 15, 16 and 17 tell which circle a text came from.
    void fresh(const std::string& fields) {
        push("PanelWuHun", R"({"cmd":"freshwuhun","jie":2,"attrTotal":[{"attrType":[1000],"attrData":[11]},)"
                           R"({"attrType":[1010,1011],"attrData":[2,3]},null,{"attrType":[1019],"attrData":[4]},)"
                           R"({"attrType":[1000],"attrData":[15]},{"attrType":[1000],"attrData":[16]},)"
                           R"({"attrType":[1000],"attrData":[17]}])" + fields + "}");
    }
    // Index 0 stands for circle1. A circle that cannot be found counts as unlit.
    std::vector<bool> lit() {
        std::vector<bool> out;
        for (int i = 1; i <= 7; ++i) {
            auto c = plat::widgetCast<plat::Widget>(find("circle" + std::to_string(i)));
            out.push_back(c && c->isBright());
        }
        return out;
    }
};

TEST_F(WarSoulPage, OpeningShowsTheDiceAndTabTwoAsksForTheTrack) {
    // The job has to be set before the screen opens, because the caption of attr1 is checked
    // before any reply has come.
    player(app::Const::JOB_FS, 1);
    open("extend_dice");
    EXPECT_EQ(actions("gui.PanelYaoYaoLe.handlePanelData"), std::vector<std::string>{"reqYaoYaoLeTimes"});
    auto m = module<app::PanelWuHun>("extend_dice");
    ASSERT_TRUE(m);
    m->selectTab(2);
    EXPECT_EQ(actions(kWarSoul), std::vector<std::string>{"freshwuhun"});
    EXPECT_EQ(text("attr1"), "魔法攻击:") << "the mage's attack before the first refresh";
    // No reply has arrived yet, so this is the starting picture; "jie":2 in the reply below
    // replaces it.
    EXPECT_EQ(image("wuhun_jie"), "wuhun_jie1");
    fresh(R"(,"nextji":3,"percentage":50,"score":10)");
    EXPECT_EQ(image("wuhun_jie"), "wuhun_jie2");
    auto ring = std::dynamic_pointer_cast<plat::ProgressTimer>(m->stagePage()->root()->getChildByName("progressBar"));
    ASSERT_TRUE(ring);
    // Starting at -120, a sweep of 240 degrees ends at +120, so the full arc is symmetrical about
    // zero.
    EXPECT_FLOAT_EQ(ring->getRotation(), -120);
    EXPECT_NEAR(ring->getPercentage(), 33.33f, 0.01f);
    EXPECT_EQ(ring->getLocalZOrder(), 1);
    EXPECT_EQ(text("lblneedvalue"), "10");
    ASSERT_TRUE(tap("lblgetvalue"));
    step(2);
    EXPECT_EQ(actions("gui.PanelYaoYaoLe.handlePanelData"), std::vector<std::string>{"reqYaoYaoLeTimes"})
        << "the page's button goes to the dice";
    EXPECT_FALSE(m->stagePage()->root()->isVisible());
}

// Circles numbered below `nextji` are lit and the one equal to it is marked. With 7, circles 1 to
// 6 are lit and 7 is marked; with 9 all seven are lit, the mark is 0 and the attribute layer is
// hidden.
TEST_F(WarSoulPage, NextjiLightsTheCirclesBelowItAndMarksItForTheUpgrade) {
    auto m = openPage();
    ASSERT_TRUE(m);
    // Drops the freshwuhun of the opening, which the first pass would otherwise read together with
    // upwuhun.
    requests();
    struct Case {
        int nextji;
        std::vector<bool> lit;
        int marked;
    } cases[] = {
        {1, {false, false, false, false, false, false, false}, 1},
        {7, {true, true, true, true, true, true, false}, 7},
        {9, {true, true, true, true, true, true, true}, 0},
    };
    for (const Case& c : cases) {
        fresh(R"(,"nextji":)" + std::to_string(c.nextji));
        EXPECT_EQ(lit(), c.lit) << c.nextji;
        EXPECT_EQ(m->stagePage()->nextCircle(), c.marked) << c.nextji;
        EXPECT_EQ(shown("circleAttrLayer"), c.marked != 0) << c.nextji;
        if (!c.marked) continue;
        auto circle = find("circle" + std::to_string(c.marked));
        EXPECT_EQ(find("circleAttrLayer")->getPosition(), circle->getPosition() + plat::Vec2(-18, 12));
        // The reply held neither a score nor a needValue, and the tap still asks for the upgrade,
        // so the page does not hold the request back for lack of them.
        ASSERT_TRUE(tap("circle" + std::to_string(c.marked)));
        step(2);
        EXPECT_EQ(actions(kWarSoul), std::vector<std::string>{"upwuhun"}) << c.nextji;
    }
    // The 17 was written in the pass with 7, from the seventh attrTotal entry. The pass with 9
    // hides the layer and leaves this text as it was.
    EXPECT_EQ(text("attrdata"), "17") << "the need layer shows the next circle's value";
}

// Equality is enough: a score of 99 against 100 is red without a halo, and 100 is green with one.
TEST_F(WarSoulPage, TheNeedTextIsRedUntilTheScoreReachesItAndThenTheCircleGlows) {
    auto m = openPage();
    ASSERT_TRUE(m);
    fresh(R"(,"nextji":2,"needValue":100,"score":99)");
    EXPECT_EQ(text("needwuhun"), "100");
    EXPECT_EQ(colour("needwuhun"), 0xFF0000u);
    EXPECT_FALSE(halo("circle2"));
    fresh(R"(,"nextji":2,"needValue":100,"score":100)");
    EXPECT_EQ(colour("needwuhun"), 0x00FF00u);
    EXPECT_TRUE(halo("circle2"));
    fresh(R"(,"nextji":3,"score":100)");
    EXPECT_FALSE(halo("circle2")) << "each refresh removes the halos";
    EXPECT_EQ(text("needwuhun"), "100") << "without needValue the text stays";
}

TEST_F(WarSoulPage, AnotherCircleShowsItsPreviewForThreeSecondsRestartedByTheNextTap) {
    auto m = openPage();
    ASSERT_TRUE(m);
    fresh(R"(,"nextji":4)");
    requests();
    ASSERT_TRUE(tap("circle2"));
    step(2);
    EXPECT_TRUE(actions(kWarSoul).empty());
    ASSERT_TRUE(shown("preShowLayer"));
    EXPECT_EQ(find("preShowLayer")->getPosition(), find("circle2")->getPosition() + plat::Vec2(30, 0));
    EXPECT_EQ(text("preShowAttrStr"), "物理防御:");
    EXPECT_EQ(text("preShowAttr"), "2-3");
    // The two waits make about 4 s since the first tap but 2 s since the second, so a timer that
    // was not restarted would have hidden the layer by now. The further 1.2 s takes the second tap
    // past 3 s.
    advance(2);
    ASSERT_TRUE(tap("circle2"));
    advance(2);
    EXPECT_TRUE(shown("preShowLayer")) << "the second tap started the 3 s again";
    advance(1.2);
    EXPECT_FALSE(shown("preShowLayer"));
    ASSERT_TRUE(tap("circle3"));
    step(2);
    EXPECT_FALSE(shown("preShowLayer")) << "a circle without data previews nothing";
    // The layer opens 180 to the left here instead of 30 to the right as for circle 2, so the
    // offset depends on the circle.
    ASSERT_TRUE(tap("circle5"));
    step(2);
    EXPECT_EQ(find("preShowLayer")->getPosition(), find("circle5")->getPosition() + plat::Vec2(-180, 0));
}

TEST_F(WarSoulPage, TheRedPointOfTabTwoFollowsTheReply) {
    open("extend_dice");
    auto tab = [this] { return find("box_tab")->getChildByName("tab2"); };
    push("PanelWuHun", R"({"cmd":"checkRedPoint","red":true})");
    auto dot = tab() ? tab()->getChildByName("redPoint") : nullptr;
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(dot->getPosition(), plat::Vec2(36, 85));
    // The dot is hidden, not recreated, so the pointer taken above still shows its state.
    push("PanelWuHun", R"({"cmd":"checkRedPoint","red":false})");
    EXPECT_FALSE(dot->isVisible());
}

class WhiteTiger : public CompanionHost {};

TEST_F(WhiteTiger, ABuildAsksTwiceAndACachedScreenOnceThenTheRedPoint) {
    open("menu_baihu");
    EXPECT_EQ(actions(kWhiteTiger), (std::vector<std::string>{"freshbaihu", "freshbaihu", "checkRedPoint"}));
    close("menu_baihu");
    step(2);
    requests();
    open("menu_baihu");
    EXPECT_EQ(actions(kWhiteTiger), (std::vector<std::string>{"freshbaihu", "checkRedPoint"}));
    auto m = module<app::PanelBaiHu>("menu_baihu");
    ASSERT_TRUE(m);
    // Tab 3 acts as a way out: it raises the opening of another panel and the selection stays on
    // 2.
    m->selectTab(3);
    step(2);
    ASSERT_FALSE(events(app::EVENT_OPEN_PANEL).empty());
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).back()["str"].toString(), "menu_zhuque");
    EXPECT_EQ(m->selectedTab(), 2);
}

// A score of 5 covers the need of 3, so the text turns green, yet no halo appears, unlike on the
// war soul's page.
TEST_F(WhiteTiger, TheLinesAreScaledAndTheNextCircleHasNoHalo) {
    open("menu_baihu");
    push("PanelBaiHu", R"({"cmd":"freshbaihu","jie":1,"nextji":2,"needValue":3,"score":5,"you":5,"typeid":24010001,)"
                       R"("attrTotal":[{},{"attrType":[1000],"attrData":[1]}],"attrTypeAll":[1000,1010,1011],"attrDataAll":[1,0,1]})");
    EXPECT_EQ(text("attrNum5"), "10008");
    EXPECT_EQ(text("attrNum2"), "0-10008");
    EXPECT_EQ(text("labOwn"), "拥有肉肉：5");
    EXPECT_EQ(colour("needbaihu"), 0x00FF00u);
    EXPECT_FALSE(halo("circle2"));
    EXPECT_TRUE(shown("circleAttrLayer"));
}

TEST_F(WhiteTiger, TheBuyDialogShowsTheCachedMoneyAndItsRowsAsked) {
    // The amounts are set before the opening because the dialog reads them from the cached
    // character when it is built; no money event is raised at that point.
    app::NetClient->mCharacter.mVCoin = 640;
    app::NetClient->mCharacter.mVCoinBind = 30;
    app::NetClient->mCharacter.mGameMoney = 9000;
    open("menu_baihu");
    requests();
    push("PanelBaiHu", R"({"cmd":"senderBaiHuData","data":[{"name":"肉肉","vcion":10,"id":24010001,"num":1},)"
                       R"({"name":"肉肉×5","vcion":45,"id":24010001,"num":5}]})");
    ASSERT_TRUE(shown("listBuy"));
    EXPECT_EQ(text("lblVcoin"), "640") << "filled when the dialog is built";
    EXPECT_EQ(text("lblMoney"), "9000");
    EXPECT_EQ(text("lblbindcoin"), "30");
    auto list = plat::widgetCast<app::UITableView>(find("listBuy"));
    ASSERT_TRUE(list);
    // Cells are counted from 0 but the request counts from 1, so the second row sends index 2.
    // Both rows share one id, which therefore could not tell them apart.
    auto row = list->cellAtIndex(1);
    ASSERT_TRUE(row);
    auto buy = row->findByName("btnBuy");
    ASSERT_TRUE(buy);
    EXPECT_TRUE(pressButton(plat::widgetCast<plat::Widget>(buy)));
    step(2);
    auto sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_JSON(sent[0].second, R"({"actionid":"reqBuybaihu","params":{"index":2}})");

    app::NetClient->mCharacter.mVCoin = 600;
    raise(app::EVENT_GAME_MONEY_CHANGE);
    EXPECT_EQ(text("lblVcoin"), "600");
    // Held across the back button to show that the same dialog is hidden and later shown again.
    auto dialog = module<app::PanelBaiHu>("menu_baihu")->buyDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(tap("btnback"));
    step(2);
    EXPECT_FALSE(dialog->isVisible());
    push("PanelBaiHu", R"({"cmd":"senderBaiHuData","data":[]})");
    EXPECT_TRUE(dialog->isVisible()) << "an empty list shows the dialog again";
    EXPECT_FALSE(list->cellAtIndex(0));
}

TEST_F(WhiteTiger, TheFragmentButtonAsksAndClosesTheScreen) {
    open("menu_baihu");
    requests();
    ASSERT_TRUE(tap("btnSuiPian"));
    step(2);
    auto sent = requests();
    ASSERT_FALSE(sent.empty());
    EXPECT_JSON(sent[0].second, R"({"actionid":"suipian","params":{}})");
    EXPECT_EQ(closes(), std::vector<std::string>{"menu_baihu"});
}

}  // namespace
}  // namespace companions
