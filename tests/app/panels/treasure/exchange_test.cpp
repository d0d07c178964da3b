// The exchange shops: "fresh" at every opening, the rows (price format per shop, the extra
// item only with a `needId`, the lock by `bind`), a purchase only for a tap that ends
// inside the list, the records (15 → the last 10, a later own entry pushing out the
// oldest), another player's name with tags shown as text, the side buttons, and replies
// of other commands left alone.
#include "src/app/panels/treasure/PanelLotteryExchange.h"

#include "platform/ui/rich_text.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/treasure/treasure_fixture.h"

namespace treasuretest {
namespace {

using app::PanelLotteryExchange;

// Requests are compared as whole strings, so the order of the JSON keys here is part of what is
// checked.
std::string fresh(const PanelLotteryExchange::Shop& shop) {
    return framed(shop.script, R"({"actionid":"fresh","tabIdx":1})");
}

// The price is 100 times the id, so row 1 costs 100, the number the price labels are compared
// with.
std::string row(int id, int needId, int bind = 0) {
    return R"({"id":)" + std::to_string(id) + R"(,"name":"物品)" + std::to_string(id) +
           R"(","typeId":6001,"itemNum":2,"bind":)" + std::to_string(bind) + R"(,"needScore":)" +
           std::to_string(100 * id) + R"(,"needId":)" + std::to_string(needId) + R"(,"needName":"碎片"})";
}

class Exchange : public Treasure {
protected:
    // Reading wire() here also uses up the opening request, so a test that follows sees just what
    // its own actions send.
    void openShop(const PanelLotteryExchange::Shop& shop) {
        open(shop.open);
        ASSERT_TRUE(isOpen(shop.open));
        EXPECT_EQ(wire(), std::vector<std::string>{fresh(shop)});
    }
    // Row 1 alone can carry a needId, and bind alternates from 1: two rows give bind 1 and 0,
    // which covers both lock states in one reply.
    void rows(const PanelLotteryExchange::Shop& shop, int count, int needIdOfFirst = 0) {
        std::string list;
        for (int i = 1; i <= count; ++i) list += (i > 1 ? "," : "") + row(i, i == 1 ? needIdOfFirst : 0, i % 2);
        push(shop.replyType, R"({"cmd":"fresh","curJiFen":4500,"exchangeData":[)" + list + "]}");
    }
    // The row copies in view of the shop open under `open` (the first shop found otherwise).
    std::vector<plat::WidgetPtr> shown(const std::string& open = "") {
        // The shops share widget names, so a test that opens several in turn has to name the one
        // it means. The named path counts rows from 1 and stops at the first index without a copy.
        if (open.empty()) return cells("listExchange");
        std::vector<plat::WidgetPtr> out;
        auto t = std::dynamic_pointer_cast<app::UITableView>(findIn(open, "listExchange"));
        for (int i = 1; t && i <= 100; ++i)
            if (auto copy = t->getModelByIndex(i)) out.push_back(copy);
            else break;
        return out;
    }
    std::string labelOf(const std::string& open, const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(findIn(open, name));
        return t ? t->getString() : "<none>";
    }
    // A node's rectangle on the screen (the screens here are neither scaled nor turned).
    static plat::Rect worldBox(const plat::Node& n) {
        const auto o = n.convertToWorldSpace({0, 0});
        return {o.x, o.y, n.getContentSize().width, n.getContentSize().height};
    }
};

TEST_F(Exchange, EveryOpeningAsksForTabOneOfItsShop) {
    for (const auto* shop : {&PanelLotteryExchange::points(), &PanelLotteryExchange::godGear(),
                             &PanelLotteryExchange::gift()}) {
        // The second round catches a shop that asks when it is first built but not when it is
        // shown again.
        for (int round = 0; round < 2; ++round) {
            openShop(*shop);
            close(shop->open);
        }
    }
    // The link's name is no shop's own open name, yet it must lead to the points shop's request.
    open(PanelLotteryExchange::kOpenLink);
    EXPECT_EQ(wire(), std::vector<std::string>{fresh(PanelLotteryExchange::points())}) << "the link's name";
}

