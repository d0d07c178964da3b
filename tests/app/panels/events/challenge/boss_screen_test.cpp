// The boss screen end to end through the fake game server: the tab requests, the rows it
// presses by itself, the details, the map and dungeon buttons, and the chosen row kept
// apart from its boss key.
#include "src/app/panels/events/challenge/PanelBoss.h"

#include <functional>

#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/events/event_fixture.h"
#include "tests/support/anim_double.h"

namespace eventtest {
namespace {

using app::PanelBoss;
using Style = plat::Widget::BrightStyle;

// Builds a list of bosses: {{7, ""}, {8, ""}} gives
// [{"monName":"boss7","index":7},{"monName":"boss8","index":8}]. extra is pasted after the index
// and so must start with its own comma. No entries give "[]", since the comma is put in only once
// out is longer than its opening bracket.
std::string rows(const std::vector<std::pair<int, std::string>>& entries) {
    std::string out = "[";
    for (const auto& [index, extra] : entries)
        out += std::string(out.size() > 1 ? "," : "") + R"({"monName":"boss)" + std::to_string(index) +
               R"(","index":)" + std::to_string(index) + extra + "}";
    return out + "]";
}

// monTable is raw JSON, from rows() or written by hand, and is not quoted.
std::string list(const std::string& cmd, const std::string& monTable) {
    return R"({"cmd":")" + cmd + R"(","monTable":)" + monTable + "}";
}

// Opens the boss screen under either of its two open names and reads its list by row. Rows count
// from 1 as in the list itself, and a row's position is not its boss key, the "index" sent by the
// server.
class BossScreen : public EventScreens {
protected:
    void SetUp() override {
        EventScreens::SetUp();
        // Only the background differs: 2, 3 and 5. The drops test relies on it, since the items
        // with 3 and 5 glow and the one with 2 does not.
        cache({itemscreens::def(10001, 0, [](app::ItemDef& d) { d.mItemBg = 2; }),
               itemscreens::def(10002, 0, [](app::ItemDef& d) { d.mItemBg = 3; }),
               itemscreens::def(10003, 0, [](app::ItemDef& d) { d.mItemBg = 5; })});
    }
    // Reading also forgets, so a bare sent() in a test throws away requests that are not its
    // subject.
    std::vector<std::string> sent() { return sentTo(PanelBoss::kScript); }
    // The list of the screen on show: a kept copy under the other name keeps its own.
    std::shared_ptr<app::UITableView> table() {
        // The name that is open is asked first. A search by widget name alone could meet the list
        // of the closed copy.
        for (const char* name : {PanelBoss::kOpen, PanelBoss::kLinkOpen})
            if (isOpen(name))
                return std::dynamic_pointer_cast<app::UITableView>(panels().findByName(name)->findByName("listBoss"));
        return std::dynamic_pointer_cast<app::UITableView>(find("listBoss"));
    }
    // Null when the list or the row's cell does not exist, so callers assert on it or go through
    // highlighted().
    std::shared_ptr<plat::Button> row(int i) {
        auto cell = table() ? table()->getModelByIndex(i) : nullptr;
        return cell ? std::dynamic_pointer_cast<plat::Button>(cell->findByName("btnBoss")) : nullptr;
    }
    // A row that does not exist counts as not highlighted, which lets a test ask for three rows of
    // a shorter list.
    bool highlighted(int i) {
        auto b = row(i);
        return b && b->getBrightStyle() == Style::HIGHLIGHT;
    }
    // Sends the details of one boss. The body goes in as monTable; fields that belong beside
    // monTable, such as needDesp, need a push of their own.
    void detail(const std::string& cmd, const std::string& body) {
        push("PanelBoss", R"({"cmd":")" + cmd + R"(","monTable":)" + body + "}");
    }
};

