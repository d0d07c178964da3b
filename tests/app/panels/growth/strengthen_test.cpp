// The become-stronger guide: the tab each opening starts on, the featured cells, the
// banner of the tab selected when a reply arrives, the route rows (redrawn on reuse, one
// underline each), a tap that sends the route and closes, and taps that wait while a tab's
// reply is still on its way.
#include "src/app/panels/growth/PanelStrengthen.h"

#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/growth/growth_fixture.h"

namespace growthtest {
namespace {

using app::PanelStrengthen;

// Plays the server's side of the guide: an opening or a tab switch asks for a tab's data, fresh()
// answers it with a route list, and the tests then read the drawn rows or tap them. Requests are
// compared as JSON text through the log that Growth keeps by script path. That log grows until
// clearSent, so a test clears it before the step whose requests it counts. Taps count only once
// the selected tab has had its reply.
constexpr const char* kPath = "gui.PanelStrengthen.onPanelData";

// Texts carry the route's number from 1, so routes(12) ends with 途径12 and 前往12, and a row that
// kept another route's text is noticed. The star figure is the same for all of them.
ValueList routes(int n, int star = 3) {
    ValueList out;
    for (int i = 1; i <= n; ++i)
        out.push_back(ValueMap{{"name", "途径" + std::to_string(i)}, {"operate", "前往" + std::to_string(i)}, {"star", star}});
    return out;
}

class Strengthen : public Growth {
protected:
    void openGuide(ValueMap fields = {}) {
        open(PanelStrengthen::kOpen, std::move(fields));
        ASSERT_TRUE(isOpen(PanelStrengthen::kOpen));
    }
    void fresh(ValueMap more) {
        // Set last, so it replaces any cmd the caller passed.
        more["cmd"] = "fresh";
        reply("PanelStrengthen", more);
    }
    std::shared_ptr<app::UITableView> list() { return std::dynamic_pointer_cast<app::UITableView>(find("recommandList")); }
    // The drawn row of route `index` (from 1), or null.
    plat::NodePtr row(int index) {
        // The table counts cells from 0 and the tests count routes from 1: row(12) reads cell 11.
        // A route scrolled out of view has no cell.
        auto cell = list()->cellAtIndex(index - 1);
        return cell ? cell->findByName("render") : nullptr;
    }
    bool tapOperate(int index) {
        auto r = row(index);
        auto op = r ? std::dynamic_pointer_cast<plat::Widget>(r->findByName("operate")) : nullptr;
        // The comma runs two frames after a successful press and still yields true; a failed press
        // returns false without stepping.
        return pressButton(op) && (step(2), true);
    }
    std::vector<std::string> stars(int index) {
        std::vector<std::string> out;
        // The row must be drawn, since its pointer is used unchecked; scroll to it first.
        for (int i = 1; i <= 5; ++i) out.push_back(imageOf(row(index)->findByName("star" + std::to_string(i))));
        return out;
    }
};

TEST_F(Strengthen, EachOpeningSelectsItsTabAndAsksForIt) {
    struct Case {
        ValueMap fields;
        // A tab of 9 is out of range and "2" is a string, not a number; both fall back to tab 1.
        int tab;
    } cases[] = {{{}, 1}, {{{"tab", 3}}, 3}, {{{"tab", 9}}, 1}, {{{"tab", "2"}}, 1}};
    for (const auto& c : cases) {
        clearSent();
        openGuide(c.fields);
        const auto sent = sentTo(kPath);
        ASSERT_EQ(sent.size(), 1u) << c.tab;
        EXPECT_EQ(sent[0].toJson(), Value(ValueMap{{"actionid", "fresh"}, {"tab", c.tab}}).toJson());
        // The banner is checked only after this reply, because the reply is what sets it.
        fresh({{"panelData", routes(1)}});
        EXPECT_EQ(imageOf(find("img_tab_column")), PanelStrengthen::banner(c.tab));
        close(PanelStrengthen::kOpen);
    }
}

TEST_F(Strengthen, FeaturedCellsShowTheEntriesThatAreTypes) {
    openGuide();
    struct Case {
        const char* name;
        Value item;
        bool shown;
        std::vector<int> types;
    } cases[] = {
        {"absent", Value(), false, {}},
        {"not a list", Value("10001"), false, {}},
        {"two entries", ValueList{10001, 10002}, true, {10001, 10002, 0, 0}},
        {"bad entries", ValueList{"x", 10002, ValueMap{}, 11001, 99}, true, {0, 10002, 0, 11001}},
    };
    // All cases share one opening, so cell 1 still holds 10001 when the bad entries arrive and
    // must then read 0. Bad entries keep their place instead of closing up, which puts 11001 in
    // cell 4, and the fifth entry, 99, has no cell.
    for (const auto& c : cases) {
        ValueMap body{{"panelData", routes(1)}};
        // A nil item is left out of the body, so the first case tests a missing key and not a null
        // one.
        if (!c.item.isNil()) body["item"] = c.item;
        fresh(body);
        for (int i = 1; i <= 4; ++i) {
            auto icon = find("icon" + std::to_string(i));
            EXPECT_EQ(icon->isVisible(), c.shown) << c.name << i;
            if (c.shown) { EXPECT_EQ(cellType(icon), c.types[size_t(i - 1)]) << c.name << i; }
        }
    }
}

TEST_F(Strengthen, RowsShowTheirRouteAndAreRedrawnWhenReused) {
    openGuide();
    fresh({{"panelData", ValueList{ValueMap{{"name", "打怪"}, {"operate", "去挂机"}, {"star", 0}},
                                   ValueMap{{"name", "副本"}, {"operate", "去副本"}, {"star", 5}},
                                   ValueMap{{"name", "坏"}, {"operate", 7}, {"star", 99}}}}});
    EXPECT_EQ(textOf(row(1)->findByName("tujing")), "【打怪】");
    EXPECT_EQ(textOf(row(1)->findByName("operate")), "去挂机");
    EXPECT_EQ(stars(1), std::vector<std::string>(5, "img_star_stren_gray"));
    EXPECT_EQ(stars(2), std::vector<std::string>(5, "img_star_stren_light"));
    // 99 stars light the five images there are, just like 5.
    EXPECT_EQ(stars(3), std::vector<std::string>(5, "img_star_stren_light"));
    // Rows that scroll into view take over the widgets of those that left, with their own
    // route and still one underline.
    fresh({{"panelData", routes(12, 2)}});
    // Offset zero shows the end of the list, which brings row 12 in and pushes row 1 out; the
    // frames after it let the table redraw.
    list()->setContentOffset({0, 0});
    step(2);
    ASSERT_TRUE(row(12));
    EXPECT_FALSE(row(1));
    EXPECT_EQ(textOf(row(12)->findByName("tujing")), "【途径12】");
    EXPECT_EQ(textOf(row(12)->findByName("operate")), "前往12");
    EXPECT_EQ(stars(12), (std::vector<std::string>{"img_star_stren_light", "img_star_stren_light", "img_star_stren_gray",
                                                  "img_star_stren_gray", "img_star_stren_gray"}));
    for (int i = 8; i <= 12; ++i) {
        int lines = 0;
        // A redraw that added a line without minding the one already on the reused widget would
        // count 2 here.
        for (const auto& c : row(i)->findByName("operate")->getChildren()) lines += c->getName() == "operate_line";
        EXPECT_EQ(lines, 1) << i;
    }
    fresh({{"panelData", ValueList{}}});
    EXPECT_EQ(list()->getTableView()->getCellCount(), 0);
    // More routes than the screen takes: the list stops at kMaxRoutes.
    fresh({{"panelData", routes(80)}});
    EXPECT_EQ(list()->getTableView()->getCellCount(), int(PanelStrengthen::kMaxRoutes));
}

TEST_F(Strengthen, ATapSendsTheRouteOfTheTabOnShowAndCloses) {
    openGuide({{"tab", 2}});
    fresh({{"panelData", routes(3)}});
    clearSent();
    ASSERT_TRUE(tapOperate(2));
    const auto sent = sentTo(kPath);
    ASSERT_EQ(sent.size(), 1u);
    // The index sent counts from 1, like the rows, and goes with the tab it belongs to.
    EXPECT_EQ(sent[0].toJson(), Value(ValueMap{{"actionid", "operate"}, {"tab", 2}, {"index", 2}}).toJson());
    EXPECT_EQ(closes(), std::vector<std::string>{PanelStrengthen::kOpen});
    EXPECT_FALSE(isOpen(PanelStrengthen::kOpen));
}

TEST_F(Strengthen, AfterATabSwitchRoutesWaitForItsReplyAndTheBannerIsTheNewTabs) {
    openGuide();
    fresh({{"panelData", routes(3)}});
    auto tabs = std::dynamic_pointer_cast<app::UITab>(find("tabList"));
    ASSERT_TRUE(pressButton(tabs->getItemByIndex(4)));
    step(2);
    // Drops what the opening and the tab switch sent, so the empty check below concerns the tap
    // alone.
    clearSent();
    // The rows of tab 1 are still drawn and can be pressed. A request holds just tab and index, so
    // sending now would name route 2 of tab 4, whose list has not come yet.
    ASSERT_TRUE(tapOperate(2));
    EXPECT_TRUE(sentTo(kPath).empty());
    EXPECT_TRUE(isOpen(PanelStrengthen::kOpen));
    fresh({{"panelData", routes(2)}});
    EXPECT_EQ(imageOf(find("img_tab_column")), "img_strengthen_material_new");
    ASSERT_TRUE(tapOperate(1));
    const auto sent = sentTo(kPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].toJson(), Value(ValueMap{{"actionid", "operate"}, {"tab", 4}, {"index", 1}}).toJson());
}

}  // namespace
}  // namespace growthtest
