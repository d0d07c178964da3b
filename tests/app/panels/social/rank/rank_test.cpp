/*
 * Tests the ranking screen by answering its chart requests by hand: a page goes into the client's
 * cache under its type, an event announces it, and the drawn rows and labels are read back. The
 * screen shows one chart type at a time, asks for it when opened or when its tab is tapped, and
 * draws from the cache. Row taps are followed through the highlight, the events they raise and the
 * reuse of row widgets during scrolling.
 */
#include "platform/ui/image_view.h"
#include "src/app/panels/social/rank/PanelChart.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/social/social_fixture.h"

namespace socialtest {
namespace {

using app::ChartItem;
using app::ChartPage;
using app::PanelChart;

// Job is the same for all entries and the guild is derived from the name, so a row's texts can be
// traced back to its entry: p2 belongs to g-p2.
ChartItem entry(const std::string& name, int lv, int param = 0) {
    ChartItem r;
    r.name = name;
    r.lv = lv;
    r.param = param;
    r.job = app::Const::JOB_ZS;
    r.guild = "g-" + name;
    return r;
}

// A chart of `n` rows named p1.., levels falling from 90; the player at row `own` (0: absent).
ChartPage chart(int n, int own = 0) {
    ChartPage page;
    // Level and param run in opposite directions: row 1 has level 90 and param 1, row 5 has 86 and
    // 5. A test can thus tell which of the two a column shows.
    for (int i = 1; i <= n; ++i) page.rows.push_back(entry(i == own ? "me" : "p" + std::to_string(i), 91 - i, i));
    // Without an own row chartRank keeps its default, which the screen shows as not ranked.
    if (own) page.chartRank = own;
    return page;
}

class Rank : public Social {
protected:
    std::shared_ptr<PanelChart> screen() {
        return std::dynamic_pointer_cast<PanelChart>(panels().module("btn_main_rank"));
    }
    void openRank(plat::ValueMap fields = {}) {
        open("btn_main_rank", std::move(fields));
        step(2);
        ASSERT_TRUE(screen() && screen()->root());
    }
    // The server's answer: the cache replaced and the event raised, as the reader does.
    void reply(int type, ChartPage page) {
        app::NetClient->mChartData[type] = std::move(page);
        // The event names a page but no chart type, so a listener cannot tell from it which chart
        // arrived and has to look into the cache for the type it shows.
        app::NetClient->dispatchEvent(app::EVENT_REQCHART_LIST, {{"page", 1}});
        step(2);  // the table fills its rows a frame after placing them
    }
    // The chart types asked for since the last check, each with page 1.
    std::vector<int> asked(size_t n) {
        std::vector<uint16_t> ids(n, msg::cReqGetChartInfo);
        std::vector<int> types;
        for (auto& body : sent(ids)) {
            auto v = ints(body, 2);
            EXPECT_EQ(v[1], 1);
            types.push_back(v[0]);
        }
        return types;
    }
    bool tapTab(const std::string& name) { return press(std::dynamic_pointer_cast<plat::Widget>(find(name))); }
    plat::WidgetPtr chartRow(int i) { return row("ListView_1", i); }
};

TEST_F(Rank, OwnPlaceIsTheListsRankOrNotRanked) {
    openRank();
    EXPECT_EQ(asked(1), std::vector<int>{100});
    EXPECT_FALSE(find("ListView_1")->isVisible());  // nothing cached: hidden until the reply
    EXPECT_EQ(text("lbl_selfRank"), "未上榜");
    reply(100, chart(40, 12));
    EXPECT_TRUE(find("ListView_1")->isVisible());
    EXPECT_EQ(text("lbl_selfRank"), "12");
    // The world level matches the level of the first row, 91 - 1.
    EXPECT_EQ(text("Text_worldLv"), "90");
    EXPECT_EQ(text("txt_woridlv"), "世界等级：");
    // A later page without an own rank has to replace the 12 that is still on the label.
    reply(100, chart(40));
    EXPECT_EQ(text("lbl_selfRank"), app::Const::str_not_in_rank);
}

TEST_F(Rank, TheFirstThreeRowsShowPicturesAndColours) {
    openRank();
    reply(100, chart(5));
    struct Case {
        int row;
        std::string number;
        uint32_t rgb;
    };
    // Ranks 1 to 3 leave the number empty and show a picture named after the rank; from row 4 the
    // number returns and the picture hides. The colour applies to the four text columns and is
    // compared as one packed 0xRRGGBB value.
    for (const Case& c : {Case{1, "", 0xE60ED4}, Case{2, "", 0x00BBFF}, Case{3, "", 0x30FF00}, Case{4, "4", 0xFFECDF}}) {
        SCOPED_TRACE(c.row);
        auto r = chartRow(c.row);
        ASSERT_TRUE(r);
        EXPECT_EQ(text(r, "Text_list1"), c.number);
        auto pic = std::dynamic_pointer_cast<plat::ImageView>(r->findByName("img_rank"));
        EXPECT_EQ(pic->isVisible(), c.row <= 3);
        if (c.row <= 3) { EXPECT_EQ(pic->getImage().name, "img_mp_" + std::to_string(c.row)); }
        for (const char* col : {"Text_list2", "Text_list3", "Text_list4", "Text_list5"}) {
            auto label = std::dynamic_pointer_cast<plat::Text>(r->findByName(col));
            const auto got = label->getTextColor();
            EXPECT_EQ((uint32_t(got.r) << 16) | (uint32_t(got.g) << 8) | got.b, c.rgb) << col;
        }
        EXPECT_FALSE(shownIn(r, "img_highlight"));
    }
    EXPECT_EQ(text(chartRow(2), "Text_list2"), "p2");
    EXPECT_EQ(text(chartRow(2), "Text_list3"), app::Const::job_name.at(app::Const::JOB_ZS));
    EXPECT_EQ(text(chartRow(2), "Text_list4"), "89");
    EXPECT_EQ(text(chartRow(2), "Text_list5"), "g-p2");
}

TEST_F(Rank, ThePowerChartMultipliesAndNamesTheTopPower) {
    openRank();
    asked(1);
    reply(100, chart(3));
    ASSERT_TRUE(tapTab("Button_109"));
    EXPECT_EQ(asked(1), std::vector<int>{109});
    // After the tap the heading still names the level, as no power chart is cached yet; it changes
    // when the reply is drawn.
    EXPECT_EQ(text("Text_4"), "等级");
    ChartPage power;
    power.rows = {entry("big", 10, 5), entry("small", 80, 1)};
    reply(109, power);
    // The figure is param times 10008, here 5 * 10008 = 50040. The entry's level of 10 plays no
    // part in it.
    EXPECT_EQ(text(chartRow(1), "Text_list4"), "50040");
    EXPECT_EQ(text("Text_4"), "战力");
    EXPECT_EQ(text("txt_woridlv"), "最高战力：");
    EXPECT_EQ(text("Text_worldLv"), "50040");
    // A figure near the int limit stays whole.
    power.rows = {entry("huge", 1, 2147483647)};
    reply(109, power);
    // The product is 21492016339176, far beyond 32 bits, so the multiplication has to be done in a
    // 64-bit type.
    EXPECT_EQ(text(chartRow(1), "Text_list4"), std::to_string(2147483647LL * 10008));
    // Back on the level chart: the cached list at once, the world level again.
    ASSERT_TRUE(tapTab("Button_100"));
    step(2);
    // The cached chart is drawn without waiting, but a fresh copy is requested all the same.
    EXPECT_EQ(asked(1), std::vector<int>{100});
    EXPECT_TRUE(find("ListView_1")->isVisible());
    EXPECT_EQ(text(chartRow(1), "Text_list4"), "90");
    EXPECT_EQ(text("txt_woridlv"), "世界等级：");
    EXPECT_EQ(text("Text_worldLv"), "90");
}

TEST_F(Rank, AReplyOfAnotherTypeRedrawsTheShownChart) {
    openRank();
    reply(100, chart(3));
    // Seven rows are stored under 109 while 100 is on show. A missing fourth row proves that the
    // redraw took its data from the shown type's page.
    reply(109, chart(7));
    EXPECT_EQ(table("ListView_1")->getModelByIndex(4), nullptr);  // still chart 100's three rows
    EXPECT_EQ(text(chartRow(1), "Text_list2"), "p1");
    EXPECT_EQ(text(chartRow(1), "Text_list4"), "90");
}

TEST_F(Rank, RowTapsToggleAndOpenTheCardOrTheOwnCharacter) {
    openRank();
    // The rows are p1, p2, me and p4, so row 3 is the player's own.
    reply(100, chart(4, 3));
    const size_t before = events(app::EVENT_SHOW_TIPS).size();
    ASSERT_TRUE(press(chartRow(1)));
    step(1);
    EXPECT_TRUE(shownIn(chartRow(1), "img_highlight"));
    auto tips = events(app::EVENT_SHOW_TIPS);
    ASSERT_EQ(tips.size(), before + 1);
    EXPECT_EQ(tips.back()["str"].toString(), "friendOperate");
    EXPECT_EQ(tips.back()["data"]["name"].toString(), "p1");
    EXPECT_EQ(tips.back()["data"]["lv"].asInt(), 90);
    // The same row again: deselected, nothing opens.
    ASSERT_TRUE(press(chartRow(1)));
    EXPECT_FALSE(shownIn(chartRow(1), "img_highlight"));
    EXPECT_EQ(events(app::EVENT_SHOW_TIPS).size(), before + 1);
    // Rows count from 1, which leaves 0 to mean that none is selected.
    EXPECT_EQ(screen()->selectedRow(), 0);
    // Another row takes the highlight from the first.
    ASSERT_TRUE(press(chartRow(2)));
    ASSERT_TRUE(press(chartRow(4)));
    EXPECT_FALSE(shownIn(chartRow(2), "img_highlight"));
    EXPECT_TRUE(shownIn(chartRow(4), "img_highlight"));
    // The own row opens the character screen, which comes back to the rankings.
    ASSERT_TRUE(press(chartRow(3)));
    auto opened = events(app::EVENT_OPEN_PANEL);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back()["str"].toString(), "main_avatar");
    EXPECT_EQ(opened.back()["from"].toString(), "btn_main_rank");
    // Three cards in all, for p1, p2 and p4; neither the deselecting tap nor the tap on the own
    // row adds one.
    EXPECT_EQ(events(app::EVENT_SHOW_TIPS).size(), before + 3);
}

// The list reuses its row widgets while it scrolls: the highlight follows the entry.
TEST_F(Rank, TheHighlightStaysWithItsEntryAcrossScrolls) {
    openRank();
    reply(100, chart(60));
    auto list = std::dynamic_pointer_cast<app::UITableView>(find("ListView_1"));
    ASSERT_TRUE(list);
    auto tv = list->getTableView();
    // Collects the lit rows among those drawn at the moment. A row scrolled out of view has no
    // widget and is passed over, so an empty result can also mean that the selected entry is off
    // screen.
    auto lit = [&] {
        std::vector<int> out;
        for (int i = 1; i <= 60; ++i)
            if (auto r = chartRow(i); r && shownIn(r, "img_highlight")) out.push_back(i);
        return out;
    };
    auto scroll = [&](float y) {
        list->setContentOffset({0, y});
        step(2);
    };
    ASSERT_TRUE(press(chartRow(1)));
    // The minimum offset is the top of the list and the maximum the far end. At the far end row
    // 1's old widget may serve another entry, which must not inherit the highlight; back at the
    // top the highlight has to be restored. The second pass repeats this with widgets already
    // reused.
    for (int pass = 0; pass < 2; ++pass) {
        scroll(tv->maxContainerOffset().y);
        EXPECT_EQ(lit(), std::vector<int>{});
        scroll(tv->minContainerOffset().y);
        EXPECT_EQ(lit(), std::vector<int>{1});
    }
    scroll(tv->maxContainerOffset().y);
    scroll(tv->minContainerOffset().y);
    // After the scrolling, row 1 may be drawn by a different widget than the one pressed, and its
    // highlight must still go out when row 2 is chosen.
    ASSERT_TRUE(press(chartRow(2)));
    EXPECT_EQ(lit(), std::vector<int>{2});
    scroll(tv->maxContainerOffset().y);
    scroll(tv->minContainerOffset().y);
    ASSERT_TRUE(press(chartRow(2)));
    EXPECT_EQ(lit(), std::vector<int>{});
}

TEST_F(Rank, ANumericTabShowsTheStarChart) {
    struct Case {
        plat::ValueMap fields;
        int type;
    };
    // What decides is the type of the tab field, not its value: the numbers 6 and 1 both lead to
    // chart 112, while the string "6" or no field at all leads to 100.
    const Case cases[] = {{{{"tab", 6}}, 112}, {{{"tab", 1}}, 112}, {{{"tab", "6"}}, 100}, {{}, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        openRank(c.fields);
        EXPECT_EQ(asked(1), std::vector<int>{c.type});
        EXPECT_EQ(screen()->chartType(), c.type);
        ChartPage stars = chart(20, 12);
        reply(c.type, stars);
        EXPECT_EQ(text("Text_4"), c.type == 112 ? "星级" : "等级");
        // Row 5 has param 5 and level 91 - 5 = 86; the star chart shows the first, the level chart
        // the second.
        EXPECT_EQ(text(chartRow(5), "Text_list4"), c.type == 112 ? "5星" : "86");
        EXPECT_EQ(text("lbl_selfRank"), "12");
        // Closing between cases matters, because the next case must start from an empty cache and
        // choose its chart anew.
        close("btn_main_rank");
        step(1);
        EXPECT_TRUE(app::NetClient->mChartData.empty());  // closing drops every cached chart
    }
}

TEST_F(Rank, TheHintShowsWhileHeld) {
    openRank();
    // Recording has to start before the touch, since the hint is raised by the touch going down.
    record(app::EVENT_PANEL_ON_ALERT);
    auto ask = std::dynamic_pointer_cast<plat::Widget>(find("Button_ask"));
    ASSERT_TRUE(ask);
    plat::Touch t;
    // The point lies one unit inside the button's corner, converted to world space because touches
    // are given there.
    t.location = t.startLocation = t.previous = ask->convertToWorldSpace({1, 1});
    ASSERT_TRUE(ask->onTouchBegan(t));
    auto shown = events(app::EVENT_PANEL_ON_ALERT);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back()["panel"].toString(), "tips");
    ASSERT_EQ(shown.back()["infoTable"].asList().size(), 3u);
    EXPECT_NE(shown.back()["infoTable"].asList()[0].toString().find("世界等级说明："), std::string::npos);
    // Ends the hold, so that no touch is left open on the button when the test finishes.
    ask->onTouchEnded(t);
}

}  // namespace
}  // namespace socialtest