TEST_F(BossScreen, EachTabAsksForItsListAndShowsItsButtons) {
    open(PanelBoss::kOpen);
    // Opening alone selects the first tab and asks for its list.
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"btnKill","params":[1]})"});
    EXPECT_TRUE(visible("btnlayer"));
    EXPECT_FALSE(visible("btnFuBen"));
    struct Case {
        const char* tab;
        const char* sends;
        bool mapButtons, respawn;
    };
    // The rows run in order on one screen. Tab 2 comes twice because tapping the tab already shown
    // must ask again and change nothing else.
    for (const Case& c : {Case{"btn_personal_boss", R"({"actionid":"btnGeRen","params":[1]})", false, false},
                          Case{"tab_2", R"({"actionid":"btnYeWai","params":[1]})", true, true},
                          Case{"tab_2", R"({"actionid":"btnYeWai","params":[1]})", true, true},  // again: asks again
                          Case{"tab_1", R"({"actionid":"btnKill","params":[1]})", true, true}}) {
        ASSERT_TRUE(tap(c.tab)) << c.tab;
        EXPECT_EQ(sent(), std::vector<std::string>{c.sends}) << c.tab;
        EXPECT_EQ(visible("btnlayer"), c.mapButtons) << c.tab;
        // The dungeon button and the map buttons share the choice: one is shown exactly when the
        // other is not.
        EXPECT_EQ(visible("btnFuBen"), !c.mapButtons) << c.tab;
        EXPECT_EQ(visible("labTime"), c.respawn) << c.tab;
        // Checks all three tabs each time, so a highlight left on the tab before is caught.
        for (const char* t : {"tab_1", "tab_2", "btn_personal_boss"})
            EXPECT_EQ(std::dynamic_pointer_cast<plat::Button>(find(t))->getBrightStyle() == Style::HIGHLIGHT,
                      std::string(t) == c.tab)
                << c.tab << " " << t;
    }
    // btnFuBen sends only on the personal tab (shown here only to be tapped).
    find("btnFuBen")->setVisible(true);
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(find("btnFuBen"))));
    // Tab 1 is selected at this point, so the press must come to nothing although the button was
    // made visible.
    EXPECT_TRUE(sent().empty());
    // Closing selects tab 1 again, which asks once more.
    close(PanelBoss::kOpen);
    // This is why the tests that close the screen and go on read the requests once more before
    // their next check.
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"btnKill","params":[1]})"});
}

// No row is tapped here: drawing the list presses one, which asks for its details and highlights
// it. The request carries the key of the row, not its position.
TEST_F(BossScreen, TheDefaultRowIsPressedWhenItIsDrawn) {
    struct Case {
        const char* name;
        const char* tab;
        std::string reply;
        const char* sends;  // "" for nothing
        int highlighted;
    };
    // On the personal tab a row has entries left while useTimes is below allTimes. In the first
    // personal case row 1 has used 1 of 1, row 2 names no allTimes and so has none, row 3 has used
    // 0 of 2 and is pressed. When no row qualifies, even with 2 used of 1, it is row 1.
    const Case cases[] = {
        {"killable: row 1", "tab_1", list("updateKeKill", rows({{7, ""}, {8, ""}})),
         R"({"actionid":"reqYeWaiBossOne","params":{"index":7}})", 1},
        {"field: row 1", "tab_2", list("updateWorldBoss", rows({{5, ""}, {6, ""}})),
         R"({"actionid":"reqYeWaiBossOne","params":{"index":5}})", 1},
        {"personal: first with entries left", "btn_personal_boss",
         list("updatePersonalBossName",
              rows({{1, R"(,"useTimes":1,"allTimes":1)"}, {2, R"(,"useTimes":0)"}, {3, R"(,"useTimes":0,"allTimes":2)"}})),
         R"({"actionid":"reqGeRenBossOne","params":{"index":3}})", 3},
        {"personal: all used, row 1", "btn_personal_boss",
         list("updatePersonalBossName", rows({{4, R"(,"useTimes":1,"allTimes":1)"}, {9, R"(,"useTimes":2,"allTimes":1)"}})),
         R"({"actionid":"reqGeRenBossOne","params":{"index":4}})", 1},
        {"empty", "btn_personal_boss", list("updatePersonalBossName", "[]"), "", 0},
    };
    open(PanelBoss::kOpen);
    for (const Case& c : cases) {
        ASSERT_TRUE(tap(c.tab)) << c.name;
        // Drops the tab's own list request, so that only the press made by the reply is compared.
        sent();
        push("PanelBoss", c.reply);
        // Kept in a variable because a second sent() would come back empty. No step is needed: the
        // press has happened when push() returns.
        const auto got = sent();
        if (*c.sends) EXPECT_EQ(got, std::vector<std::string>{c.sends}) << c.name;
        else EXPECT_TRUE(got.empty()) << c.name;
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(highlighted(i), i == c.highlighted) << c.name << " row " << i;
    }
    // Nothing chosen: the dungeon button goes without a key.
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(find("btnFuBen"))));
    // The last case left the personal tab with an empty list, so no earlier key may slip into the
    // params.
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"reqEnterBossFuBen","params":{}})"});
}

