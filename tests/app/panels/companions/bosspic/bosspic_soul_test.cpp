// The soul page, the recycle dialog and the buy dialog: the soul figures by job, the bar
// and the level-up halo, the bursts, the two lists and their moves, what a recycle sends
// after the bag changed, the buy toggle and rows, and replies before their page.
#include "tests/app/panels/companions/bosspic/bosspic_fixture.h"

#include "src/app/panels/companions/bosspic/bosspic_dialog_buy.h"
#include "src/app/panels/companions/bosspic/bosspic_dialog_huishou.h"
#include "src/app/panels/companions/bosspic/bosspic_page_lianhun.h"
#include "src/app/panels/items/UITipsButtons.h"
#include "src/app/ui/UITab.h"

namespace bosspictest {
namespace {

namespace lianhun = app::bosspic_lianhun;
using app::UILoadingBar;

// The expected request body. It is compared as a whole, so a missing or extra key fails as well as
// a wrong value.
json ask(const char* action, json params) { return {{"actionid", action}, {"params", std::move(params)}}; }
json soul(json more) {
    json j = {{"cmd", "updateLianHunData"}};
    j.update(more);
    return j;
}

class Soul : public BossPic {
protected:
    // Leaves the soul page built and the request queue read to its end: the two requests of the
    // opening are dropped and the one sent by the tab is checked here. A test can then take the
    // next request() as the effect of its own tap.
    void openSoul() {
        openScreen();
        requests(2);
        tab(2);
        EXPECT_EQ(request(), ask("reqLianHunData", json::object()));
    }
    plat::WidgetPtr w(const std::string& name) { return below(lianhun(), name); }
    std::shared_ptr<UILoadingBar> bar() { return screen()->view().lianHunBar.lock(); }
};

TEST_F(Soul, ThePageStartsAtTwelveAndTwentyOfAHundredWithItsFire) {
    anim->effect(lianhun::kFireEffect, 0.1f);
    openSoul();
    auto level = screen()->view().lianHunLev.lock();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->getString(), "12");
    EXPECT_EQ(level->getCharMapFile(), lianhun::kLevelFont);
    EXPECT_EQ(level->getItemWidth(), 20);
    EXPECT_EQ(level->getItemHeight(), 25);
    EXPECT_FLOAT_EQ(level->getPositionX(), 350);
    EXPECT_FLOAT_EQ(level->getPositionY(), 503);
    EXPECT_DOUBLE_EQ(bar()->getValue(), 20);
    EXPECT_DOUBLE_EQ(bar()->getMaxValue(), 100);
    ASSERT_EQ(calls(lianhun::kFireEffect), 1);
    EXPECT_EQ(anim->calls()[0].direction, 4);
    // The fire plays on and starts once: the page is only shown again.
    advance(5);
    // The picture tab sends one request, which is taken off so that the next request() belongs to
    // the return to the soul tab.
    tab(1);
    requests(1);
    tab(2);
    EXPECT_EQ(request(), ask("reqLianHunData", json::object()));
    EXPECT_EQ(calls(lianhun::kFireEffect), 1);
    // The same label object as before: coming back asks for the data again but does not rebuild
    // the page.
    EXPECT_EQ(screen()->view().lianHunLev.lock(), level);
}

// The life label takes zhanhp for job 100, fahp for 101, and daohp for both 102 and 103. The
// expected labWg, labMf and job 100 life texts are 10008 times the table's entry, as 2 * 10008 =
// 20016 and 7 * 10008 = 70056, while the other jobs show the bare entry.
TEST_F(Soul, TheLifeFigureFollowsTheJob) {
    struct Case {
        int job;
        const char* hp;
    };
    const json table = {{"wgmax", 2}, {"mgmax", 3}, {"dgmax", 4}, {"wfmax", 5}, {"mfmax", 6},
                        {"zhanhp", 7}, {"fahp", 8}, {"daohp", 9}};
    for (const Case c : {Case{100, "70056"}, Case{101, "8"}, Case{102, "9"}, Case{103, "9"}}) {
        avatar(c.job);
        // Opened once, after the first job is set. In the later rounds the job changes under the
        // open page, and the next reply has to use the new one.
        if (!screen()) openSoul();
        reply(soul({{"dataTable", table}, {"curLevel", 1}, {"ownExp", 0}, {"needExp", 1}}));
        EXPECT_EQ(textOf(w("labHp")), c.hp) << c.job;
        EXPECT_EQ(textOf(w("labWg")), "20016") << c.job;
        EXPECT_EQ(textOf(w("labMf")), "60048") << c.job;
    }
    // Without the table the figures stay.
    reply(soul({{"curLevel", 2}}));
    EXPECT_EQ(textOf(w("labWg")), "20016");
}

// The halo compares the numbers as sent, not as drawn: with own 10 and need 0 the bar stands at 10
// of 100, yet the halo is on because 10 reaches 0.
TEST_F(Soul, TheBarLevelAndHaloReadTheServersNumbers) {
    struct Case {
        json own, need, level;
        double value, max;
        const char* shownLevel;
        bool halo;
    };
    // Own and need may come as numbers or as number texts; "x", null and a list count as 0. Own
    // may pass the bar's maximum, as 60 of 50. The level is stricter: -1, 2.5 and even the text
    // "9" show "0".
    const Case cases[] = {
        {50, 50, 4, 50, 50, "4", true},
        {49, 50, 5, 49, 50, "5", false},
        {"60", "50", 6, 60, 50, "6", true},
        {10, 0, 0, 10, 100, "0", true},  // a need of 0 fills against 100
        {"x", nullptr, -1, 0, 100, "0", true},
        {json::array(), 30, 2.5, 0, 30, "0", false},
        {7, 30, "9", 7, 30, "0", false},
    };
    openSoul();
    // The rows share one page, so each reply must also undo the one before: the halo lit by the
    // first row has to go out with the second.
    for (const Case& c : cases) {
        reply(soul({{"ownExp", c.own}, {"needExp", c.need}, {"curLevel", c.level}}));
        EXPECT_DOUBLE_EQ(bar()->getValue(), c.value) << c.own.dump();
        EXPECT_DOUBLE_EQ(bar()->getMaxValue(), c.max) << c.own.dump();
        EXPECT_EQ(screen()->view().lianHunLev.lock()->getString(), c.shownLevel) << c.level.dump();
        EXPECT_EQ(halo(w("btnShengJi")), c.halo) << c.own.dump() << " " << c.need.dump();
    }
}

// The burst follows the reply, not the tap. An upSucceed of 0 counts as a success just like true,
// and false starts nothing, hence two bursts from three replies.
TEST_F(Soul, LevelUpsBurstEachOnItsOwnSprite) {
    anim->effect(lianhun::kUpEffect, 0.2f);
    openSoul();
    press(w("btnShengJi"));
    EXPECT_EQ(request(), ask("shengJiLianHun", json::object()));
    const size_t before = lianhun()->getChildren().size();
    reply(soul({{"upSucceed", 0}}));
    reply(soul({{"upSucceed", true}}));
    reply(soul({{"upSucceed", false}}));
    EXPECT_EQ(calls(lianhun::kUpEffect), 2);
    // Two more children, not one: a burst that comes during another gets its own sprite instead of
    // restarting the one that plays.
    EXPECT_EQ(lianhun()->getChildren().size(), before + 2);
    advance(0.3);
    EXPECT_EQ(lianhun()->getChildren().size(), before);
}

// The soul tab is not chosen here, so its page and the dialogs do not exist. A reply must neither
// build them early nor fail on the missing widgets, and it must not cause a request.
TEST_F(Soul, RepliesBeforeTheirPageOrDialogAreIgnored) {
    openScreen();
    requests(2);
    reply(soul({{"curLevel", 9}, {"dataTable", {{"wgmax", 1}}}}));
    reply({{"cmd", "senderLinHunData"}, {"data", {{{"name", "a"}, {"money", 1}, {"id", 10001}, {"storeId", 1}}}}});
    reply({{"cmd", "huiShouSuccessed"}});
    EXPECT_FALSE(lianhun());
    EXPECT_FALSE(buyDialog());
    EXPECT_FALSE(huishou());
    nothingSent();
}

TEST_F(Soul, TheHelpMarkShowsTheSoulLines) {
    openSoul();
    auto mark = w("Image_240_18");
    const auto at = plat::testing::centreOf(*mark);
    // A drag from a point to itself is a held touch. The tips are raised during the hold, so they
    // are read before the release.
    plat::testing::dragWithoutRelease(at, at, 1);
    Value shownLines;
    // Alerts for other panels are passed over and the last tips alert counts. If none came, the
    // value stays empty and the comparison fails.
    for (const auto& e : events(app::EVENT_PANEL_ON_ALERT))
        if (e["panel"].toString() == "tips") shownLines = e["infoTable"];
    EXPECT_EQ(shownLines.toJson(), lianhun::soulHelp().toJson());
    EXPECT_EQ(shownLines.size(), 3u);
    plat::testing::release(at);
}

// The bag covers the dialog's filter: two piece ids, an unrelated item, and a position past the
// 150 cells. The pieces are placed out of order, so the expected 1, 3, 7 also shows that the list
// goes by position.
class Recycle : public Soul {
protected:
    void SetUp() override {
        Soul::SetUp();
        // Pieces at 1, 3 and 7, another item at 2, a piece above the bag's last cell.
        place({item(3, kPiece), item(1, kPiece + 1), item(7, kPiece), item(2, 10001), item(160, kPiece)});
    }
    // Opens the dialog from the picture page's button. A failed ASSERT leaves this helper alone;
    // the calling test goes on.
    void openDialog() {
        openScreen();
        requests(2);
        press(below(pintu(), "btnHuiShou2"));
        ASSERT_TRUE(shown(huishou()));
    }
    plat::WidgetPtr d(const std::string& name) { return below(huishou(), name); }
    std::vector<int>& bag() { return screen()->view().bagData; }
    std::vector<int>& shou() { return screen()->view().huiShouData; }
    std::shared_ptr<app::UITableView> list(const char* name) { return below<app::UITableView>(huishou(), name); }
};

TEST_F(Recycle, OpeningListsTheBagsPiecesAndOneKeyAddTakesThemAll) {
    openDialog();
    EXPECT_EQ(huishou()->getLocalZOrder(), app::bosspic_huishou::kZOrder);
    EXPECT_EQ(bag(), (std::vector<int>{1, 3, 7}));
    EXPECT_EQ(shown("list_bag"), (std::vector<int>{1, 3, 7}));
    // Both tables keep 150 cells whatever the lists hold, and the cells after the last position
    // stay empty.
    EXPECT_EQ(list("list_bag")->total(), 150);
    EXPECT_EQ(list("list_shou")->total(), 150);
    press(d("btn_add"));
    EXPECT_TRUE(bag().empty());
    EXPECT_EQ(shown("list_shou"), (std::vector<int>{1, 3, 7}));
    // A move back, then one-key add again: the earlier choice is replaced.
    act(cell("list_shou", 1)->binding.param.doubleCall);
    // Position 1 went back to the left. If one-key add appended, the right list would next read 3,
    // 7, 1; the expected 1, 3, 7 shows that it is built afresh.
    EXPECT_EQ(shou(), (std::vector<int>{3, 7}));
    press(d("btn_add"));
    EXPECT_EQ(shou(), (std::vector<int>{1, 3, 7}));
    EXPECT_TRUE(shown("list_bag").empty());
    nothingSent();
}

// The lists through the moves, left then right: 1 3 7 and none; 1 7 and 3; 7 and 3 1; 7 3 and 1; 3
// and 1 7. A moved position goes to the end of the other list, so the left one does not stay
// sorted.
TEST_F(Recycle, AMoveClosesUpItsListAndAppendsToTheOther) {
    openDialog();
    act(cell("list_bag", 2)->binding.param.doubleCall);  // position 3
    EXPECT_EQ(shown("list_bag"), (std::vector<int>{1, 7}));
    EXPECT_EQ(shown("list_shou"), (std::vector<int>{3}));
    act(cell("list_bag", 1)->binding.param.customCallFunc);  // the card's "投入"
    EXPECT_EQ(shown("list_shou"), (std::vector<int>{3, 1}));
    act(cell("list_shou", 1)->binding.param.customCallFunc);  // the card's "取出"
    EXPECT_EQ(shown("list_bag"), (std::vector<int>{7, 3}));
    EXPECT_EQ(shown("list_shou"), (std::vector<int>{1}));
    // Cells past the end are empty; a stale action of a rebuilt cell moves nothing.
    EXPECT_FALSE(cell("list_shou", 2));
    EXPECT_FALSE(cell("list_bag", 3));
    // Keeps the cell alive after the table rebuilds its row, so that its old action can still be
    // called.
    app::UIItem::ItemCellPtr left = cell("list_bag", 1);
    auto stale = left->binding.param.doubleCall;
    act(stale);
    // The first call moved 7, and 3 now stands in the same row. An action that went by its row
    // would move 3 as well.
    stale();
    EXPECT_EQ(shou(), (std::vector<int>{1, 7}));
    EXPECT_EQ(bag(), (std::vector<int>{3}));
}

// The first two steps leave 1 on the left and 3, 7 on the right, so both lists have a first cell
// to tap.
TEST_F(Recycle, ATapShowsTheCardWithTheRecycleButtons) {
    openDialog();
    press(d("btn_add"));
    act(cell("list_shou", 1)->binding.param.doubleCall);
    struct Case {
        const char* list;
        int pos, tag;
    };
    for (const Case c : {Case{"list_bag", 1, app::UITipsButtons::TIPS_TAG::HUISHOU_GET_IN}, Case{"list_shou", 3, app::UITipsButtons::TIPS_TAG::HUISHOU_GET_OUT}}) {
        auto shownCell = cell(c.list, 1);
        ASSERT_TRUE(shownCell) << c.list;
        press(shownCell->getParent()->self());
        advance(1);
        auto tips = events(app::EVENT_HANDLE_TIPS);
        ASSERT_FALSE(tips.empty()) << c.list;
        const Value& t = tips.back();
        EXPECT_EQ(t["itemPos"].asInt(), c.pos) << c.list;
        // The tag is worked out from the event's own fields, so this also checks that the event
        // carries what is needed to tell the put-in button from the take-out one.
        app::UITipsButtons::TagInput in;
        in.tipsType = t["tipsType"].asInt();
        in.enmuPos = t["enmuPos"].asInt();
        in.itemPos = c.pos;
        EXPECT_EQ(app::UITipsButtons::getTipsTag(in), c.tag) << c.list;
        // Runs the card button's action. The first round sends 1 to the right, giving 3, 7, 1; the
        // second takes 3 back, which leaves the lists checked after the loop.
        t["customCallFunc"].call({});
        app::NetClient->dispatchEvent(app::EVENT_HANDLE_TIPS, {{"visible", false}});
    }
    EXPECT_EQ(bag(), (std::vector<int>{3}));
    EXPECT_EQ(shou(), (std::vector<int>{7, 1}));
}

// The positions go out in the order of the right list, and each is checked against the bag at the
// moment of the tap, not when it was chosen.
TEST_F(Recycle, RecyclingSendsOnlyWhatStillHoldsAPiece) {
    openDialog();
    press(d("btn_add"));
    act(cell("list_shou", 1)->binding.param.doubleCall);
    act(cell("list_bag", 1)->binding.param.doubleCall);  // right list: 3, 7, 1
    press(d("btn_huishou"));
    EXPECT_EQ(request(), ask("startHuiShow", {{"posArr", {3, 7, 1}}}));
    // The bag changes under the list: 7 now holds another item, 1 is empty.
    app::NetClient->mItems[7] = item(7, 10001);
    app::NetClient->mItems.erase(1);
    press(d("btn_huishou"));
    EXPECT_EQ(request(), ask("startHuiShow", {{"posArr", {3}}}));
    app::NetClient->mItems.erase(3);
    // No chosen position holds a piece now. Nothing goes out at all, rather than a request with an
    // empty posArr.
    press(d("btn_huishou"));
    nothingSent();
    // The server's answer starts both lists again from the bag.
    place({item(5, kPiece)});
    // Position 5 was in neither list before, so it can only come from a new reading of the bag.
    reply({{"cmd", "huiShouSuccessed"}});
    EXPECT_EQ(bag(), (std::vector<int>{5}));
    EXPECT_TRUE(shou().empty());
}

// The item at 2 and the piece at 160 stay in the bag, and neither may appear in a list.
TEST_F(Recycle, WithoutPiecesBothListsAreEmptyAndNothingIsSent) {
    for (int pos : {1, 3, 7}) app::NetClient->mItems.erase(pos);
    openDialog();
    EXPECT_EQ(list("list_bag")->total(), 150);
    EXPECT_TRUE(shown("list_bag").empty());
    press(d("btn_add"));
    EXPECT_EQ(list("list_shou")->total(), 150);
    EXPECT_TRUE(shown("list_shou").empty());
    press(d("btn_huishou"));
    nothingSent();
    // A tap or double tap on an empty cell does nothing.
    for (int taps : {1, 2}) {
        for (int i = 0; i < taps; ++i) press(list("list_bag")->getModelByIndex(1));
        advance(1);
    }
    EXPECT_TRUE(events(app::EVENT_HANDLE_TIPS).empty());
    EXPECT_TRUE(shou().empty());
    nothingSent();
}

// The dialog is not tied to one page: opened from the picture page, it stays up on the soul tab,
// and the soul page's button opens it too. A choice that was made but not sent is lost at the next
// opening.
TEST_F(Recycle, TheDialogStaysOverBothPagesUntilClosedAndEachOpeningStartsAfresh) {
    openDialog();
    press(d("btn_add"));
    tab(2);
    requests(1);
    EXPECT_TRUE(shown(huishou()));
    press(d("btnback"));
    EXPECT_FALSE(shown(huishou()));
    press(w("btnHuiShou"));
    EXPECT_TRUE(shown(huishou()));
    EXPECT_EQ(bag(), (std::vector<int>{1, 3, 7}));
    EXPECT_TRUE(shou().empty());
}

class Buy : public Soul {
protected:
    void openBuy() {
        openSoul();
        // The layout keeps the button off the page; brought on for the taps.
        w("btnBuyTu")->setPosition({150, 40});
    }
    plat::WidgetPtr b(const std::string& name) { return below(buyDialog(), name); }
    void offers(json data) {
        reply({{"cmd", "senderLinHunData"}, {"data", std::move(data)}});
        step();  // the rows are drawn
    }
};

// The button only asks; the dialog appears with the reply. While it shows, the same button hides
// it without a request, and the tap after that asks again, so each opening gets fresh offers.
TEST_F(Buy, TheButtonAsksForOffersOrHidesTheDialog) {
    openBuy();
    press(w("btnBuyTu"));
    // Written out because this request has no params key, which ask() would add.
    EXPECT_EQ(request(), json({{"actionid", "reqLinHunBuyData"}}));
    offers({{{"name", "碎片"}, {"money", 20}, {"id", 10001}, {"storeId", "s-9"}}});
    ASSERT_TRUE(shown(buyDialog()));
    EXPECT_FLOAT_EQ(buyDialog()->getPositionX(), app::bosspic_buy::kX);
    press(w("btnBuyTu"));
    EXPECT_FALSE(shown(buyDialog()));
    nothingSent();
    press(w("btnBuyTu"));
    EXPECT_EQ(request(), json({{"actionid", "reqLinHunBuyData"}}));
    // The dialog goes with the soul page: the picture tab hides it, the soul tab shows it again.
    // The tabs' centres lie under the dialog: chosen through the tab box.
    offers(json::array());
    auto tabs = below<app::UITab>(root(), "box_tab");
    tabs->setSelectedTab(1);
    requests(1);
    // This looks at the parents as well, so it turns false when only the page above the dialog is
    // hidden.
    EXPECT_FALSE(buyDialog()->isAncestorsVisible());
    tabs->setSelectedTab(2);
    EXPECT_TRUE(buyDialog()->isAncestorsVisible());
}

// The dialog reaches over the side tabs: it is drawn above them, as the pages are below.
TEST_F(Buy, TheDialogIsDrawnOverTheTabs) {
    openBuy();
    press(w("btnBuyTu"));
    offers(json::array());
    auto frame = below(root(), "panel_bg");
    auto tabs = below(root(), "box_tab");
    // The child of the frame that holds `n`: its order there is its drawing order.
    auto onFrame = [&](plat::Node* n) {
        while (n && n->getParent() != frame.get()) n = n->getParent();
        return n;
    };
    // Draw orders compare only between children of one parent, so each widget is first traced up
    // to the frame's own child. A null here means that the widget is not inside the frame.
    ASSERT_TRUE(onFrame(tabs.get()) && onFrame(buyDialog().get()) && onFrame(lianhun().get()));
    const int tabsZ = onFrame(tabs.get())->getLocalZOrder();
    EXPECT_GT(onFrame(buyDialog().get())->getLocalZOrder(), tabsZ);
    EXPECT_LT(onFrame(lianhun().get())->getLocalZOrder(), tabsZ);
}

// The entry that is no object is dropped, while the second offer stays as a row although its name
// and price have odd types and it has no id. Each button sends its offer's storeId with the type
// it came in, the text "s-9" or the number 4.
TEST_F(Buy, ARowBuysItsOfferThroughTheOfficialScript) {
    app::NetClient->mCharacter.mVCoin = 300;
    app::NetClient->mCharacter.mVCoinBind = 40;
    app::NetClient->mCharacter.mGameMoney = 5000;
    openBuy();
    offers({{{"name", "碎片"}, {"money", 20}, {"id", 10001}, {"storeId", "s-9"}},
            {{"name", 7}, {"money", "x"}, {"storeId", 4}}, "not an offer"});
    auto rows = below<app::UITableView>(buyDialog(), "listBuy");
    EXPECT_EQ(rows->total(), 2);
    auto first = rows->getModelByIndex(1);
    EXPECT_EQ(textOf(below(first, "labName")), "碎片");
    EXPECT_EQ(textOf(below(first, "labPrice")), "20");
    EXPECT_TRUE(app::UIItem::cellOf(below(first, "icon")));
    press(below(first, "btnBuy"));
    // Kept in a variable because reading takes the requests off the queue, and both the path and
    // the body are needed.
    auto sentNow = requests(1);
    ASSERT_EQ(sentNow.size(), 1u);
    EXPECT_EQ(sentNow[0].first, app::bosspic_buy::kBuyPath);
    EXPECT_EQ(sentNow[0].second, ask("reqBuyHonour", {{"index", "s-9"}}));
    press(below(rows->getModelByIndex(2), "btnBuy"));
    EXPECT_EQ(requests(1)[0].second, ask("reqBuyHonour", {{"index", 4}}));
    // The money: the diamond fields when filled, the others on a change.
    EXPECT_EQ(textOf(b("lblcoin")), "300");
    EXPECT_EQ(textOf(b("lblbindcoin")), "40");
    app::NetClient->mCharacter.mGameMoney = 7000;
    app::NetClient->dispatchEvent(app::EVENT_GAME_MONEY_CHANGE, plat::ValueMap{});
    EXPECT_EQ(textOf(b("lblMoney")), "7000");
    EXPECT_EQ(textOf(b("lblVcoin")), "300");
    EXPECT_EQ(textOf(b("lblcoin")), "300");
    press(b("btnChongZhi"));
    EXPECT_EQ(events(app::EVENT_OPEN_PANEL).back()["str"].toString(), "panel_charge");
}

TEST_F(Buy, OffersAreCapped) {
    openBuy();
    json many = json::array();
    // The 500 entries have to exceed kMaxOffers; the check says something about the cap only while
    // they do.
    for (int i = 0; i < 500; ++i) many.push_back({{"name", "n"}, {"money", 1}, {"id", 10001}, {"storeId", i}});
    offers(many);
    EXPECT_EQ(below<app::UITableView>(buyDialog(), "listBuy")->total(), int(app::bosspic_buy::kMaxOffers));
    // An object in place of the list empties the table instead of leaving the earlier offers.
    offers({{"data", "no list"}});
    EXPECT_EQ(below<app::UITableView>(buyDialog(), "listBuy")->total(), 0);
}

}  // namespace
}  // namespace bosspictest
