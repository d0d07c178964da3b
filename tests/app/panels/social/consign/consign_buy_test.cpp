/*
 * Opens the consignment panel and checks its buy page from both ends: the queries that go out
 * after a tap or a page change, and the rows, choice and badges that follow the answers fed in.
 * The keyword, the chosen listing and the red point are read from the panel's state through v().
 * Reading sent messages consumes them, so a test that counts queries first takes those of the
 * opening; left in place, they would upset the next count.
 */
#include "platform/ui/edit_box.h"
#include "src/app/const.h"
#include "src/app/panels/social/consign/consign_rules.h"
#include "src/app/ui/UITab.h"
#include "tests/app/panels/social/consign/consign_fixture.h"

namespace consigntest {
namespace {

class ConsignBuy : public Consign {
protected:
    plat::WidgetPtr buyPage() { return consign()->page("buy"); }
    // Brings a control the layout keeps off the page into view (the filters work all the same).
    void bringIntoView(const std::string& name, float y) {
        auto w = buyPage()->findByName(name);
        ASSERT_TRUE(w) << name;
        w->setPositionY(y);
    }
    void typeKeyword(const std::string& text) {
        auto box = std::dynamic_pointer_cast<plat::EditBox>(buyPage()->findByName("edit_filter_key"));
        ASSERT_TRUE(box);
        // Opening the keyboard empties the box, so the typed text replaces the earlier keyword
        // instead of joining it.
        box->openKeyboard();
        box->insertText(text);
        box->submit();
    }
    std::string keywordShown() {
        auto box = std::dynamic_pointer_cast<plat::EditBox>(buyPage()->findByName("edit_filter_key"));
        // A missing box gives a text that no test expects, so it cannot pass for an empty one.
        return box ? box->getText() : "<none>";
    }
    std::vector<int> framed() {
        std::vector<int> out;
        // Looks at rows 1 to 5 and skips missing ones; the tests here list three rows at most.
        for (int n = 1; n <= 5; ++n)
            if (auto r = row("buy", "list_buy", n); r && shown(r, "img_selected_box")) out.push_back(n);
        return out;
    }
};

TEST_F(ConsignBuy, TheOpeningPicksTabAndPageAndSendsItsOneQueryThenTheRedPoint) {
    struct Case {
        const char* name;
        plat::ValueMap extend;
        const char* page;
        int tab;
        std::vector<Query> queries;
    };
    // The shelf page belongs to the second tab, so an opening with 3 still shows tab 2. The sale
    // page asks for no listings, which leaves the red point request as its one message; the shelf
    // asks with class 5.
    const Case cases[] = {
        {"no tab", {}, "buy", 1, {{0, 0, 0, 0, ""}}},
        {"tab 2 (the tip card)", {{"tab", 2}}, "sale", 2, {}},
        {"tab 3 (the link)", {{"tab", 3}}, "shelf", 2, {{5, 0, 0, 0, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openConsign(c.extend);
        EXPECT_EQ(visiblePage(), c.page);
        auto tabs = std::dynamic_pointer_cast<app::UITab>(consign()->root()->findByName("box_tab"));
        ASSERT_TRUE(tabs);
        EXPECT_EQ(tabs->getCurIndex(), c.tab);
        // The expected ids are the queries followed by the red point request, so the order of
        // sending is checked as well.
        std::vector<uint16_t> ids(c.queries.size(), msg::cReqGetConsignableItems);
        ids.push_back(msg::cReqPushLuaTable);
        auto bodies = sent(ids);
        ASSERT_EQ(bodies.size(), ids.size());
        for (size_t i = 0; i < c.queries.size(); ++i) EXPECT_EQ(query(bodies[i]), c.queries[i]);
        auto [path, json] = script(bodies.back());
        EXPECT_EQ(path, "gui.moduleRedPoint.handlePanelData");
        EXPECT_EQ(json, R"({"actionid":"ConsignRedPoint","params":{}})");
        close(PanelConsign::kOpen);
        step(1);
    }
}

TEST_F(ConsignBuy, AShowResetsOnlyTheClassAndTheFiltersGoOutWithEveryChange) {
    openConsign();
    sent({msg::cReqGetConsignableItems, msg::cReqPushLuaTable});
    tap(buyPage(), "btn_only_career");
    EXPECT_EQ(queries(1), (std::vector<Query>{{0, 0, app::Const::JOB_ZS, 0, ""}}));
    bringIntoView("btn_pull_down", 300);
    tap(buyPage(), "btn_pull_down");
    EXPECT_TRUE(shown(buyPage(), "box_filter_level"));
    // Unfolding the level list changes no filter and sends nothing; the pick below sends a query
    // and folds the list again.
    EXPECT_EQ(queries(0), std::vector<Query>{});
    tap(buyPage(), "btn_filter_level2");
    EXPECT_FALSE(shown(buyPage(), "box_filter_level"));
    EXPECT_EQ(text(buyPage(), "lbl_filter_level_value"), "80级-2转");
    EXPECT_EQ(queries(1), (std::vector<Query>{{0, 0, app::Const::JOB_ZS, 2, ""}}));
    bringIntoView("btn_filter_equip", 300);
    tap(buyPage(), "btn_filter_equip");
    EXPECT_EQ(queries(1), (std::vector<Query>{{1, 0, app::Const::JOB_ZS, 2, ""}}));
    typeKeyword("屠龙");
    EXPECT_EQ(queries(0), std::vector<Query>{}) << "a keyword alone sends nothing";
    // Away and back: the class returns to 0, the rest stays and goes out.
    consign()->showPanelPage("sale");
    consign()->showPanelPage("buy");
    EXPECT_EQ(queries(1), (std::vector<Query>{{0, 0, app::Const::JOB_ZS, 2, "屠龙"}}));
    EXPECT_EQ(keywordShown(), "屠龙");
    // The second tap on this button sets the job back to 0 and leaves the level and the keyword as
    // they are.
    tap(buyPage(), "btn_only_career");
    EXPECT_EQ(queries(1), (std::vector<Query>{{0, 0, 0, 2, "屠龙"}}));
}

TEST_F(ConsignBuy, TheKeywordBoxKeepsAConfirmedTextAndTheClearButtonSendsNothing) {
    openConsign();
    sent({msg::cReqGetConsignableItems, msg::cReqPushLuaTable});
    auto label = buyPage()->findByName("lbl_filter_key");
    EXPECT_FALSE(label && label->isVisible());
    EXPECT_EQ(text(buyPage(), "lbl_filter_key"), "");
    typeKeyword("戒指");
    EXPECT_EQ(v().buyFilterKey, "戒指");
    EXPECT_EQ(keywordShown(), "戒指");
    // Starting an edit empties the box; an empty confirmation keeps the keyword.
    auto box = std::dynamic_pointer_cast<plat::EditBox>(buyPage()->findByName("edit_filter_key"));
    box->openKeyboard();
    EXPECT_EQ(keywordShown(), "");
    box->submit();
    EXPECT_EQ(v().buyFilterKey, "戒指");
    // Clearing changes the stored keyword alone; the listings are asked for again when the search
    // button is tapped.
    tap(buyPage(), "btn_clean_search");
    EXPECT_EQ(v().buyFilterKey, "");
    EXPECT_EQ(queries(0), std::vector<Query>{});
    tap(buyPage(), "btn_search");
    EXPECT_EQ(queries(1), (std::vector<Query>{{0, 0, 0, 0, ""}}));
}

TEST_F(ConsignBuy, RowsShowTheAnswerAsSentAndOnlyMatchingAnswersReplaceThem) {
    cache({def(1001, ITEM_TYPE_DRUG, [](app::ItemDef& d) { d.mName = "金创药"; })});
    openConsign();
    // The first remaining time is 8140 seconds, which is 2 hours, 15 minutes and 40 seconds, and
    // the seconds are dropped. The second is negative and shows as zero.
    answer(0, 0, 0, {{11, 1001, 250, 2 * 3600 + 15 * 60 + 40, 20}, {12, 777777, 5, -3}});
    auto first = row("buy", "list_buy", 1), second = row("buy", "list_buy", 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(text(first, "lbl_item_name"), "金创药");
    EXPECT_EQ(text(first, "lbl_item_num"), "20");
    EXPECT_EQ(text(first, "lbl_item_price"), "250");
    EXPECT_EQ(text(first, "lbl_time_remain"), "2小时15分钟");
    EXPECT_EQ(text(second, "lbl_item_name"), "") << "an unknown type has no name";
    EXPECT_EQ(text(second, "lbl_time_remain"), "0小时0分钟");
    // Not the current query: another class, another job, the shelf's class.
    for (auto [type, job, band] : {std::tuple{1, 0, 0}, {0, 101, 0}, {0, 0, 2}, {5, 0, 0}}) answer(type, job, band, {});
    // Each of those answers was empty, so accepting one would have cleared the two rows.
    EXPECT_EQ(v().buyConsignItems.size(), 2u);
    answer(0, 0, 0, {});
    EXPECT_TRUE(v().buyConsignItems.empty());
    EXPECT_FALSE(row("buy", "list_buy", 1));
}

TEST_F(ConsignBuy, TheChoiceFollowsItsListingThroughSearchAndPurchaseAnswers) {
    openConsign();
    sent({msg::cReqGetConsignableItems, msg::cReqPushLuaTable});
    answer(0, 0, 0, {{11}, {12}, {13}});
    tap(buyPage(), "btn_buy");
    sent({});  // nothing chosen: nothing sent
    tapNode(row("buy", "list_buy", 2));
    EXPECT_EQ(v().buyItemSeedId, 12);
    EXPECT_EQ(framed(), std::vector<int>{2});
    ASSERT_FALSE(events(app::EVENT_HANDLE_TIPS).empty());
    EXPECT_EQ(events(app::EVENT_HANDLE_TIPS).back()["typeId"].toNumber(), 1001.0);
    hideTips();
    // "搜索": the listing moved to row 1; frame and purchase follow it.
    tap(buyPage(), "btn_search");
    queries(1);
    answer(0, 0, 0, {{12}, {14}});
    // The choice is held by the listing's id, 12, and its row is found again in the new answer,
    // going from 2 to 1. The purchase sends the id as well, so a changed order cannot buy a
    // neighbouring listing.
    EXPECT_EQ(v().mSelectedItemIndex, 1);
    EXPECT_EQ(framed(), std::vector<int>{1});
    tap(buyPage(), "btn_buy");
    auto bodies = sent({msg::cReqBuyConsignableItem});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].readInt(), 12);
    // The purchase answer asks again; the listing is gone, so nothing stays chosen.
    result(msg::cResBuyConsignableItem, 0, 12);
    EXPECT_EQ(queries(1), (std::vector<Query>{{0, 0, 0, 0, ""}}));
    answer(0, 0, 0, {{14}});
    // Listing 12 is not in this answer, so the id and the row both return to their values for
    // nothing chosen, and the tap on the buy button below sends nothing.
    EXPECT_EQ(v().buyItemSeedId, app::consign::kNoSeed);
    EXPECT_EQ(v().mSelectedItemIndex, app::consign::kNoRow);
    EXPECT_EQ(framed(), std::vector<int>{});
    tap(buyPage(), "btn_buy");
    sent({});
}

TEST_F(ConsignBuy, TheHintFollowsThePageShownAndGoesOnRelease) {
    openConsign();
    auto button = consign()->root()->findByName("btn_consign_tips");
    ASSERT_TRUE(button);
    for (const char* key : {"buy", "sale", "shelf"}) {
        SCOPED_TRACE(key);
        consign()->showPanelPage(key);
        EXPECT_EQ(text(consign()->root(), "lbl_consign_tips"), app::consign::hintTitle(key));
        const auto at = plat::testing::centreOf(*button);
        // Start and end are the same point, so this is a press that is held. The hint is raised
        // while it lasts, and the release raises a second alert that hides it.
        plat::testing::dragWithoutRelease(at, at, 0);
        auto raised = events(app::EVENT_PANEL_ON_ALERT);
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back()["panel"].toString(), "tips");
        EXPECT_EQ(raised.back()["infoTable"].toJson(), app::consign::hintLines(key).toJson());
        plat::testing::release(at);
        raised = events(app::EVENT_PANEL_ON_ALERT);
        EXPECT_EQ(raised.back()["panel"].toString(), "all");
        EXPECT_FALSE(raised.back()["visible"].truthy());
    }
    const plat::Value lines = app::consign::hintLines("shelf");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[size_t(0)].toString(), "<font color=#18d129 size=18>货架说明</font>");
}

TEST_F(ConsignBuy, ARedPointBeforeTheSalePageShowsWhenThatPageFirstOpens) {
    openConsign();
    redPoint(R"({"visible":true})");
    EXPECT_EQ(v().consignredpoint, true);
    // The sale page is not built yet, so the red point is kept as state and must be put on the
    // button when the page is made.
    EXPECT_FALSE(consign()->page("sale"));
    consign()->showPanelPage("sale");
    auto shelfButton = consign()->page("sale")->findByName("btn_my_shelf");
    EXPECT_TRUE(shelfButton && shelfButton->getChildByName("redPoint"));
    consign()->showPanelPage("shelf");
    auto collect = consign()->page("shelf")->findByName("btn_get_vcoin");
    EXPECT_TRUE(collect && collect->getChildByName("img_bln"));
    // Bodies that are no answer leave the state as it was.
    for (const char* junk : {R"({"visible":"no"})", R"([false])", "not json", "{}"}) redPoint(junk);
    // The bodies just sent were a value of the wrong type, a list, text that does not parse and an
    // object without the field.
    EXPECT_EQ(v().consignredpoint, true);
    EXPECT_TRUE(collect->getChildByName("img_bln"));
    redPoint(R"({"visible":false})");
    // Both badges go, although the sale page is not the one shown.
    EXPECT_FALSE(collect->getChildByName("img_bln"));
    EXPECT_FALSE(shelfButton->getChildByName("redPoint"));
}

}  // namespace
}  // namespace consigntest