// A tab can come as a field of the request itself or inside mParam, and mParam wins when both are
// there. needIndex names a row by position.
TEST_F(BossScreen, TheOpenRequestPicksTabAndRow) {
    struct Case {
        const char* name;
        plat::ValueMap fields;
        const char* sends;
    };
    // In the last case the tabs come as text and needIndex as a list. None of them is taken and
    // the screen opens on tab 1.
    const Case cases[] = {
        {"mParam tab", {{"mParam", npctest::json(R"({"tab":3,"needIndex":4})")}}, R"({"actionid":"btnGeRen","params":[1]})"},
        {"a link's own tab", {{"tab", 2}}, R"({"actionid":"btnYeWai","params":[1]})"},
        {"mParam wins", {{"tab", 3}, {"mParam", npctest::json(R"({"tab":2})")}}, R"({"actionid":"btnYeWai","params":[1]})"},
        {"not numbers", {{"tab", "3"}, {"mParam", npctest::json(R"({"tab":"2","needIndex":[1]})")}},
         R"({"actionid":"btnKill","params":[1]})"},
    };
    for (const Case& c : cases) {
        open(PanelBoss::kLinkOpen, c.fields);
        EXPECT_EQ(sent(), std::vector<std::string>{c.sends}) << c.name;
        close(PanelBoss::kLinkOpen);
        // Closing asks for tab 1's list again; left unread, that request would spoil the next
        // case.
        sent();
    }
    // needIndex 4: the fourth row whatever the use counts say, scrolled to.
    open(PanelBoss::kOpen, {{"mParam", npctest::json(R"({"tab":3,"needIndex":4})")}});
    sent();
    std::vector<std::pair<int, std::string>> entries;
    // Keys 21 to 32, each with an entry left, so the default rule would press row 1. Only
    // needIndex can lead to row 4, whose key is 24.
    for (int i = 1; i <= 12; ++i) entries.push_back({20 + i, R"(,"useTimes":0,"allTimes":1)"});
    push("PanelBoss", list("updatePersonalBossName", rows(entries)));
    // Time for the list to scroll to the row before the highlight is read.
    advance(0.3);
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"reqGeRenBossOne","params":{"index":24}})"});
    EXPECT_TRUE(highlighted(4));
    EXPECT_FALSE(highlighted(1));
    auto* screen = dynamic_cast<PanelBoss*>(panels().module(PanelBoss::kOpen).get());
    ASSERT_TRUE(screen);
    // The position 4 and the key 24 differ on purpose: one stored in place of the other would fail
    // here or in the request below.
    EXPECT_EQ(screen->chosenPosition(), 4);
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(find("btnFuBen"))));
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"reqEnterBossFuBen","params":{"index":24}})"});
}

// After a press the row is remembered by position and key apart: drawing again (a scroll
// out and back) highlights the pressed row, not the row whose position equals its key.
TEST_F(BossScreen, APressedRowStaysChosenWhenTheListScrollsOutAndBack) {
    open(PanelBoss::kOpen);
    // The keys cross the positions: row 1 has key 3, row 2 has key 1, row 3 has key 2. A highlight
    // that compared position with key would light row 3 after a press on row 1.
    std::vector<std::pair<int, std::string>> entries{{3, ""}, {1, ""}, {2, ""}};
    // Eleven more rows, up to position 14, so that the first ones can scroll out of view. Their
    // keys, 104 to 114, match no position.
    for (int i = 4; i <= 14; ++i) entries.push_back({100 + i, ""});
    push("PanelBoss", list("updateKeKill", rows(entries)));
    // Drops the request of row 1, which pressed itself when the list was drawn.
    sent();
    ASSERT_TRUE(pressButton(row(2)));  // key 1
    // Pressed last, so row 1 is the one that must stay chosen.
    ASSERT_TRUE(pressButton(row(1)));  // key 3
    EXPECT_EQ(sent(), (std::vector<std::string>{R"({"actionid":"reqYeWaiBossOne","params":{"index":1}})",
                                                R"({"actionid":"reqYeWaiBossOne","params":{"index":3}})"}));
    table()->autoMoveToIndex(14);
    advance(0.4);
    table()->autoMoveToIndex(1);
    advance(0.4);
    // Asks for the cells in view to be drawn again, the moment when a wrong comparison would move
    // the highlight.
    table()->updateCellInView();
    step(2);
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(highlighted(2));
    EXPECT_FALSE(highlighted(3));
    EXPECT_TRUE(sent().empty());  // no row pressed itself
}

