/*
 * Checks how an item cell is filled, how it follows events and what taps on it do. Calling getItem
 * again for the same box binds its cell anew, so the tests reuse one box and look the cell up
 * through it. FakeItems supplies the stacks and definitions; a change there shows in a bound cell
 * once the matching event is dispatched. Taps need time to pass afterwards, since a single tap has
 * to be told from a double one.
 */
#include "src/app/ui/UIItem.h"

#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/layers/LayerTips.h"
#include "src/app/net/net_client.h"
#include "tests/support/fake_items.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;
using UIItem::ItemCellParam;

class UIItemTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        // The fake data must be in place before the first getItem, which reads from it.
        items.install();
        box = plat::Widget::create();
        box->setName("cellBox");
        box->setContentSize({80, 80});
        // With the anchor in the middle, (300, 300) is the centre of the box, the point where
        // tap() lands.
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition({300, 300});
        scene()->addChild(box, 20);
    }
    // Holds nothing but the parent. A fresh one for each binding keeps a type or position from
    // slipping into the next.
    ItemCellParam param() {
        ItemCellParam p;
        p.parent = box;
        return p;
    }
    UIItem::ItemCellPtr cell() { return UIItem::cellOf(box); }
    // Needs a cell that getItem has built, with a text child of that name; neither is checked
    // here.
    std::string text(const char* n) { return plat::widgetCast<plat::Text>(cell()->getChildByName(n))->getString(); }
    bool shown(const char* n) { return cell()->getChildByName(n)->isVisible(); }
    // Gives the name of the image shown; the tests expect "null" where the cell has no picture.
    std::string frame(const char* n) {
        return plat::widgetCast<plat::ImageView>(cell()->getChildByName(n))->getImage().name;
    }
    void tap() { plat::testing::tapAt({300, 300}); }
    test::FakeItems items;
    plat::WidgetPtr box;
};

// A count of 1 is not written. Up to 9999 the number is anchored at the right, from five digits on
// it is centred, and so is text like "x3".
TEST_F(UIItemTest, CountRule) {
    struct Case {
        Value num;
        std::string shown;
        float anchorX;
    };
    auto p = param();
    p.typeId = 100;
    UIItem::getItem(p);
    // The order of the cases matters: a count of 0 leaves the label alone, so it is expected to
    // show the 10000 of the case before.
    const Case cases[] = {{Value(5), "5", 1},        {Value(1), "", 1},          {Value(9999), "9999", 1},
                          {Value(10000), "10000", 0.5f}, {Value(0), "10000", 0.5f}, {Value("x3"), "x3", 0.5f}};
    for (const auto& c : cases) {
        UIItem::updateItemNum(*cell(), c.num);
        EXPECT_EQ(text("lbl_num"), c.shown) << c.num.toString();
        EXPECT_EQ(cell()->getChildByName("lbl_num")->getAnchorPoint().x, c.anchorX) << c.num.toString();
    }
}

// The lock follows the lowest bit of bind: 3 is binary 11 and shows it, 2 is binary 10 and does
// not, and neither does a missing value.
TEST_F(UIItemTest, LevelsAndBindBits) {
    struct Case {
        std::optional<int> bind;
        bool lock;
    };
    for (const Case c : {Case{2, false}, Case{3, true}, Case{std::nullopt, false}}) {
        auto p = param();
        p.typeId = 100;
        p.mZLevel = 3;
        p.bind = c.bind;
        UIItem::getItem(p);
        EXPECT_EQ(text("lbl_zl_level"), "+3");
        EXPECT_EQ(shown("img_bind_mark"), c.lock);
    }
    // The fields are type 200, upd level 5, zl level 3, count 1 and the flags. The zl level of a
    // stack is written "3", while the one given as a parameter above gets a plus sign.
    items.items[4] = {200, 5, 3, 1, Const::ITEM_FLAG_BIND};
    auto p = param();
    p.pos = 4;
    p.typeId = 100;  // the position wins
    UIItem::getItem(p);
    EXPECT_EQ(cell()->binding.typeId, 200);
    EXPECT_EQ(text("lbl_zl_level"), "3");
    EXPECT_EQ(text("lbl_upd_level"), "+5");
    EXPECT_TRUE(shown("img_bind_mark"));
}