// All three shops run through the same rows, and the suffix of the price is what differs. The
// definition with equip level 4 is cached before the rows arrive, because the name's colour comes
// from it.
TEST_F(Exchange, RowsShowTheirPriceTheExtraItemOnlyWithANeedIdAndTheLockByBind) {
    cache({itemscreens::def(6001, 1, [](app::ItemDef& d) { d.mEquipLevel = 4; })});
    struct Case {
        const PanelLotteryExchange::Shop* shop;
        const char* price;
    } cases[] = {{&PanelLotteryExchange::points(), "100积分"}, {&PanelLotteryExchange::godGear(), "100冰晶"},
                 {&PanelLotteryExchange::gift(), "100积分"}};
    for (const auto& c : cases) {
        openShop(*c.shop);
        rows(*c.shop, 2, 7001);
        auto got = shown(c.shop->open);
        ASSERT_EQ(got.size(), 2u) << c.shop->open;
        EXPECT_EQ(labelOf(c.shop->open, "curJiFen"), "4500");
        EXPECT_EQ(labelIn(*got[0], "needJiFen"), c.price);
        EXPECT_EQ(labelIn(*got[0], "labName"), "物品1");
        const plat::Color3B quality = app::getItemColor(4);
        auto name = std::dynamic_pointer_cast<plat::Text>(got[0]->findByName("labName"));
        EXPECT_EQ(name->getTextColor(), plat::Color4B(quality.r, quality.g, quality.b, 255)) << "quality colour";
        EXPECT_TRUE(got[0]->findByName("needItem")->isVisible());
        EXPECT_TRUE(got[0]->findByName("img_add")->isVisible());
        EXPECT_EQ(labelIn(*got[0], "needItem"), "碎片");
        EXPECT_FALSE(got[1]->findByName("needItem")->isVisible()) << "needId 0: the price alone";
        EXPECT_FALSE(got[1]->findByName("img_add")->isVisible());
        // The two negative values tell a missing lock setting (-1) from a cell that is no item
        // cell (-2), so a failure shows which of them happened.
        auto lockOf = [](const plat::WidgetPtr& cell) {
            auto item = std::dynamic_pointer_cast<app::UIItem::ItemCell>(cell->findByName("item_icon"));
            return item ? item->binding.param.bind.value_or(-1) : -2;
        };
        EXPECT_EQ(lockOf(got[0]), 1) << "bind 1 shows the lock";
        // Row 2 was sent with bind 0, and the cell receives 2 for it, not 0.
        EXPECT_EQ(lockOf(got[1]), 2);
        // No list keeps the rows.
        push(c.shop->replyType, R"({"cmd":"fresh","curJiFen":10,"exchangeData":"none"})");
        // exchangeData was a text this time: the balance falls to 10 while both earlier rows stay.
        EXPECT_EQ(shown(c.shop->open).size(), 2u);
        EXPECT_EQ(labelOf(c.shop->open, "curJiFen"), "10");
        close(c.shop->open);
    }
}

// A row's button can reach past the list's edge, where it is cut off. The place of release
// decides, so the same button is tried with a release outside the list and then with a tap inside
// it.
TEST_F(Exchange, OnlyATapEndingInsideTheListBuys) {
    const auto& shop = PanelLotteryExchange::points();
    openShop(shop);
    rows(shop, 6);
    auto list = std::dynamic_pointer_cast<app::UITableView>(find("listExchange"));
    ASSERT_TRUE(list);
    auto got = shown();
    ASSERT_GE(got.size(), 4u);
    ASSERT_TRUE(pressIn(*got[0], "btnExchange"));
    EXPECT_EQ(wire(), std::vector<std::string>{framed(shop.script, R"({"actionid":"buy","id":1})")});

    // Scroll so that a row's button straddles the list's bottom edge, then tap across it.
    const auto table = list->getTableView();
    // The offset is moved by hand to bring a button across the bottom edge, and the step lets the
    // cells follow before their positions are measured.
    const plat::Vec2 offset = table->getContentOffset();
    table->setContentOffset({offset.x, offset.y + 50});
    step();
    const auto listBox = worldBox(*table);
    for (const auto& cell : shown()) {
        auto button = std::dynamic_pointer_cast<plat::Widget>(cell->findByName("btnExchange"));
        const auto box = worldBox(*button);
        // The button must begin below the edge and reach more than 6 above it, so that the press
        // at 4 above surely lands on it.
        if (box.minY() < listBox.minY() && box.maxY() > listBox.minY() + 6) {
            const float x = (box.minX() + box.maxX()) / 2;
            // The press starts 4 above the edge and ends 3 below, still on the row's button but
            // outside the list.
            plat::testing::dragWithoutRelease({x, listBox.minY() + 4}, {x, listBox.minY() - 3}, 1);
            plat::testing::release({x, listBox.minY() - 3});
            step();
            EXPECT_TRUE(wire().empty()) << "the tap ended outside the list";
            // Its part in view still buys.
            plat::testing::tapAt({x, listBox.minY() + 4});
            EXPECT_EQ(wire(), std::vector<std::string>{framed(shop.script, R"({"actionid":"buy","id":5})")});
            return;
        }
    }
    // Without a straddling button the edge case cannot be set up, so the test is reported as
    // skipped and not as passed.
    GTEST_SKIP() << "no row straddles the list's edge in this layout";
}