// A list reply of another tab's kind that comes while the personal tab is shown (an
// answer to the tab left, or to the copy under the other open name) is not drawn there:
// no personal detail request for its row, and the dungeon goes with the personal key.
TEST_F(BossScreen, AListOfAnotherTabIsNotDrawnOnThePersonalTab) {
    struct Case {
        const char* name;
        // Run inside the loop, so each case opens the screen itself; the close at the end of the
        // loop clears the way for the next.
        std::function<void()> reach;  // leaves the personal tab shown, from its screen
        const char* openName;
    };
    const Case cases[] = {
        {"tab left before its list came", [this] {
             open(PanelBoss::kOpen);
             ASSERT_TRUE(tap("btn_personal_boss"));
         }, PanelBoss::kOpen},
        {"the other open name on tab 3", [this] {
             // Opening and closing under the first name leaves a copy that may still be there,
             // while the personal tab is opened under the other name.
             open(PanelBoss::kOpen);
             close(PanelBoss::kOpen);
             open(PanelBoss::kLinkOpen, {{"mParam", npctest::json(R"({"tab":3})")}});
         }, PanelBoss::kLinkOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        sent();
        // Both names can have a root, so the visible one is picked, and its dungeon button is
        // taken from inside it. A search by name alone could press the button of the hidden copy.
        plat::NodePtr shownRoot;
        for (const char* name : {PanelBoss::kOpen, PanelBoss::kLinkOpen})
            if (auto r = panels().findByName(name); r && r->isVisible()) shownRoot = r;
        ASSERT_TRUE(shownRoot);
        auto fuBen = std::dynamic_pointer_cast<plat::Widget>(shownRoot->findByName("btnFuBen"));
        // Both foreign kinds are sent with a boss keyed 101, a key no personal list here uses, so
        // a trace of it in a title or a request is plain to see.
        for (const char* kind : {"updateKeKill", "updateWorldBoss"}) push("PanelBoss", list(kind, rows({{101, ""}})));
        EXPECT_TRUE(sent().empty());
        EXPECT_FALSE(row(1) && row(1)->getTitleText() == "boss101") << "drawn into the personal tab";
        ASSERT_TRUE(pressButton(fuBen));
        // Empty params: the foreign row must not have become the chosen one.
        EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"reqEnterBossFuBen","params":{}})"});
        // The tab's own list is still accepted after the two that were turned away, and its row
        // presses itself as usual.
        push("PanelBoss", list("updatePersonalBossName", rows({{7, R"(,"useTimes":0,"allTimes":1)"}})));
        EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"reqGeRenBossOne","params":{"index":7}})"});
        ASSERT_TRUE(pressButton(fuBen));
        EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"reqEnterBossFuBen","params":{"index":7}})"});
        close(c.openName);
        sent();
    }
}

// Rows of the tab just left, still on show until the new list comes, choose nothing.
TEST_F(BossScreen, RowsOfTheTabLeftChooseNothing) {
    open(PanelBoss::kOpen);
    // Row 1 of this list presses itself, so a key from tab 1 is already chosen when the tab
    // changes. It must not survive the change.
    push("PanelBoss", list("updateKeKill", rows({{101, ""}, {102, ""}})));
    sent();
    ASSERT_TRUE(tap("btn_personal_boss"));
    sent();
    // Makes sure the old row is still there to be pressed; without it the test would prove
    // nothing.
    ASSERT_TRUE(row(2));
    ASSERT_TRUE(pressButton(row(2)));
    EXPECT_TRUE(sent().empty());
    ASSERT_TRUE(pressButton(std::dynamic_pointer_cast<plat::Widget>(find("btnFuBen"))));
    // Neither the row pressed by itself on tab 1 nor the one pressed after the change reaches the
    // dungeon request.
    EXPECT_EQ(sent(), std::vector<std::string>{R"({"actionid":"reqEnterBossFuBen","params":{}})"});
}

