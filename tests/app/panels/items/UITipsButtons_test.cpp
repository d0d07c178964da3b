/*
 * Checks the buttons on an item's tips card, from the tag that selects them to the request each
 * one sends. The tag is computed from the screen the card was opened in, the item's place and its
 * kind, and it decides the main button's caption and action and the contents of the "more" list.
 * Most tests fill a card directly and call the two push functions, while the last goes through the
 * tips layer and a real tap. Results are read from the captured requests, events and notices,
 * which the fixture gathers across several actions.
 */
#include "src/app/panels/items/UITipsButtons.h"

#include "platform/ui/button.h"
#include "platform/ui/list_view.h"
#include "src/app/layers/LayerTips.h"
#include "src/app/panels/items/UITipsCard.h"
#include "tests/app/panels/items/item_screens_fixture.h"

namespace itemscreens {
namespace {

using namespace app::UITipsButtons;
using namespace app::Const;
using plat::Value;

// The tag is built from digits: context * 100 + place * 10 + kind. Equipment in bag cell 4, seen
// in the bag, gives 2 * 100 + 2 * 10 + 1 = 221; a usable item there ends in 2 and any other in 3.
TEST(TipsTag, FromContextPlaceAndKind) {
    struct Case {
        TagInput in;
        int tag;
    };
    // Without an explicit place, the position decides: 0 to 149 is the bag, 1000 to 1249 the
    // warehouse, and a position just past either range gives place 0. An explicit kind is honoured
    // for a guild card, where 4 stays although the item is equipment.
    const Case cases[] = {
        {{TIPS_TYPE::GENERAL, {}, {}, ITEM_WEAPON_POSITION, true}, 111},
        {{TIPS_TYPE::BAG, {}, {}, ITEM_WEAPON_POSITION, true}, 211},  // no row: no buttons
        {{TIPS_TYPE::BAG, {}, {}, 4, true}, 221},
        {{TIPS_TYPE::BAG, {}, {}, 4, false, true}, 222},
        {{TIPS_TYPE::BAG, {}, {}, 149, false}, 223},
        {{TIPS_TYPE::BAG, {}, {}, 150, false}, 203},  // past the shown bag
        {{TIPS_TYPE::DEPOT, {}, {}, 1000, false}, 333},
        {{TIPS_TYPE::DEPOT, {}, {}, 1249, true}, 331},
        {{TIPS_TYPE::DEPOT, {}, {}, 1250, true}, 301},
        {{TIPS_TYPE::TREASURE, 4, 0, 3000, true}, 1040},
        {{TIPS_TYPE::TREASURE, {}, {}, 3299, true}, 1041},
        {{TIPS_TYPE::CONSIGN, 3, 1, 1000, true}, 520},
        {{TIPS_TYPE::TRADE, {}, 3, 5, true}, 421},  // the kind always comes from the item
        {{TIPS_TYPE::GEM, 2, 3, {}, false}, 623},
        {{TIPS_TYPE::UPGRADE, 4, 3, {}, false}, 743},
        {{TIPS_TYPE::GUILD, 5, 4, {}, true}, 954},
        {{{}, {}, {}, -999, true}, 1},  // no context, a position outside every store
    };
    for (const auto& c : cases) EXPECT_EQ(getTipsTag(c.in), c.tag) << c.tag;
    // Each further button adds 37 to the height: 37 * 3 - 3 = 108 and 37 * 4 - 3 = 145.
    EXPECT_EQ(buttonsListHeight(3), 108);
    EXPECT_EQ(buttonsListHeight(4), 145);
}

class TipsButtons : public ItemScreens {
protected:
    plat::WidgetPtr card(plat::ValueMap request) {
        auto c = app::UITipsCard::showTips(Value(std::move(request)));
        // A fatal assertion cannot be used in a function that returns a value, so a missing card
        // is only recorded here and the caller goes on with it.
        EXPECT_TRUE(c);
        return c;
    }
    static std::shared_ptr<plat::Button> use(const plat::WidgetPtr& c) {
        return std::dynamic_pointer_cast<plat::Button>(c->findByName("btn_tips_use"));
    }
    // The card stores its chosen action on the button. Passing this value back to
    // pushTipsUseButton tests the action that the card itself picked.
    static USE_TYPE useType(const plat::WidgetPtr& c) {
        return static_cast<USE_TYPE>(use(c)->getProp("useType").asInt());
    }
    // Joins name and caption in list order, so that one comparison covers the buttons, their
    // captions and their sequence.
    static std::vector<std::string> listTitles(const plat::WidgetPtr& c) {
        std::vector<std::string> out;
        auto list = std::dynamic_pointer_cast<plat::ListView>(c->findByName("list_buttons"));
        for (const auto& b : list->getItems())
            out.push_back(b->getName() + ":" + std::dynamic_pointer_cast<plat::Button>(b)->getTitleText());
        return out;
    }
    // Counts only the tips events that hide the card, since the same event can also carry other
    // values.
    size_t closes() {
        size_t n = 0;
        for (const auto& e : events(app::EVENT_HANDLE_TIPS)) n += e["visible"] == Value(false);
        return n;
    }
    void SetUp() override {
        ItemScreens::SetUp();
        // 10 is a weapon, and 20 and 21 are drugs that differ in mCanUse, where 2 marks batch use.
        // 32010001 and 22 are both plain items, but only the first is sold as a whole stack.
        cache({equipment(10, EQUIP_TYPE_WEAPON), def(20, ITEM_TYPE_DRUG, [](ItemDef& d) { d.mCanUse = 2; }),
               def(21, ITEM_TYPE_DRUG), def(32010001, ITEM_TYPE_OTHER), def(22, ITEM_TYPE_OTHER)});
    }
};

TEST_F(TipsButtons, BagEquipmentCardAndItsMoreList) {
    place({item(0, 10)});
    auto c = card({{"itemPos", 0}, {"tipsType", TIPS_TYPE::BAG}});
    EXPECT_EQ(use(c)->getTitleText(), "装备");
    EXPECT_TRUE(c->findByName("btn_tips_more")->isVisible());
    auto list = c->findByName("list_buttons");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(listTitles(c), (std::vector<std::string>{"btn_tips_upgrade:强化", "btn_tips_sell:出售",
                                                       "btn_tips_drop:丢弃", "btn_tips_consign:寄售"}));
    // Four entries give the same 145 that buttonsListHeight(4) returns.
    EXPECT_FLOAT_EQ(list->getContentSize().height, 145);
    auto more = std::dynamic_pointer_cast<plat::Widget>(c->findByName("btn_tips_more"));
    // Opening the list also turns the arrow image over, which shows as a vertical scale of -1.
    handleButtonsListVisible(more, true);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FLOAT_EQ(c->findByName("img_more_flag")->getScaleY(), -1);
    // Handing the old card in as "tips" refills it, so leftovers such as an open list or earlier
    // buttons would show up here.
    c = card({{"itemPos", 0}, {"tipsType", TIPS_TYPE::BAG}, {"tips", Value(plat::NodePtr(c))}});
    EXPECT_FALSE(list->isVisible()) << "a refill closes the list";
    EXPECT_EQ(listTitles(c).size(), 4u) << "the list is rebuilt, not appended to";
    // The explicit place 1 overrides bag cell 0, so the tag becomes 211, which has no buttons.
    c = card({{"itemPos", 0}, {"tipsType", TIPS_TYPE::BAG}, {"enmuPos", 1}});
    EXPECT_FALSE(use(c)->isVisible()) << "tag 211 has no row";
    EXPECT_FALSE(c->findByName("btn_tips_more")->isVisible());
}

TEST_F(TipsButtons, UseActionsSendTheirRequests) {
    place({item(0, 20, 20), item(1, 21, 20), item(2, 10), item(ITEM_CLOTH_POSITION, 10)});
    pushTipsUseButton(card({{"itemPos", 0}, {"tipsType", TIPS_TYPE::BAG}}), USEITEM);
    pushTipsUseButton(card({{"itemPos", 1}, {"tipsType", TIPS_TYPE::BAG}}), USEITEM);
    auto c = card({{"itemPos", 2}, {"tipsType", TIPS_TYPE::BAG}});
    pushTipsUseButton(c, useType(c));
    c = card({{"itemPos", ITEM_CLOTH_POSITION}, {"tipsType", TIPS_TYPE::GENERAL}});
    EXPECT_EQ(use(c)->getTitleText(), "卸下");
    pushTipsUseButton(c, useType(c));
    // The weapon lies in the bag and is not worn, so there is nothing to take off. This is the
    // fifth action but leaves only four requests.
    pushTipsUseButton(card({{"itemPos", 2}, {"tipsType", TIPS_TYPE::BAG}}), UNDRESSEQUIP);  // not worn: nothing
    auto bodies = sent({msg::cReqBagUseItem, msg::cReqBagUseItem, msg::cReqBagUseItem, msg::cReqUndressItem});
    ASSERT_EQ(bodies.size(), 4u);
    // The numbers are position, type and amount. Item 20 goes with its whole stack of 20, while
    // item 21 goes with 1.
    EXPECT_EQ(ints(bodies[0], 3), (std::vector<int>{0, 20, 20})) << "batch use takes the stack";
    EXPECT_EQ(ints(bodies[1], 3), (std::vector<int>{1, 21, 1}));
    EXPECT_EQ(ints(bodies[2], 3), (std::vector<int>{2, 10, 1}));
    EXPECT_EQ(ints(bodies[3], 1), (std::vector<int>{ITEM_CLOTH_POSITION}));
    EXPECT_EQ(closes(), 5u) << "every action closes the card, also one that sends nothing";
}

TEST_F(TipsButtons, ListActions) {
    // The stacks at 2 and 3 differ only in the bind flag, which decides whether a drop is sent at
    // once or asks first.
    place({item(0, 32010001, 8), item(1, 22, 8), item(2, 22, 5), item(3, 22, 5, 0, ITEM_FLAG_BIND)});
    pushTipsButtons(card({{"itemPos", 0}, {"tipsType", TIPS_TYPE::BAG}}), "btn_tips_sell");
    pushTipsButtons(card({{"itemPos", 1}, {"tipsType", TIPS_TYPE::BAG}}), "btn_tips_sell");
    pushTipsButtons(card({{"itemPos", 2}, {"tipsType", TIPS_TYPE::BAG}}), "btn_tips_drop");
    pushTipsButtons(card({{"itemPos", 2}, {"tipsType", TIPS_TYPE::BAG}}), "btn_tips_split");
    pushTipsButtons(card({{"itemPos", 3}, {"tipsType", TIPS_TYPE::BAG}}), "btn_tips_drop");
    // Only the bound item raises a question. Its drop is missing from the four requests checked
    // below until the question is confirmed.
    auto confirm = events(app::EVENT_SHOW_TIPS);
    ASSERT_EQ(confirm.size(), 1u);
    EXPECT_EQ(confirm[0]["lblConfirm"].toString(), "绑定物品丢弃即摧毁(确认丢弃)");
    EXPECT_EQ(confirm[0]["btnConfirm"].toString(), "确定");
    EXPECT_EQ(confirm[0]["btnCancel"].toString(), "取消");
    auto bodies = sent({msg::cReqNPCSell, msg::cReqNPCSell, msg::cReqDropItem, msg::cReqSplitItem});
    ASSERT_EQ(bodies.size(), 4u);
    // The fourth number is the amount: all 8 for the batch-sell item, against 1 out of the 8 of
    // item 22 on the next line.
    EXPECT_EQ(ints(bodies[0], 5), (std::vector<int>{100, 0, 32010001, 8, 200})) << "on the batch-sell list";
    EXPECT_EQ(ints(bodies[1], 5), (std::vector<int>{100, 1, 22, 1, 200}));
    EXPECT_EQ(ints(bodies[2], 3), (std::vector<int>{2, 22, 1})) << "a stack drops one";
    EXPECT_EQ(ints(bodies[3], 3), (std::vector<int>{2, 22, 1}));
    // Confirming sends a destroy request with position and type, not a drop.
    confirm[0]["confirmCallBack"].call();
    bodies = sent({msg::cReqDestoryItem});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(ints(bodies[0], 2), (std::vector<int>{3, 22}));

    pushTipsButtons(card({{"itemPos", 2}, {"tipsType", TIPS_TYPE::BAG}}), "btn_tips_upgrade");
    pushTipsButtons(card({{"itemPos", 2}, {"tipsType", TIPS_TYPE::BAG}}), "btn_tips_consign");
    auto opens = events(app::EVENT_OPEN_PANEL);
    // Other panels may have been opened before, so the two newest events are read from the end.
    ASSERT_GE(opens.size(), 2u);
    EXPECT_EQ(opens[opens.size() - 2]["str"].toString(), "main_forge");
    EXPECT_EQ(opens.back()["str"].toString(), "main_consign");
    EXPECT_EQ(opens.back()["tab"].asInt(), 2);
}

TEST_F(TipsButtons, MovesGoToTheFirstFreeCellOrTellTheTargetIsFull) {
    // Cells 0 and 1 are taken on both sides, so the first free cells are 1002 for storing and 2
    // for taking out.
    place({item(0, 22), item(1, 22), item(1000, 22), item(1001, 22)});
    auto c = card({{"itemPos", 1}, {"tipsType", TIPS_TYPE::DEPOT}});
    EXPECT_EQ(use(c)->getTitleText(), "存放");
    pushTipsUseButton(c, useType(c));
    c = card({{"itemPos", 1000}, {"tipsType", TIPS_TYPE::DEPOT}});
    EXPECT_EQ(use(c)->getTitleText(), "取出");
    pushTipsUseButton(c, useType(c));
    auto bodies = sent({msg::cReqItemPositionExchange, msg::cReqItemPositionExchange});
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(ints(bodies[0], 2), (std::vector<int>{1, 1002}));
    EXPECT_EQ(ints(bodies[1], 2), (std::vector<int>{1000, 2}));

    // Two added slots raise the capacity to 42, so positions 1000 to 1041 must all be filled
    // before the warehouse counts as full.
    app::NetClient->mDepotSlotAdd = 2;
    for (int p = 1000; p < 1042; ++p) app::NetClient->mItems[p] = item(p, 22);
    for (int p = 0; p < 150; ++p) app::NetClient->mItems[p] = item(p, 22);
    pushTipsUseButton(card({{"itemPos", 1}, {"tipsType", TIPS_TYPE::DEPOT}}), DEPOTIN);
    pushTipsUseButton(card({{"itemPos", 1000}, {"tipsType", TIPS_TYPE::DEPOT}}), DEPOTOUT);
    sent({});
    EXPECT_EQ(alerts(), (std::vector<std::string>{"仓库空间不足", "背包空间不足"}));
}

TEST_F(TipsButtons, ScreenActionsRunThroughTheirCallbacks) {
    int custom = 0, destroyed = 0;
    // The callback keeps a reference to the test's own counter, so the counter has to outlive the
    // card that holds it.
    auto counter = [](int& n) {
        return Value(plat::Callback([&n](const plat::ValueList&) {
            ++n;
            return Value();
        }));
    };
    // The card is opened by type alone, without a position. Place 2 and kind 3 in the gem context
    // give 623, whose main button is the socket action.
    auto c = card({{"typeId", 22}, {"tipsType", TIPS_TYPE::GEM}, {"enmuPos", 2}, {"enmuItemType", 3},
                   {"customCallFunc", counter(custom)}});
    EXPECT_EQ(use(c)->getTitleText(), "镶嵌");
    pushTipsUseButton(c, useType(c));
    // Place 5 and kind 4 in the guild context give 954, a row whose list holds the destroy button
    // alone.
    c = card({{"typeId", 22}, {"tipsType", TIPS_TYPE::GUILD}, {"enmuPos", 5}, {"enmuItemType", 4},
              {"destoryCallFunc", counter(destroyed)}});
    EXPECT_TRUE(c->findByName("box_buttons")->isVisible()) << "a guild depot card shows its buttons";
    EXPECT_EQ(listTitles(c), (std::vector<std::string>{"btn_tips_destory:摧毁"}));
    pushTipsButtons(c, "btn_tips_destory");
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(destroyed, 1);
    // Both actions belong to the screens that supplied the callbacks, so no request of the card's
    // own may go out.
    sent({});
}

TEST_F(TipsButtons, ATapOnTheShownCardActsAndClosesIt) {
    place({item(0, 21, 3)});
    // Goes through raiseTips and the shared tips layer, so the button's own tap handler is tested
    // along with the action.
    app::UITipsCard::TipsRequest request;
    request.itemPos = 0;
    request.tipsType = TIPS_TYPE::BAG;
    app::UITipsCard::raiseTips(request);
    ASSERT_TRUE(app::LayerTips::propsTips());
    EXPECT_TRUE(app::LayerTips::layer()->isVisible());
    ASSERT_TRUE(tap("btn_tips_use"));
    sent({msg::cReqBagUseItem});
    // The one tap must both send the use request and hide the whole layer.
    EXPECT_FALSE(app::LayerTips::layer()->isVisible());
}

}  // namespace
}  // namespace itemscreens
