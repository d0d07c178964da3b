/*
 * Checks how red dot ids, switched on and off by network events, turn into marks on HUD widgets
 * and on buttons inside screens. An id aimed at a screen marks the HUD entry at once and the inner
 * button only when that screen is open, so the tests differ mainly in whether the event or the
 * opening comes first. Marks are read back from the widgets: the "redParams" property holds the
 * records, and a "redPoint" child is the visible dot.
 */
#include "src/app/ui/UIRedDot.h"

#include <gtest/gtest.h>

#include "platform/ui/image_view.h"
#include "src/app/net/net_client.h"
#include "src/app/widget_patches.h"
#include "tests/support/panel_host.h"

namespace app {
namespace {

using test::TestPanel;

// Builds a HUD with named entries and a scripted hall screen. The name "extend_awardHall" is used
// for both, so one id can be followed on the HUD widget and inside the screen. In these tests 1031
// belongs to btn_tab_sign and 1032 to btn_tab_online.
class UIRedDotTest : public test::PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        hud = plat::Widget::create();
        hud->setName("m_rtPartUI");
        scene()->addChild(hud, 10);
        for (const char* n : {"extend_awardHall", "btn_main_mail", "btn_main_bag", "btn_main_skill", "btn_vip", "plain"}) {
            auto w = plat::Widget::create();
            w->setName(n);
            w->setContentSize({100, 80});
            hud->addChild(w);
        }
        hall = addTestPanel("extend_awardHall", TestPanel::script([](auto& s) {
            s.children = {"btn_tab_sign", "btn_tab_online", "btn_tab_fifteen"};
        }));
    }
    void show(int id) { NetClient->dispatchEvent(EVENT_SHOW_REDPOINT, {{"lv", id}}); }
    void hide(int id) { NetClient->dispatchEvent(EVENT_REMOVE_REDPOINT, {{"lv", id}}); }
    plat::NodePtr inHud(const std::string& n) { return hud->getChildByName(n); }
    // Gives null while the screen has no such widget, for instance after it was destroyed; hasDot
    // accepts that null and answers false.
    plat::NodePtr inHall(const std::string& n) {
        auto found = panels().getGuideWidget("extend_awardHall", n);
        return found ? found->first : nullptr;
    }
    size_t marks(const plat::NodePtr& w) { return w->getProp("redParams").size(); }
    bool hasDot(const plat::NodePtr& w) { return w && w->getChildByName("redPoint"); }

    plat::WidgetPtr hud;
    std::shared_ptr<TestPanel> hall;
};

TEST_F(UIRedDotTest, AScreenTargetIsDrawnWhenItsScreenOpens) {
    show(1031);
    EXPECT_EQ(marks(inHud("extend_awardHall")), 1u);  // the halo record, at once
    EXPECT_FALSE(hasDot(inHall("btn_tab_sign")));
    open("extend_awardHall");
    EXPECT_TRUE(hasDot(inHall("btn_tab_sign")));
    show(1031);  // a second time changes nothing
    EXPECT_EQ(marks(inHall("btn_tab_sign")), 1u);
}

TEST_F(UIRedDotTest, AMarkStaysUntilTheLastIdIsOff) {
    open("extend_awardHall");
    show(1031);
    show(1032);
    // Both ids leave a record on the shared HUD entry, so hiding one takes the count from 2 to 1
    // and the entry stays marked.
    EXPECT_EQ(marks(inHud("extend_awardHall")), 2u);
    hide(1031);
    EXPECT_EQ(marks(inHud("extend_awardHall")), 1u);
    EXPECT_FALSE(hasDot(inHall("btn_tab_sign")));
    EXPECT_TRUE(hasDot(inHall("btn_tab_online")));
    hide(1031);  // not on: nothing
    EXPECT_EQ(marks(inHud("extend_awardHall")), 1u);
}