TEST_F(BossScreen, DetailsRespawnTimeDropsAndAnimation) {
    test::AnimDouble anims;
    // The three effects the test makes the screen play: the boss's own picture and the two glows.
    anims.effect(7001, 1).effect(65073, 1).effect(65075, 1);
    open(PanelBoss::kOpen);
    struct Case {
        const char* tab;
        const char* fresh;  // the field as sent, "" for none
        const char* shows;  // "" when hidden
    };
    // The minutes shown are freshTime in milliseconds plus two: 0 gives 2, 90000 gives 1.5 + 2 =
    // 3.5, and 300000 gives 5 + 2 = 7. A time of 0 is still a time; only an absent field hides the
    // line.
    const Case cases[] = {
        {"tab_1", R"(,"freshTime":0)", "复活时间：2分钟"},      {"tab_1", R"(,"freshTime":300000)", "复活时间：7分钟"},
        {"tab_2", R"(,"freshTime":90000)", "复活时间：3.5分钟"}, {"tab_2", "", ""},
        {"btn_personal_boss", R"(,"freshTime":60000)", "复活时间：3分钟"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(tap(c.tab));
        // The personal tab has a details command of its own; the two other tabs share one.
        detail(std::string(c.tab) == "btn_personal_boss" ? "senderPersonalBossDesp" : "senderWorldBossDesp",
               std::string(R"({"monName":"牛魔王","monLev":60,"index":2)") + c.fresh + "}");
        EXPECT_EQ(visible("labTime"), *c.shows != 0) << c.fresh;
        if (*c.shows) {
            EXPECT_EQ(text("labTime"), c.shows);
        }
    }
    EXPECT_EQ(text("labBossName"), "BOSS名称：牛魔王");
    EXPECT_EQ(text("labBossLevel"), "BOSS等级：60级");
    detail("senderWorldBossDesp", R"({"monName":7})");  // a line whose field is absent keeps its text
    EXPECT_EQ(text("labBossLevel"), "BOSS等级：60级");

    // Drops what was recorded so far, so the list compared below holds only the calls of the next
    // reply.
    anims.clearCalls();
    detail("senderWorldBossDesp",
           R"({"drop":[10001,"10002",10003,"x1",{"id":1},10001,10002],"monImg":7001})");
    struct Glow {
        int cell;
        bool glows;
    };
    // Ids may come as text, so "10002" in cell 2 glows. The unusable entries keep their places: if
    // they were skipped, the second 10002 would move up to cell 5 and glow there. Cells 1 and 6
    // hold 10001, whose background has no glow.
    for (const Glow& g : {Glow{1, false}, Glow{2, true}, Glow{3, true}, Glow{4, false}, Glow{5, false}, Glow{6, false}})
        EXPECT_EQ(find("icon" + std::to_string(g.cell))->getChildByName("spriteEffect") != nullptr, g.glows) << g.cell;
    std::vector<std::vector<int>> calls;
    for (const auto& call : anims.calls()) calls.push_back({call.group, call.id, call.direction, call.count});
    // The glows come in cell order and the boss's picture last. Only two glows are recorded, so
    // the seventh drop, another 10002, starts none.
    EXPECT_EQ(calls, (std::vector<std::vector<int>>{{4, 65073, 4, 3}, {4, 65075, 4, 3}, {0, 7001, 4, 12}}));
    // Drawn again: the glows are replaced, not doubled.
    detail("senderWorldBossDesp", R"({"drop":[10001,10002]})");
    // All children but one are something other than the glow, so there is exactly one glow after
    // drawing twice.
    EXPECT_EQ(find("icon2")->getChildren().size() - 1,
              static_cast<size_t>(std::count_if(find("icon2")->getChildren().begin(), find("icon2")->getChildren().end(),
                                                [](const plat::NodePtr& n) { return n->getName() != "spriteEffect"; })));
}

// A map entry is a list of up to three values. A first value of false makes the map unreachable,
// while 0 does not. A second value of 0 hides the button on tab 1 but not on tab 2. The third, if
// present, is the name, and the caption shows it followed by 3.
TEST_F(BossScreen, MapButtonsFollowTheirEntries) {
    struct Case {
        const char* name;
        const char* tab;
        const char* map1;
        bool shown;
        const char* caption;
    };
    // The order matters, as a caption stays until a new name comes. The second case has no name
    // and keeps the first one's; the third sets a new name although its button is hidden, and the
    // last three keep that.
    const Case cases[] = {
        {"reachable", "tab_2", R"([1,1,"封魔谷"])", true, "封魔谷3"},
        {"second 0 on tab 2", "tab_2", R"([1,0])", true, "封魔谷3"},
        {"second 0 on tab 1", "tab_1", R"([1,0,"沙城"])", false, "沙城3"},
        {"unreachable", "tab_2", R"([false,1])", false, "沙城3"},
        {"not a list", "tab_2", R"("1")", false, "沙城3"},
        {"absent", "tab_2", "null", false, "沙城3"},
    };
    open(PanelBoss::kOpen);
    for (const Case& c : cases) {
        ASSERT_TRUE(tap(c.tab));
        // map2 and map3 are the same in each case, so their buttons must stay visible whatever
        // map1 does.
        detail("senderWorldBossDesp", std::string(R"({"index":9,"map1":)") + c.map1 + R"(,"map2":[1,1],"map3":[0,1]})");
        EXPECT_EQ(visible("btnYeWai"), c.shown) << c.name;
        EXPECT_EQ(std::dynamic_pointer_cast<plat::Button>(find("btnYeWai"))->getTitleText(), c.caption) << c.name;
        EXPECT_TRUE(visible("btnZhiJia")) << c.name;
        EXPECT_TRUE(visible("btnMaYa")) << c.name;  // 0 is a value: reachable
    }
    sent();
    for (const char* b : {"btnZhiJia", "btnMaYa"}) ASSERT_TRUE(tap(b));
    // The key 9 comes from the details, as no list was sent in this test.
    EXPECT_EQ(sent(), (std::vector<std::string>{R"({"actionid":"enterZhiJia","params":{"index":9}})",
                                                R"({"actionid":"enterMaYa","params":{"index":9}})"}));
}

TEST_F(BossScreen, PersonalEntryConditions) {
    open(PanelBoss::kOpen);
    ASSERT_TRUE(tap("btn_personal_boss"));
    // The condition lines have no names to find them by, so they are told by their kind among the
    // screen's direct children.
    auto labels = [this] {
        std::vector<plat::NodePtr> out;
        for (const auto& c : find("PanelBoss")->getChildren())
            if (c->kindName() == std::string("UIRichLabel")) out.push_back(c);
        return out;
    };
    // needDesp lies beside monTable and not in it, which is why detail() can't be used here.
    push("PanelBoss", R"({"cmd":"senderPersonalBossDesp","monTable":{"monName":"a"},"needDesp":["等级达到50级","消耗1个令牌"]})");
    auto two = labels();
    auto elements = [](const plat::NodePtr& n) {
        return std::dynamic_pointer_cast<app::UIRichLabel>(n)->richlabel->getElements().size();
    };
    ASSERT_EQ(two.size(), 2u);
    // Two conditions stand one above the other, at heights 53 and 30. A single one is placed
    // between them, at 39.
    EXPECT_EQ(two[0]->getPosition(), (plat::Vec2{353, 53}));
    EXPECT_EQ(two[1]->getPosition(), (plat::Vec2{353, 30}));
    EXPECT_GT(elements(two[1]), 0u);
    // The labels found earlier are looked at again on purpose: a reply reuses them, moving the
    // first and emptying the second.
    push("PanelBoss", R"({"cmd":"senderPersonalBossDesp","monTable":{"monName":"a"},"needDesp":["等级达到50级"]})");
    EXPECT_EQ(two[0]->getPosition(), (plat::Vec2{353, 39}));
    EXPECT_EQ(elements(two[1]), 0u);
    ASSERT_TRUE(tap("tab_1"));  // emptied on tabs 1 and 2
    EXPECT_EQ(elements(two[0]), 0u);
}

}  // namespace
}  // namespace eventtest
