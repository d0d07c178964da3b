// The gem inlay screen: the first slot press and a kept screen's selection, grooves drawn
// from the server's list with their upgrade buttons, moves by double tap as exact
// requests, the upgrade popup's count and diamonds, the buy alert's steps, and replies
// that belong to the character screen's gem page or to no groove list.
#include "src/app/panels/crafting/second_set/PanelGem.h"

#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "platform/ui/rich_text.h"

#include <cstdio>
#include "tests/app/panels/crafting/second_set/second_set_fixture.h"

namespace secondset {
namespace {

namespace C = app::Const;
using app::PanelGem;

// The trailing space parts the script name from the JSON after it. Expected requests are this
// prefix plus the exact JSON text, so a different key order or an extra field fails the
// comparison.
constexpr char kScript[] = "script gui.PanelGem.handlePanelData ";

class GemScreen : public SecondSetHost {
protected:
    // Returns the module behind the screen through a dynamic cast, so a screen of another class
    // gives null; callers that use the pointer assert it first. Reading wire() straight afterwards
    // shows what the opening itself sent.
    std::shared_ptr<PanelGem> openGem() {
        open("panel_gem");
        step(2);  // the lists fill on the next frame
        return module<PanelGem>("panel_gem");
    }
    // The grooves as the server sends them: the reply type, and the list as the whole body.
    void grooves(const std::string& list) { push("insertsucceed", list); }
    // Element 0 is uplevel2 and element 4 is uplevel6, because groove 1 is left out. shown() is
    // false for a hidden node and for an absent one, so false here means the player sees no
    // button.
    std::vector<bool> upgradeButtons() {
        std::vector<bool> out;
        for (int g = 2; g <= 6; ++g) out.push_back(shown("uplevel" + std::to_string(g)));
        return out;
    }
    // A gem in the network client's gem store, with its definition when asked.
    void stored(int pos, int type, bool defined = true) {
        // The same position is written in both the gem store and the general item store. With
        // `defined` false the definition cache is left untouched, which is how a test gets a gem
        // whose type the client cannot look up.
        app::NetClient->mGemItems[pos] = itemscreens::item(pos, type);
        app::NetClient->mItems[pos] = itemscreens::item(pos, type);
        if (defined) cache({itemscreens::def(type, C::ITEM_TYPE_GEM)});
    }
};

TEST_F(GemScreen, OpeningPressesTheWeaponOnceAndAKeptScreenKeepsItsSelection) {
    auto m = openGem();
    ASSERT_TRUE(m);
    // A new screen selects entry 1 by itself and asks with position -2. Reading wire() also uses
    // up what it returns: the next read, after the tap on equip_3, expects that tap's request
    // alone.
    EXPECT_EQ(wire(), std::vector<std::string>{std::string(kScript) + R"({"actionid":"itemPos","params":{"index":1,"pos":-2}})"});
    EXPECT_TRUE(shown("selectImg"));
    ASSERT_TRUE(tap("equip_3"));
    step(2);
    EXPECT_EQ(wire(), std::vector<std::string>{std::string(kScript) + R"({"actionid":"itemPos","params":{"index":3,"pos":-10}})"});
    auto select = find("selectImg");
    auto slot = find("equip_3");
    // The highlight sits 3 units above the slot's own position, so moving a slot must move the
    // highlight with it.
    EXPECT_EQ(select->getPosition(), slot->getPosition() + plat::Vec2(0, 3));
    // Closing does not end the module's life here: `m`, taken before the close, is read again
    // after the second opening and must still report entry 3.
    close("panel_gem");
    openGem();
    EXPECT_TRUE(wire().empty()) << "a kept screen sends no itemPos";
    EXPECT_EQ(m->selectedEntry(), 3);
    for (bool b : upgradeButtons()) EXPECT_FALSE(b) << "the buttons are hidden again";
}

// The cases run in order on one screen, and what one leaves behind is part of what the next
// expects. Adding or moving a case changes the expected values of those after it.
TEST_F(GemScreen, GroovesFollowTheServersListAndTheirGemsLevels) {
    openGem();
    wire();
    struct Case {
        const char* list;
        // A short list leaves the later grooves alone: after "[0,0,25040012]" grooves 4 to 6 still
        // draw 0, 25030012 and 25020001 from the case before. A string, a negative number and a
        // fraction draw as empty, a seventh entry is ignored, and an object in place of the list
        // changes nothing.
        std::vector<int> types;       // grooves 1 to 6 as drawn
        // A button needs a gem that can still rise. In the first case 25010003, 25040011 and
        // 25020001 have one, while the empty groove 4 and 25030012 in groove 5 do not. Type 99 is
        // drawn in its groove but gets no button.
        std::vector<bool> buttons;    // uplevel2 to uplevel6
    } cases[] = {
        {"[25060001,25010003,25040011,0,25030012,25020001]", {25060001, 25010003, 25040011, 0, 25030012, 25020001},
         {true, true, false, false, true}},
        {"[0,0,25040012]", {0, 0, 25040012, 0, 25030012, 25020001}, {false, false, false, false, true}},
        {R"([25060002,99,"25040001",-5,1.5,25020001,25010001])", {25060002, 99, 0, 0, 0, 25020001},
         {false, false, false, false, true}},
        {R"({"a":1})", {25060002, 99, 0, 0, 0, 25020001}, {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        grooves(c.list);
        std::vector<int> types;
        for (int g = 1; g <= 6; ++g) types.push_back(cellType("gem" + std::to_string(g)));
        EXPECT_EQ(types, c.types) << c.list;
        EXPECT_EQ(upgradeButtons(), c.buttons) << c.list;
    }
    // These three messages carry zeros that would empty the grooves if they were taken for a
    // groove list. Groove 6 still drawing 25020001 shows that the reply type decides, not a "cmd"
    // inside the body.
    push("PanelGem", R"({"actionid":"updateGemOpenState","openData":[0]})");
    push("PanelGem", R"({"cmd":"insertsucceed","gems":[0,0,0,0,0,0]})");
    push("curItemNeed", "[0,0,0,0,0,0]");
    EXPECT_EQ(cellType("gem6"), 25020001) << "the character page's reply and other types change nothing";
    EXPECT_TRUE(wire().empty());
}

// Both directions are covered on one screen: first groove 3 is emptied, then a bag gem is sent to
// that same groove. The server never answers here, so any change in a cell comes from the tap
// alone.
TEST_F(GemScreen, DoubleTapsAskForTheMoveAndTakeTheIconAwayAtOnce) {
    // The gem at 20 has a definition and the one at 21 has none. That difference alone decides
    // which of the two double taps in the bag sends a request.
    stored(20, 25040003);
    stored(21, 25070001, false);
    auto m = openGem();
    grooves("[0,0,25040002,0,0,0]");
    wire();
    doubleTap("gem3");
    // The index 1 is the entry pressed at opening, and kongIndex is the groove's number counted
    // from 1.
    EXPECT_EQ(wire(), std::vector<std::string>{std::string(kScript) +
                                               R"({"actionid":"gemRemove","params":{"index":1,"kongIndex":3}})"});
    EXPECT_EQ(cellType("gem3"), 0);
    // The tap must land, so the button is still there after the icon has gone; what has to stop
    // the popup is the empty groove behind it.
    ASSERT_TRUE(tap("uplevel3"));
    step(2);
    EXPECT_FALSE(shown("upGemPanel")) << "a groove that shows no gem opens no popup";

    // The bag: the stored gems first (newest first), 32 cells in all.
    auto bag = plat::widgetCast<app::UITableView>(find("listBag"));
    ASSERT_TRUE(bag);
    // The filled cells are gathered before any tap, because a successful double tap clears the
    // cell's itemPos and a later search would miss it.
    std::vector<std::shared_ptr<plat::Node>> filled;
    int cells = 0;
    // A std::function and not a plain lambda, since it calls itself to go down through the nested
    // nodes. It captures by reference, so `filled` and `cells` are added to across all levels.
    std::function<void(const plat::NodePtr&)> walk = [&](const plat::NodePtr& n) {
        for (const auto& c : n->getChildren()) {
            // A non-zero index marks a node as one of the table's cells. It counts as filled when
            // the item cell inside it is bound to a position.
            if (app::UITableView::itemIndexOf(*c) != 0) {
                ++cells;
                auto cell = app::UIItem::cellOf(c);
                if (cell && cell->binding.itemPos) filled.push_back(c);
            }
            walk(c);
        }
    };
    walk(bag->getContainer());
    EXPECT_EQ(filled.size(), 2u);
    // This is an upper bound, not an exact count, as it covers just the cells present in the
    // container at this moment.
    EXPECT_LE(cells, PanelGem::kBagCells);
    for (const auto& c : filled) {
        const int pos = *app::UIItem::cellOf(c)->binding.itemPos;
        // Bag cells are reached by place, not by name: the cell's middle is turned into world
        // coordinates, and both taps go to that same point one frame apart, like the fixture's
        // doubleTap.
        const plat::Vec2 at = c->convertToWorldSpace({c->getContentSize().width / 2, c->getContentSize().height / 2});
        plat::testing::tapAt(at);
        step();
        plat::testing::tapAt(at);
        step(2);
        // The branch goes by position, so the test does not depend on which gem the bag lists
        // first. Each pass reads wire() once, which keeps one gem's request out of the other's
        // check.
        if (pos == 20) {
            EXPECT_EQ(wire(), std::vector<std::string>{std::string(kScript) +
                                                       R"({"actionid":"insertGem","params":{"index":1,"kongIndex":3,"pos":20,"typeId":25040003}})"});
            EXPECT_FALSE(app::UIItem::cellOf(c)->binding.itemPos) << "the icon goes before the answer";
        } else {
            EXPECT_TRUE(wire().empty()) << "a gem without its definition cannot be set";
        }
    }
    (void)m;
}

TEST_F(GemScreen, TheUpgradePopupCountsCopiesAndPricesTheShortfall) {
    struct Case {
        int type;
        // Copies in the store, without the one set in the groove. The count shown includes that
        // one, so 0 copies reads "3/1" and 2 copies reads "3/3", where the colour turns from red
        // to green.
        int copies;
        const char* count;
        const char* colour;
        // The shortfall times 100. Level 1 with two missing is 2 x 1, so 200; level 2 with one
        // missing is 3^2 = 9, so 900; level 11 with two missing is 2 x 3^11 = 354294, so 35429400.
        // With nothing missing it is 0.
        const char* diamonds;  // with the flag on
    } cases[] = {
        {25010001, 0, "3/1", "#ff0000", "需要钻石:200"},
        {25010002, 1, "3/2", "#ff0000", "需要钻石:900"},
        {25010002, 2, "3/3", "#00ff00", "需要钻石:0"},
        {25010011, 0, "3/1", "#ff0000", "需要钻石:35429400"},
    };
    // Each case on a new screen, whose flag starts off.
    setFlags("panel_gem", [](app::PanelEntry& e) { e.noCache = true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The copies go to the same positions from 30 upwards in each case, so gems left from an
        // earlier case would be counted as well.
        app::NetClient->mGemItems.clear();
        for (int k = 0; k < c.copies; ++k) stored(30 + k, c.type);
        auto m = openGem();
        grooves("[0," + std::to_string(c.type) + ",0,0,0,0]");
        ASSERT_TRUE(tap("uplevel2"));
        step(2);
        ASSERT_TRUE(shown("upGemPanel"));
        EXPECT_TRUE(shown("imgMask"));
        EXPECT_EQ(find("imgMask")->getContentSize(), plat::Size(900, 500));
        EXPECT_EQ(cellType("item_1"), c.type);
        // The popup shows the result as the next type id, so a gem's next level must be its type
        // plus 1.
        EXPECT_EQ(cellType("item_2"), c.type + 1);
        auto rich = plat::widgetCast<app::UIRichLabel>(find("richWidget"));
        ASSERT_TRUE(rich);
        EXPECT_EQ(rich->getPosition().y, 385);
        ASSERT_TRUE(rich->richlabel);
        // The count is found by its "3/" start among the label's elements, so the words around it
        // may change freely. If no element starts that way both strings stay empty and the checks
        // below fail.
        std::string count, colour;
        for (const auto& e : rich->richlabel->getElements())
            if (e.text.rfind("3/", 0) == 0) {
                count = e.text;
                // Eight bytes are exactly "#", six hex digits and the closing zero.
                char hex[8];
                std::snprintf(hex, sizeof hex, "#%02x%02x%02x", e.color.r, e.color.g, e.color.b);
                colour = hex;
            }
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(colour, c.colour);
        // With the flag off the price reads 0 even when copies are missing; the tap on btnCheck
        // below switches the pricing on.
        EXPECT_EQ(text("labNeedVcion"), "需要钻石:0") << "the flag starts off";
        ASSERT_TRUE(tap("btnCheck"));
        step(2);
        EXPECT_EQ(text("labNeedVcion"), c.diamonds);
        EXPECT_EQ(normalImage("btnCheck"), "btn_checkbox_sel");
        ASSERT_TRUE(tap("btnGuanBi"));
        step(2);
        EXPECT_FALSE(shown("upGemPanel"));
        EXPECT_FALSE(shown("imgMask"));
        close("panel_gem");
        (void)m;
    }
    // 2 x 3^16 is 86093442, and times 100 that is more than a 32-bit integer holds. shortfall()
    // must therefore return a wider type, or the product would overflow before the comparison.
    EXPECT_EQ(PanelGem::shortfall(16, 0) * 100, 8609344200LL) << "the top level priced, past 32 bits";
}

TEST_F(GemScreen, TheBuyAlertStepsWithinTheDiamonds) {
    struct Case {
        int diamonds;
        // At 100 diamonds each, "+" stops before the total reaches what the character has: with
        // 300 it goes to 2 and no further, since 3 would cost exactly 300. With 200000 the five
        // presses give 1 + 5 = 6.
        int afterAdds;  // after "+" five times
        // Max may spend everything, so 300 gives 3 where "+" gave 2. With 200 it stays at 1, and
        // with 200000 it ends at the cap of 999, not 2000.
        int afterMax;
    } cases[] = {{150, 1, 1}, {200, 1, 1}, {250, 2, 2}, {300, 2, 3}, {200000, 6, 999}};
    auto m = openGem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        app::NetClient->mCharacter.mVCoin = c.diamonds;
        ASSERT_TRUE(tap("btnBuy"));
        step(2);
        ASSERT_TRUE(shown("PanelGem_AlertBuy"));
        EXPECT_EQ(text("lableName"), "攻击宝石");
        EXPECT_EQ(text("lablePrice"), "100钻石");
        EXPECT_EQ(text("text_buyNum"), "1");
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(tap("btnAdd"));
            step(2);
        }
        EXPECT_EQ(text("text_buyNum"), std::to_string(c.afterAdds));
        ASSERT_TRUE(tap("btnCancel"));
        step(2);
        EXPECT_FALSE(shown("PanelGem_AlertBuy"));
        // Opened again so that Max is pressed from a count of 1 and not from where "+" left it.
        ASSERT_TRUE(tap("btnBuy"));
        step(2);
        EXPECT_EQ(text("text_buyNum"), "1") << "each opening starts at 1";
        ASSERT_TRUE(tap("btnMax"));
        step(2);
        EXPECT_EQ(text("text_buyNum"), std::to_string(c.afterMax));
        EXPECT_EQ(text("text_needMoney"), std::to_string(c.afterMax * 100));
        ASSERT_TRUE(tap("btnSub"));
        step(2);
        // Minus never goes below 1: from 999 it gives 998, and from 1 it stays at 1.
        EXPECT_EQ(text("text_buyNum"), std::to_string(std::max(1, c.afterMax - 1)));
        ASSERT_TRUE(tap("btnCommit"));
        step(2);
        ASSERT_TRUE(tap("layer_close"));
        step(2);
        EXPECT_FALSE(shown("PanelGem_AlertBuy"));
    }
    // wire() is first read here, so the single request covers the opening and all the rounds
    // above, their btnCommit taps included.
    EXPECT_TRUE(wire().size() == 1) << "only the first itemPos: buying sends nothing";
    (void)m;
}

}  // namespace
}  // namespace secondset
