/*
 * Drives the sale page from the opened panel to the integers sent to the server. The tests choose
 * a bag item by its position, type a price and a count, pick a duration and list the item. The
 * choice, its count limit, the price and the duration sit in the panel's view, and the page's
 * boxes and labels are compared with the same state. Definitions are cached and items placed
 * before the panel opens, and the message that opening sends is read off before a test looks at
 * its own.
 */
#include "platform/ui/edit_box.h"
#include "platform/ui/image_view.h"
#include "src/app/const.h"
#include "src/app/panels/social/consign/consign_page_sale.h"
#include "src/app/ui/UIItem.h"
#include "tests/app/panels/social/consign/consign_fixture.h"

namespace consigntest {
namespace {

using app::Const::ITEM_FLAG_BIND;

class ConsignSale : public Consign {
protected:
    void SetUp() override {
        Consign::SetUp();
        cache({equipment(2001, 1, [](app::ItemDef& d) { d.mName = "屠龙"; }), def(3001, ITEM_TYPE_DRUG),
               def(4001, ITEM_TYPE_OTHER)});
        // The positions have gaps and position 1 holds a bound stack, so a cell's place in the
        // grid differs from its item's bag position: cells 1, 2 and 3 show positions 0, 4 and 9.
        place({item(0, 2001), item(1, 3001, 5, 0, ITEM_FLAG_BIND), item(4, 3001, 5), item(9, 4001, 3)});
    }
    // Tab 2 lands on the sale page. Opening it sends one message and no list query; reading it off
    // here lets the tests count from nothing.
    void openSale() {
        openConsign({{"tab", 2}});
        sent({msg::cReqPushLuaTable});
    }
    plat::WidgetPtr salePage() { return consign()->page("sale"); }
    // Goes through the keyboard and submit, not setText alone, because the tests are about what
    // the page makes of a finished entry.
    void enter(const char* box, const std::string& text) {
        auto b = std::dynamic_pointer_cast<plat::EditBox>(salePage()->findByName(box));
        ASSERT_TRUE(b) << box;
        b->openKeyboard();
        b->setText(text);
        b->submit();
    }
    std::string boxText(const char* box) {
        auto b = std::dynamic_pointer_cast<plat::EditBox>(salePage()->findByName(box));
        return b ? b->getText() : "<none>";
    }
    // The bag position behind the n-th cell, counted from 1. A cell that is missing and a cell
    // that holds no item both give -1.
    int cellPos(int n) {
        auto l = std::dynamic_pointer_cast<app::UITableView>(salePage()->findByName("list_bag"));
        auto copy = l ? l->getModelByIndex(n) : nullptr;
        auto cell = copy ? app::UIItem::cellOf(copy) : nullptr;
        return cell && cell->binding.itemPos ? *cell->binding.itemPos : -1;
    }
};

TEST_F(ConsignSale, OnlyUnboundItemsAreOfferedInAGridOf150Cells) {
    openSale();
    EXPECT_EQ(v().canConsignItems, (std::vector<int>{0, 4, 9}));
    auto l = std::dynamic_pointer_cast<app::UITableView>(salePage()->findByName("list_bag"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->total(), app::Const::ITEM_BAG_MAX);
    EXPECT_EQ(cellPos(1), 0);
    EXPECT_EQ(cellPos(2), 4);
    EXPECT_EQ(cellPos(3), 9);
    EXPECT_EQ(cellPos(4), -1) << "past the offered ones the cells are empty";
    // An enlarged bag holding more than 150 unbound items shows the first 150.
    app::NetClient->mBagSlotAdd = 30;
    // Positions 0 to 179 all get an unbound item, position 1 included. Going to the buy page and
    // back shows the sale page afresh, so the offered items are gathered from the full bag; the
    // 150th of them is position 149.
    for (int pos = 0; pos < 180; ++pos) place({item(pos, 4001)});
    consign()->showPanelPage("buy");
    consign()->showPanelPage("sale");
    ASSERT_EQ(v().canConsignItems.size(), 150u);
    EXPECT_EQ(v().canConsignItems.back(), 149);
}

TEST_F(ConsignSale, ChoosingShowsTheItemWithCountOnePriceZeroAndNoFee) {
    openSale();
    // The card's "寄售" and a double tap run the cell's choose callback.
    auto l = std::dynamic_pointer_cast<app::UITableView>(salePage()->findByName("list_bag"));
    auto copy = l ? l->getModelByIndex(1) : nullptr;
    ASSERT_TRUE(copy);
    auto cell = app::UIItem::cellOf(copy);
    ASSERT_TRUE(cell && cell->binding.param.customCallFunc);
    EXPECT_EQ(cell->binding.param.tipsType, app::Const::TIPS_TYPE::CONSIGN);
    // A duration is picked before the item, so the zero fee and the zero sellTime below show that
    // choosing an item resets it.
    app::consign_sale::chooseDuration(*consign(), 2);
    cell->binding.param.customCallFunc();
    EXPECT_EQ(v().sellPos, 0);
    // The item at position 0 is a single piece, so one is the most that can be sold.
    EXPECT_EQ(v().maxSellNum, 1);
    EXPECT_EQ(text(salePage(), "lbl_item_name"), "屠龙");
    EXPECT_EQ(boxText("edit_sell_num"), "1");
    EXPECT_EQ(boxText("edit_sell_price"), "0");
    EXPECT_EQ(text(salePage(), "lbl_total_price"), "0");
    EXPECT_EQ(text(salePage(), "lbl_procedure_fee"), "0");
    EXPECT_EQ(v().sellTime, 0);
    EXPECT_FALSE(shown(salePage(), "lbl_sell_price"));
    // The icon box sits right of the 80-point inset.
    auto box = salePage()->findByName("edit_sell_price");
    EXPECT_EQ(box->getPosition().x, app::consign_sale::kBoxInset);
}

TEST_F(ConsignSale, PriceAndCountEntriesFollowTheLimitsAndTheTotalFollowsBoth) {
    openSale();
    struct Case {
        const char* box;
        const char* typed;
        const char* shows;
        const char* notice;
    };
    app::consign_sale::updateSaleItem(*consign(), 4);  // a stack of 5; at most 20 a listing
    // The cases run in order on one chosen item and build on each other: "abc" leaves the 13 that
    // 12.3 was rounded up to, and the final count of 3 goes into the total below. 7 and 25 both
    // stop at 5, because the stack of 5 is smaller than the 20 a listing may hold.
    const Case cases[] = {
        {"edit_sell_price", "5000", "1000", "出售单价不可高于1000!"},
        {"edit_sell_price", "1", "2", "出售单价不可低于2!"},
        {"edit_sell_price", "12.3", "13", nullptr},
        {"edit_sell_price", "abc", "13", nullptr},  // no figure: unchanged
        {"edit_sell_num", "7", "5", "超出最大寄售数量!"},
        {"edit_sell_num", "25", "5", "超出最大寄售数量!"},
        {"edit_sell_num", "3", "3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        const size_t before = alerts().size();
        enter(c.box, c.typed);
        EXPECT_EQ(boxText(c.box), c.shows);
        auto all = alerts();
        // Counting the alerts also catches a notice where none belongs; looking at the last one
        // alone could match a notice left by an earlier case.
        EXPECT_EQ(all.size(), before + (c.notice ? 1 : 0));
        if (c.notice && all.size() > before) { EXPECT_EQ(all.back(), c.notice); }
    }
    enter("edit_sell_price", "20");
    // 20 a piece times the 3 left by the last case.
    EXPECT_EQ(text(salePage(), "lbl_total_price"), "60");
    // Nothing chosen: any count is too many.
    tap(salePage(), "btn_reset");
    enter("edit_sell_num", "2");
    EXPECT_EQ(boxText("edit_sell_num"), "0");
    EXPECT_EQ(alerts().back(), "超出最大寄售数量!");
}

TEST_F(ConsignSale, ListingChecksInOrderSendsFourIntegersAndClearsAtOnce) {
    openSale();
    const size_t before = alerts().size();
    // Three taps, each with one more thing filled in, bring the three refusals in turn: no item,
    // then no price, then no duration.
    tap(salePage(), "btn_add_consign");
    app::consign_sale::updateSaleItem(*consign(), 4);
    tap(salePage(), "btn_add_consign");
    enter("edit_sell_price", "20");
    tap(salePage(), "btn_add_consign");
    auto all = alerts();
    EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()),
              (std::vector<std::string>{"请选择寄售物品", "请输入出售单价", "请选择寄售时间"}));
    // None of the refused taps may have sent anything. The check also leaves the record empty for
    // the single message expected below.
    sent({});
    enter("edit_sell_num", "3");
    tap(salePage(), "btn_sell_3");
    EXPECT_EQ(text(salePage(), "lbl_procedure_fee"), "400");
    // A second duration replaces the first: the fee goes from 400 to 100 and is not added up.
    tap(salePage(), "btn_sell_1");
    EXPECT_EQ(text(salePage(), "lbl_procedure_fee"), "100");
    tap(salePage(), "btn_add_consign");
    auto bodies = sent({msg::cReqConsignItem});
    ASSERT_EQ(bodies.size(), 1u);
    // On the wire: bag position 4, count 3, unit price 20, then the figure that goes with the
    // first duration button.
    EXPECT_EQ(ints(bodies[0], 4), (std::vector<int>{4, 3, 20, 12}));
    // No answer from the server has been given yet, so the page clears on sending and not on
    // success.
    EXPECT_EQ(v().sellPos, app::consign::kNoPos);
    EXPECT_EQ(text(salePage(), "lbl_procedure_fee"), "0");
    EXPECT_EQ(boxText("edit_sell_num"), "0");
}

TEST_F(ConsignSale, ResultsBalancesAndAMissingLimitRefuse) {
    openSale();
    for (auto [ret, notice] : {std::pair{0, "寄售成功"}, {-1, "数量不足"}, {1, "手续费不够"}, {2, "绑定物品不可寄售"}}) {
        // The capture copies ret under its own name, because C++17 does not let a lambda capture a
        // structured binding directly.
        gameServer().send(msg::cResConsignItem, [ret = ret](plat::ByteArray& b) { b.writeInt(ret); });
        gameServer().pumpScript();
        EXPECT_EQ(alerts().back(), notice);
    }
    const size_t before = alerts().size();
    // A code without a notice of its own adds no alert.
    gameServer().send(msg::cResConsignItem, [](plat::ByteArray& b) { b.writeInt(7); });
    gameServer().pumpScript();
    EXPECT_EQ(alerts().size(), before);
    app::NetClient->mCharacter.mVCoin = 321;
    app::NetClient->mCharacter.mGameMoney = 4567;
    // The labels follow this event, so it comes after both balances are set.
    app::NetClient->dispatchEvent(app::EVENT_GAME_MONEY_CHANGE);
    EXPECT_EQ(text(salePage(), "lbl_vcoin_num"), "321");
    EXPECT_EQ(text(salePage(), "lbl_game_money"), "4567");
    // Without its limits the price entry and the duration refuse.
    app::mixData::setTable({});
    // With the table empty, a price of 20, which passed before, leaves sellPrice at 0, and the
    // duration button leaves sellTime at 0.
    app::consign_sale::updateSaleItem(*consign(), 4);
    enter("edit_sell_price", "20");
    EXPECT_EQ(v().sellPrice, 0);
    tap(salePage(), "btn_sell_2");
    EXPECT_EQ(v().sellTime, 0);
}

}  // namespace
}  // namespace consigntest