// The balance label follows each updateLotteryRecord reply, even one whose record cannot be used.
TEST_F(Exchange, RecordsKeepTheLastTenAndShowNamesAsText) {
    const auto& shop = PanelLotteryExchange::godGear();
    openShop(shop);
    std::string entries;
    for (int i = 1; i <= 15; ++i) entries += (i > 1 ? "," : "") + std::string(R"(["玩家)") + std::to_string(i) + R"(","屠龙"])";
    push(shop.replyType, R"({"cmd":"updateLotteryRecord","curJiFen":7,"curWorldRecord":[)" + entries + "]}");
    auto got = lines("exchangeList");
    ASSERT_EQ(got.size(), 10u);
    // Of players 1 to 15 the last ten are 6 to 15, so player 6 comes first. The expected text is
    // built by recordLine, which ties this check to the order and not to the wording.
    EXPECT_EQ(got.front(), *PanelLotteryExchange::recordLine(Value::fromJson(R"(["玩家6","屠龙"])").value()));
    push(shop.replyType, R"({"cmd":"updateLotteryRecord","curJiFen":6,"myRecord":["我",24060001]})");
    got = lines("exchangeList");
    ASSERT_EQ(got.size(), 10u);
    // The own entry is the eleventh line, so player 6 drops out and player 7 moves to the front.
    EXPECT_NE(got.front().find("玩家7"), std::string::npos) << "the own entry pushed out the oldest";
    EXPECT_NE(got.back().find("##24060001##"), std::string::npos) << "an item named by its id";
    EXPECT_EQ(label("curJiFen"), "6");

    // A name carrying tags: shown as text, and the line's only link is the item, marked.
    push(shop.replyType,
         R"({"cmd":"updateLotteryRecord","curJiFen":6,"myRecord":["<a href='event:open_panel_bag'>坏人</a>","屠龙"]})");
    // The opening bracket of the name is turned into its full-width form, which the label no
    // longer reads as a tag.
    const std::string line = lines("exchangeList").back();
    EXPECT_EQ(line.find("<a"), std::string::npos);
    EXPECT_NE(line.find("＜a href"), std::string::npos);
    auto view = std::dynamic_pointer_cast<plat::ListView>(find("exchangeList"));
    auto rich = std::dynamic_pointer_cast<app::UIRichLabel>(view->getItems().back());
    ASSERT_TRUE(rich);
    int links = 0, marked = 0;
    // Elements with a node are counted as links. The name's own link would make it two, and the
    // item's link must carry the kUntrustedLink mark because the line came from another player's
    // text.
    for (const auto& e : rich->richlabel->getElements()) {
        if (!e.node) continue;
        ++links;
        marked += !e.node->getProp(app::utilapp::kUntrustedLink).isNil();
    }
    EXPECT_EQ(links, 1) << "the item link only";
    EXPECT_EQ(marked, links);

    // Malformed entries and replies without records change only the balance.
    push(shop.replyType, R"({"cmd":"updateLotteryRecord","curJiFen":5,"myRecord":["only one"]})");
    push(shop.replyType, R"({"cmd":"updateLotteryRecord","curJiFen":4})");
    push(shop.replyType, R"({"cmd":"suipian2","curJiFen":1,"curWorldRecord":[]})");
    // The last reply has another command and a balance of 1; the label staying at 4 shows that it
    // was passed over, not just that its list was empty.
    EXPECT_EQ(lines("exchangeList").back(), line);
    EXPECT_EQ(label("curJiFen"), "4");
}

// The same button name does something different in each shop: the points shop opens the hunt, the
// gear shop sends a request, and the gift shop opens the recharge screen.
TEST_F(Exchange, SideButtonsOpenTheHuntAskForCrystalsOrOpenRecharge) {
    const auto& points = PanelLotteryExchange::points();
    openShop(points);
    // Events pile up over the test, so the count taken before the press marks where the new ones
    // begin.
    size_t before = events(app::EVENT_OPEN_PANEL).size();
    ASSERT_TRUE(press("btnLottery"));
    EXPECT_EQ(namesAfter(app::EVENT_OPEN_PANEL, before), std::vector<std::string>{"extend_lottory"});
    // Clears what the press and the hunt it opened may have sent, since openShop expects its own
    // request and nothing else.
    wire();

    const auto& gear = PanelLotteryExchange::godGear();
    openShop(gear);
    ASSERT_TRUE(press("btnLottery"));
    EXPECT_EQ(wire(), std::vector<std::string>{framed(gear.script, R"({"actionid":"suipian","params":{}})")});

    const auto& gift = PanelLotteryExchange::gift();
    openShop(gift);
    before = events(app::EVENT_OPEN_PANEL).size();
    ASSERT_TRUE(press("btnLottery"));
    EXPECT_EQ(namesAfter(app::EVENT_OPEN_PANEL, before), std::vector<std::string>{"panel_charge"});
}

}  // namespace
}  // namespace treasuretest