// An empty equipment position shows its outline only if the flag asks for it. Both glove positions
// share one picture, and positions without an outline stay at "null".
TEST_F(UIItemTest, Silhouettes) {
    struct Case {
        int pos;
        bool flag;
        std::string frame;
    };
    const Case cases[] = {{Const::ITEM_WEAPON_POSITION, true, "equip_flag_weapon"},
                          {Const::ITEM_WEAPON_POSITION, false, "null"},
                          {Const::ITEM_GLOVE1_POSITION, true, "equip_flag_glove"},
                          {Const::ITEM_GLOVE2_POSITION, true, "equip_flag_glove"},
                          {Const::ITEM_XIANSHI1_POSITION, true, "null"},
                          {5, true, "null"}};
    for (const auto& c : cases) {
        auto p = param();
        p.pos = c.pos;
        p.mShowEquipFlag = c.flag;
        UIItem::getItem(p);
        EXPECT_EQ(frame("img_equip_flag"), c.frame) << c.pos;
    }
    // Pins the size of the outline table, so that an entry added or lost by accident is noticed.
    EXPECT_EQ(UIItem::equipFlagRes().size(), 86u);
}

// Definition 1 has mEffectRes 90000 and shows its plain icon. Definition 2 has 90001 with mBagShow
// set, and there the effect takes the place of the icon.
TEST_F(UIItemTest, EffectsIconsAndBackgrounds) {
    auto d = test::FakeItems::def("abc");
    d.mEffectRes = 90000;
    items.defs[1] = d;
    d.mEffectRes = 90001;
    d.mBagShow = 1;
    items.defs[2] = d;
    items.defs[3] = test::FakeItems::def("../etc/passwd");
    auto p = param();
    p.typeId = 1;
    UIItem::getItem(p);
    EXPECT_FALSE(cell()->getChildByName(UIItem::kEffectName));
    EXPECT_EQ(frame("img_icon"), "picicon/abc.png");
    p.typeId = 2;
    UIItem::getItem(p);
    EXPECT_TRUE(cell()->getChildByName(UIItem::kEffectName));
    EXPECT_FALSE(shown("img_icon"));
    p.typeId = 3;
    UIItem::getItem(p);
    // An icon name with path parts in it is not used for a file; the cell falls back to the
    // placeholder.
    EXPECT_EQ(frame("img_icon"), "picicon/10000000.png");
    p.typeId = 4;  // unknown: the placeholder icon, and the definition is asked for
    UIItem::getItem(p);
    EXPECT_EQ(frame("img_icon"), "picicon/10000000.png");
    EXPECT_EQ(items.requestedDefs.back(), 4);
    items.defs[4] = test::FakeItems::def("444");
    // The arrival of the definition redraws the waiting cell by itself, without another getItem.
    NetClient->dispatchEvent(EVENT_NOTIFY_GETITEMDESP, {{"type_id", 4}});
    EXPECT_EQ(frame("img_icon"), "picicon/444.png");
}

// A background is loaded over several frames, and its cell may have been reset by then. The
// picture must then be dropped, or it would appear on an empty cell.
TEST_F(UIItemTest, ALateBackgroundIsDropped) {
    const std::string dir = writablePath() + "picicon/";
    plat::testing::writePng(dir + "iconbg7.png", 4, 4);
    plat::FileUtils::instance().addSearchPath(writablePath());
    items.defs[1] = test::FakeItems::def("a", 7);
    auto p = param();
    p.typeId = 1;
    UIItem::getItem(p);
    step(3);
    // Proves that the file can be found and loaded, so that "null" at the end means dropped and
    // not missing.
    EXPECT_TRUE(shown("img_icon_bg"));
    UIItem::getItem(p);
    UIItem::resetCell(*cell());
    step(3);
    EXPECT_EQ(frame("img_icon_bg"), "null");
}

// The cell is bound to type 900, then to position 4, then to type 300. Later events for the first
// two must not touch it, or a reused cell would jump back to an item it no longer shows.
TEST_F(UIItemTest, RebindingForgetsTheEarlierBinding) {
    items.items[4] = {200, 0, 0, 1, 0};
    auto p = param();
    p.typeId = 900;  // never defined
    UIItem::getItem(p);
    p = param();
    p.pos = 4;
    UIItem::getItem(p);
    p = param();
    p.typeId = 300;
    UIItem::getItem(p);
    items.items[4] = {201, 0, 0, 1, 0};
    NetClient->dispatchEvent(EVENT_ITEM_CHANGE, {{"pos", 4}});
    items.defs[900] = test::FakeItems::def("900");
    NetClient->dispatchEvent(EVENT_NOTIFY_GETITEMDESP, {{"type_id", 900}});
    EXPECT_EQ(cell()->binding.typeId, 300);
    tap();
    // A lone tap opens its tip only when no second one has followed, so the test waits before it
    // counts.
    advance(0.3);
    auto tips = events(EVENT_HANDLE_TIPS);
    ASSERT_EQ(tips.size(), 1u);
    // The position of the second binding must not travel along with the tip of the third.
    EXPECT_TRUE(tips[0]["itemPos"].isNil());
    EXPECT_EQ(tips[0]["typeId"].asInt(), 300);
}