TEST_F(UIRedDotTest, ACachedScreenKeepsItsMarksAndADestroyedOneIsRedrawn) {
    open("extend_awardHall");
    show(1031);
    auto sign = inHall("btn_tab_sign");
    close("extend_awardHall");  // cached
    EXPECT_TRUE(hasDot(inHall("btn_tab_sign")));
    // The same node as before closing, so the dot survived with its widget and was not drawn anew.
    EXPECT_EQ(inHall("btn_tab_sign"), sign);

    // The screen is still cached here, so the next open reuses it and only the close after that
    // destroys it. The third open then builds it a second time, hence a count of 2.
    setFlags("extend_awardHall", [](PanelEntry& e) { e.noCache = true; });
    open("extend_awardHall");
    close("extend_awardHall");
    EXPECT_FALSE(inHall("btn_tab_sign"));  // destroyed
    open("extend_awardHall");
    EXPECT_EQ(hall->builds, 2);
    EXPECT_TRUE(hasDot(inHall("btn_tab_sign")));
}

TEST_F(UIRedDotTest, SwitchingOffWhileTheScreenIsClosedForgetsThePending) {
    show(1031);
    hide(1031);
    // The record has to go as well as the HUD mark, or opening the screen later would draw a dot
    // for an id that is already off.
    EXPECT_TRUE(UIRedDot::recordedFor("extend_awardHall").empty());
    open("extend_awardHall");
    EXPECT_FALSE(hasDot(inHall("btn_tab_sign")));
}

TEST_F(UIRedDotTest, DotPlaces) {
    struct Case {
        const char* widget;
        plat::Vec2 at;
    };
    // All three widgets are 100 by 80, so the different places come from their names and not from
    // their size.
    const Case cases[] = {{"plain", {30, 48}}, {"btn_main_mail", {20, 46}}, {"btn_vip", {20, 50}}};
    for (const auto& c : cases) {
        UIRedDot::addRedPointToTarget(inHud(c.widget));
        auto dot = inHud(c.widget)->getChildByName("redPoint");
        ASSERT_TRUE(dot) << c.widget;
        EXPECT_EQ(dot->getPosition(), c.at) << c.widget;
    }
    // The HUD's own children carry dots by now, which is enough to keep the HUD itself from
    // getting one.
    UIRedDot::addRedPointToTarget(hud);  // one below already: nothing
    EXPECT_FALSE(hud->getChildByName("redPoint"));
    UIRedDot::addRedPointToTarget(nullptr);
}

TEST_F(UIRedDotTest, AFullBagHidesTheDotAndThePatchUsesTheSystem) {
    auto full = plat::Widget::create();
    full->setName("img_bag_full");
    inHud("btn_main_bag")->addChild(full);
    show(2071);
    auto dot = inHud("btn_main_bag")->getChildByName("redPoint");
    ASSERT_TRUE(dot);
    // The dot is still attached, only invisible, so the id counts as drawn while the full-bag
    // picture is there.
    EXPECT_FALSE(dot->isVisible());

    setRedPointVisible(plat::widgetCast<plat::Widget>(inHud("btn_main_skill")), true);
    // The same place as btn_main_mail gets in DotPlaces, which shows that setRedPointVisible goes
    // through the same placement rules.
    EXPECT_EQ(inHud("btn_main_skill")->getChildByName("redPoint")->getPosition(), plat::Vec2(20, 46));
}

TEST_F(UIRedDotTest, UnknownIdsAreDropped) {
    show(999999);
    hide(999999);
    // An id that is not a number must be ignored in the same way as an unknown one.
    NetClient->dispatchEvent(EVENT_SHOW_REDPOINT, {{"lv", "x"}});
    EXPECT_FALSE(UIRedDot::isOn(999999));
}

TEST_F(UIRedDotTest, AGlowIsAddedOnceAndRemovedWithTheLastMark) {
    ScreenRow* row = ScreenRegistry::instance().edit("extend_makeExp");
    ASSERT_TRUE(row);
    addTestPanel("extend_makeExp", TestPanel::script([](auto& s) { s.children = {"btn_shenji"}; }), "PanelMakeExp");
    open("extend_makeExp");
    show(1021);
    auto found = panels().getGuideWidget("extend_makeExp", "btn_shenji");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->first->getChildByName("img_bln"));
    hide(1021);
    // The widget found before hiding is still the live one, so it can be asked again without a new
    // lookup.
    EXPECT_FALSE(found->first->getChildByName("img_bln"));
}

}  // namespace
}  // namespace app
