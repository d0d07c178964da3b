// The expanding button row, the carousel and the recycle view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIBtnExtra.h"
#include "src/app/ui/UIRecycleView.h"
#include "src/app/ui/UIRotateMenu.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

class ToolkitWidgets : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        createNetClient();
        holder = plat::Widget::create();
        // With its anchor at the corner, the holder covers 700 to 780 by 500 to 580 in the scene,
        // which decides what counts as outside in the touch test.
        holder->setContentSize({80, 80});
        holder->setAnchorPoint({0, 0});
        holder->setPosition({700, 500});
        scene()->addChild(holder);
    }
    void TearDown() override {
        destroyNetClient();
        HeadlessApp::TearDown();
    }
    UIBtnExtra::ShowBtnParams row(std::vector<std::string> names, const char* dir) {
        UIBtnExtra::ShowBtnParams p;
        p.parent = holder;
        p.btnName = std::move(names);
        p.btnDir = dir;
        p.btnDis = 80;
        // A call without a widget is recorded as an empty name, so the touch test can tell it from
        // the press of a named button.
        p.btnFunc = [this](plat::Widget* w) { pressed.push_back(w ? w->getName() : ""); };
        return p;
    }
    plat::NodePtr child(const std::string& n) { return holder->getChildByName(n); }
    plat::WidgetPtr holder;
    std::vector<std::string> pressed;
};

TEST_F(ToolkitWidgets, ARowUnfoldsToItsSlots) {
    // showBtn takes its direction from this property of the parent: true unfolds the row and false
    // folds it, so it has to be set before the call.
    holder->setProp("showFlag", true);
    // Slots lie at multiples of btnDis, counted from one: 80, 160 and 240 to the left. main_bag
    // also sits 5 higher than its neighbours.
    UIBtnExtra::showBtn(row({"a", "main_bag", "c"}, "left"));
    EXPECT_EQ(child("a")->getPosition(), plat::Vec2(-80, 0));
    EXPECT_EQ(child("main_bag")->getPosition(), plat::Vec2(-160, 5));
    EXPECT_EQ(child("c")->getPosition(), plat::Vec2(-240, 0));
    EXPECT_TRUE(plat::widgetCast<plat::Widget>(child("c"))->isTouchEnabled());

    auto top = row({"a"}, "top");
    top.runAction = true;
    UIBtnExtra::showBtn(top);
    // With runAction the button starts at the holder's origin and takes no touches until it has
    // arrived; 0.35 seconds is enough to finish the move.
    EXPECT_EQ(child("a")->getPosition(), plat::Vec2(0, 0));
    EXPECT_FALSE(plat::widgetCast<plat::Widget>(child("a"))->isTouchEnabled());
    advance(0.35);
    EXPECT_EQ(child("a")->getPosition(), plat::Vec2(0, 80));
    EXPECT_TRUE(plat::widgetCast<plat::Widget>(child("a"))->isTouchEnabled());
}

TEST_F(ToolkitWidgets, FoldingHidesAtOnceAndShrinksTheBackground) {
    auto p = row({"a", "b"}, "right");
    p.needBg = true;
    p.runAction = true;
    holder->setProp("showFlag", true);
    UIBtnExtra::showBtn(p);
    auto bg = child("btn_bg");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->getContentSize(), plat::Size(166, 85));
    advance(0.35);
    holder->setProp("showFlag", false);
    UIBtnExtra::showBtn(p);
    // On folding, the buttons vanish at once. The background changes to 160 by 80 straight away,
    // then shrinks over the animation and is hidden by its end.
    EXPECT_FALSE(child("a")->isVisible());
    EXPECT_EQ(bg->getContentSize(), plat::Size(160, 80));
    advance(0.35);
    EXPECT_NEAR(bg->getScaleX(), 0.01f, 1e-4);
    EXPECT_FALSE(bg->isVisible());
    EXPECT_EQ(child("a")->getPosition(), plat::Vec2(0, 0));
}

TEST_F(ToolkitWidgets, ATouchOutsideTheGroupFoldsIt) {
    auto p = row({"a"}, "right");
    p.touchGroup = true;
    holder->setProp("showFlag", true);
    UIBtnExtra::showBtn(p);
    NetClient->dispatchEvent(EVENT_CLOSE_EXTEND_MOREFUNC, {{"pos", plat::ValueMap{{"x", 710}, {"y", 510}}}});
    EXPECT_TRUE(pressed.empty());  // on the holder
    NetClient->dispatchEvent(EVENT_CLOSE_EXTEND_MOREFUNC, {{"pos", plat::ValueMap{{"x", 100}, {"y", 100}}}});
    EXPECT_EQ(pressed, std::vector<std::string>{""});
}