// Two quick taps use the item and open no tip, while taps further apart open one each. With
// mCanUse 2 the whole stack of 7 is used at once.
TEST_F(UIItemTest, TapsOnTheVirtualClock) {
    items.items[4] = {200, 0, 0, 7, 0};
    auto d = test::FakeItems::def("x");
    d.mCanUse = 2;
    items.defs[200] = d;
    auto p = param();
    p.pos = 4;
    p.iconType = Const::ICONTYPE::BAG;
    UIItem::getItem(p);
    tap();
    advance(0.1);
    tap();  // 0.2 s apart: one double tap, the whole batch-usable stack
    // Waits long enough for a tip from the first tap to appear, had the double tap not cancelled
    // it.
    advance(0.5);
    EXPECT_TRUE(events(EVENT_HANDLE_TIPS).empty());
    ASSERT_EQ(items.used.size(), 1u);
    EXPECT_EQ(items.used[0], std::make_tuple(4, 200, 7LL));
    tap();
    advance(0.3);
    LayerTips::layer()->setVisible(false);  // the tip it opened would take the next tap
    tap();
    advance(0.3);
    EXPECT_EQ(events(EVENT_HANDLE_TIPS).size(), 2u);
    LayerTips::layer()->setVisible(false);
    // A drag of 60 units across the cell is no tap, so the count stays at 2.
    plat::testing::drag({300, 300}, {360, 300});
    advance(0.3);
    EXPECT_EQ(events(EVENT_HANDLE_TIPS).size(), 2u);
    EXPECT_TRUE(audio().calls().empty());
}

// A NOTIP cell runs its callback for the tap and sends no tip event.
TEST_F(UIItemTest, DepotAndNotipCellsRunTheirCallbackOnly) {
    int called = 0;
    auto p = param();
    p.typeId = 5;
    p.iconType = Const::ICONTYPE::NOTIP;
    p.callBack = [&] { ++called; };
    UIItem::getItem(p);
    tap();
    advance(0.3);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(events(EVENT_HANDLE_TIPS).empty());
}

// With the sort flag at 0, a change at bag position 3 leaves its cell as it was, still without a
// type. The flag does not concern position 1003, whose cell takes over the new item at once.
TEST_F(UIItemTest, TheSortFlagHoldsBagRedrawsBack) {
    auto bagBox = box;
    auto p = param();
    p.pos = 3;
    UIItem::getItem(p);
    auto depotBox = plat::Widget::create();
    depotBox->setContentSize({80, 80});
    scene()->addChild(depotBox);
    ItemCellParam q;
    q.parent = depotBox;
    q.pos = 1003;
    UIItem::getItem(q);
    items.sortFlag = 0;
    items.items[3] = {200, 0, 0, 5, 0};
    items.items[1003] = {201, 0, 0, 6, 0};
    NetClient->dispatchEvent(EVENT_ITEM_CHANGE, {{"pos", 3}});
    NetClient->dispatchEvent(EVENT_ITEM_CHANGE, {{"pos", 1003}});
    EXPECT_FALSE(UIItem::cellOf(bagBox)->binding.typeId);
    EXPECT_EQ(UIItem::cellOf(depotBox)->binding.typeId, 201);
}

// When the stack disappears, the effect goes with it but the binding keeps position 4, so that the
// cell still belongs to that place.
TEST_F(UIItemTest, AnItemLeavingTakesItsEffectAlong) {
    auto d = test::FakeItems::def("x");
    d.mEffectRes = 90005;
    items.defs[200] = d;
    items.items[4] = {200, 0, 0, 1, 0};
    auto p = param();
    p.pos = 4;
    UIItem::getItem(p);
    ASSERT_TRUE(cell()->getChildByName(UIItem::kEffectName));
    items.items.erase(4);
    NetClient->dispatchEvent(EVENT_ITEM_CHANGE, {{"pos", 4}});
    EXPECT_FALSE(cell()->getChildByName(UIItem::kEffectName));
    EXPECT_EQ(cell()->binding.itemPos, 4);
}

// The clock is in milliseconds and the scale runs in a straight line between 0.9 and 1.1, which is
// 0.2 in 500 ms. At 1999, one millisecond before the whole second, that gives 0.9 + 0.0004 =
// 0.9004. Pulses started at different moments therefore move together.
TEST(ItemPulse, StartsInStepWithTheClock) {
    // Smallest at every whole second, largest at every half second.
    struct Case {
        double clock;
        float start;
    };
    for (const Case c : {Case{500, 1.1f}, Case{750, 1.0f}, Case{1000, 0.9f}, Case{1250, 1.0f}, Case{1999, 0.9004f}})
        EXPECT_NEAR(UIItem::pulseStartScale(c.clock), c.start, 1e-3) << c.clock;
}

}  // namespace
}  // namespace app
