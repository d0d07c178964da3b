/*
 * Sends tip events to the tips layer and checks which card appears, where it stands and what a
 * hide or an outside tap does. The cards read item data through the fake items installed in SetUp,
 * so the outcome depends on the ids defined there: 10 and 11 share one weapon definition, 20 is a
 * potion.
 */
#include "src/app/layers/LayerTips.h"

#include <gtest/gtest.h>

#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UITips.h"
#include "tests/support/fake_items.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;

class LayerTipsTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        // The layer's rules are checked on the toolkit's plain card, which reads the item
        // seams; the full card of the screens has tests of its own.
        UITips::installCardBuilder(nullptr);
        auto sword = test::FakeItems::def("sword", 0, Const::ITEM_TYPE_EQUIP);
        sword.mEquipType = Const::EQUIP_TYPE_WEAPON;
        items.defs[10] = sword;
        // Two ids share a definition, so a refill with 11 can be checked against the card made for
        // 10.
        items.defs[11] = sword;
        items.defs[20] = test::FakeItems::def("potion", 0, Const::ITEM_TYPE_DRUG);
        items.items[Const::ITEM_WEAPON_POSITION] = {11, 2, 0, 1, 0};
        items.install();
    }
    void tips(plat::ValueMap fields) { NetClient->dispatchEvent(EVENT_HANDLE_TIPS, std::move(fields)); }
    bool showing() { return LayerTips::layer()->isVisible(); }
    test::FakeItems items;
};

TEST_F(LayerTipsTest, EachKindKeepsOneCardAndRefillsIt) {
    tips({{"visible", true}, {"typeId", 10}});
    auto equip = LayerTips::equipTips();
    ASSERT_TRUE(equip);
    EXPECT_TRUE(showing());
    plat::testing::tapAt({5, 5});
    EXPECT_FALSE(showing());
    tips({{"visible", true}, {"typeId", 11}});
    EXPECT_EQ(LayerTips::equipTips(), equip);
    tips({{"visible", true}, {"typeId", 20}});
    ASSERT_TRUE(LayerTips::propsTips());
    EXPECT_TRUE(equip->isVisible());  // the other kind keeps its visibility
    tips({{"visible", false}});
    EXPECT_FALSE(showing());
}

TEST_F(LayerTipsTest, TheItemAtThePositionWins) {
    // The potion's typeId loses to the item in the weapon slot, so the equip card appears and no
    // potion card is made.
    tips({{"visible", true}, {"typeId", 20}, {"itemPos", Const::ITEM_WEAPON_POSITION}});
    EXPECT_TRUE(LayerTips::equipTips());
    EXPECT_FALSE(LayerTips::propsTips());
}

TEST_F(LayerTipsTest, Placement) {
    tips({{"visible", true}, {"typeId", 20}, {"tipsAnchor", plat::ValueMap{{"x", 0}, {"y", 0}}},
          {"tipsPos", plat::ValueMap{{"x", 100}, {"y", 50}}}});
    auto card = LayerTips::propsTips();
    EXPECT_EQ(card->getAnchorPoint(), plat::Vec2(0, 0));
    EXPECT_EQ(card->getPosition(), plat::Vec2(100, 50));

    tips({{"visible", true}, {"typeId", 10}, {"compare", true}, {"tipsPos", plat::ValueMap{{"x", 900}, {"y", 70}}}});
    auto equip = LayerTips::equipTips();
    ASSERT_TRUE(equip->getChildByName("selfEquiptip"));
    // With compare, the requested x of 900 gives way to one and a half card widths, while y keeps
    // the 70 asked for.
    EXPECT_FLOAT_EQ(equip->getPositionX(), UITips::kCardWidth * 1.5f);
    EXPECT_FLOAT_EQ(equip->getPositionY(), 70);
}

TEST_F(LayerTipsTest, TheCloseActionRunsOnceOnATapOnly) {
    int hidden = 0;
    Value fn(plat::Callback([&](const plat::ValueList&) {
        ++hidden;
        return Value();
    }));
    tips({{"visible", true}, {"typeId", 20}, {"hideCallBack", fn}});
    // A hide sent as an event drops the callback without running it. Of the two taps further down,
    // the first runs it and the second finds nothing left to run, so the count ends at 1.
    tips({{"visible", false}});
    EXPECT_EQ(hidden, 0);
    tips({{"visible", true}, {"typeId", 20}, {"hideCallBack", fn}});
    plat::testing::tapAt({5, 5});
    plat::testing::tapAt({5, 5});
    EXPECT_EQ(hidden, 1);
}

TEST_F(LayerTipsTest, AnUnknownDefinitionShowsNothing) {
    tips({{"visible", true}, {"typeId", 99}});
    EXPECT_FALSE(showing());
    // 99 has no definition: it was asked for, and the layer stayed hidden when none came.
    EXPECT_EQ(items.requestedDefs.back(), 99);
    EXPECT_FALSE(UITips::showTips(Value::map()));
}

}  // namespace
}  // namespace app