class Carousel : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        menu = UIRotateMenu::create();
        menu->setContentSize({1500, 1200});
        scene()->addChild(menu);
    }
    void fill(int n) {
        for (int i = 0; i < n; ++i) {
            auto item = plat::Node::create();
            item->setContentSize({100, 100});
            item->setAnchorPoint({0.5f, 0.5f});
            menu->addChild(item);
            // An item is both a child of the menu and registered with it. The final count n is
            // passed every time, even while fewer items are in, and updatePosition runs once after
            // the last.
            menu->addMenuItem(item, n, true);
        }
        menu->updatePosition();
    }
    std::shared_ptr<UIRotateMenu> menu;
};

TEST_F(Carousel, FrontAndBackOfFourItems) {
    // The middle of the menu is (750, 600). The last item added stands in front, 150 below it, and
    // the item two steps away stands opposite, 150 above, at half scale and about half opacity.
    fill(4);
    auto front = menu->getCurrentItem();
    ASSERT_EQ(front, menu->items()[3]);
    EXPECT_NEAR(front->getPositionX(), 750, 1e-3);
    EXPECT_NEAR(front->getPositionY(), 450, 1e-3);
    EXPECT_EQ(front->getOpacity(), 255);
    EXPECT_NEAR(front->getScale(), 1, 1e-5);
    auto back = menu->items()[1];
    EXPECT_NEAR(back->getPositionY(), 750, 1e-3);
    EXPECT_EQ(back->getOpacity(), 129);
    EXPECT_NEAR(back->getScale(), 0.5f, 1e-5);
}

TEST_F(Carousel, ADragSettlesOnTheNearestStepByItsShare) {
    struct Case {
        float share;
        int index;
    };
    // Half the width (750 points) turns one item.
    for (const Case c : {Case{0.3f, 4}, Case{0.4f, 3}, Case{-0.2f, 4}, Case{-0.4f, 1}}) {
        // A new menu puts every case back at item 4, the last one, since indexes count from one. A
        // share of 0.3 springs back to 4 and 0.4 goes on to 3, while -0.4 wraps round to 1.
        menu = UIRotateMenu::create();
        menu->setContentSize({1500, 1200});
        scene()->addChild(menu);
        fill(4);
        menu->dragBegan({0, 0});
        menu->dragMoved(750 * c.share);
        menu->dragEnded();
        EXPECT_EQ(menu->getCurrentItemIndex(), c.index) << c.share;
    }
}

TEST_F(Carousel, TheSettleCallbackFollowsTheAnimation) {
    fill(3);
    int settled = 0;
    menu->addActionEndAnime([&](const std::vector<plat::NodePtr>& items, int index) { settled = index; });
    menu->changeCurItem(1);
    // Zero means not called yet: indexes of a filled carousel start at one, and the callback waits
    // for the turn to end.
    EXPECT_EQ(settled, 0);
    advance(0.35);
    EXPECT_EQ(settled, menu->getCurrentItemIndex());
}

TEST_F(Carousel, AnEmptyCarouselIgnoresEverything) {
    EXPECT_FALSE(menu->getCurrentItem());
    EXPECT_EQ(menu->getCurrentItemIndex(), 0);
    menu->dragBegan({0, 0});
    menu->dragMoved(100);
    menu->dragEnded();
    menu->changeCurItem(2);
    EXPECT_EQ(menu->angle(), 0);
}

TEST(RecycleView, ReloadWithoutACallbackOnlyStores) {
    auto view = UIRecycleView::create();
    EXPECT_EQ(view->getContentSize(), plat::Size(100, 100));
    view->reloadData(plat::Value(plat::ValueList{1, 2}));
    EXPECT_EQ(view->data().size(), 2u);
    int calls = 0;
    // The count covers three steps together: setting a callback on a view that already holds data,
    // clearing it, and reloading with an empty list make one call in all.
    view->setUpdateCellCallback([&] { ++calls; });
    view->setUpdateCellCallback({});
    view->reloadData(plat::Value::list());
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace app
