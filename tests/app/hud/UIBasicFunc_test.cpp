// The main-menu row: opening and closing, the auto-close and what restarts it, the two
// sub-menus and their rebuilds, and the full-mailbox mark.
#include "src/app/hud/UIBasicFunc.h"

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "tests/app/hud/hud_fixture.h"

namespace hud {
namespace {

namespace menu = app::UIBasicFunc;

// The order sets the layout: SetUp puts button i at x = 100 * i + 50, so "btn_main_equip" (index
// 2) stands at 250 and "btn_main_rank" (index 8) at 850. The tests find and tap the buttons by
// these names.
const char* const kRow[] = {"btn_main_avatar", "btn_main_skill",   "btn_main_equip",  "btn_main_furnace",
                            "btn_main_wing",   "btn_main_puzzle",  "btn_main_achieve", "btn_main_social",
                            "btn_main_rank",   "btn_main_system"};

// Builds the row by hand instead of loading a layout, so the node names below are the contract
// with the code under test: the control with its arrow and red dot, the ten buttons, and the empty
// sub-menu box that the menu fills on demand.
class MenuRow : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Must come before menu::init, because starting the row already sends a chat event, and
        // the first test reads it without having tapped anything.
        listen({"EVENT_CHAT_VISIBLE", "EVENT_UPDATE_MENUDICT"});
        box = plat::Widget::create();
        box->setName("box_basic_func");
        auto control = plat::Widget::create();
        control->setName("btn_control_func");
        control->setContentSize({60, 60});
        auto arrow = plat::ImageView::create();
        arrow->setName("img_control_func");
        control->addChild(arrow);
        auto dot = plat::ImageView::create();
        dot->setName("redPoint");
        control->addChild(dot);
        box->addChild(control);
        // Buttons are 80 wide at a pitch of 100, which leaves a gap between neighbours, so a tap
        // by name lands on one button.
        for (size_t i = 0; i < std::size(kRow); ++i) {
            auto b = plat::Widget::create();
            b->setName(kRow[i]);
            b->setContentSize({80, 80});
            b->setPosition(100.f * float(i) + 50, 40);
            box->addChild(b);
        }
        auto sub = plat::Widget::create();
        sub->setName("box_sub_menu");
        auto bg = plat::ImageView::create();
        bg->setName("img_sub_menu_bg");
        // The height of 70 given here survives a sub-menu build; the build changes the width
        // alone, as the 364 x 70 check further down shows.
        auto inner = plat::ImageView::create();
        inner->setName("img_sub_menu_inner");
        inner->setContentSize({100, 70});
        sub->addChild(bg);
        sub->addChild(inner);
        box->addChild(sub);
        running()->addChild(box);
        // Comes last, once the whole tree is assembled and attached to the running scene.
        menu::init(box);
    }
    void TearDown() override {
        // The flag is global, so it is put back here, or the tests that follow a review-build test
        // would run with that build's layout.
        config::PLATFORM_BANSHU = false;
        HudTest::TearDown();
    }
    plat::NodePtr control() { return box->getChildByName("btn_control_func"); }
    plat::NodePtr subMenu() { return box->getChildByName("box_sub_menu"); }
    plat::NodePtr subBg() { return subMenu()->getChildByName("img_sub_menu_bg"); }
    // Opens by a real tap on the control. A failed ASSERT in a helper returns from the helper
    // alone, so the calling test would still run on.
    void open() {
        ASSERT_TRUE(tap("btn_control_func"));
        ASSERT_TRUE(menu::isRowOpen());
    }
    bool lastChatVisible() { return last("EVENT_CHAT_VISIBLE")["visible"].truthy(); }
    // Replaces the mailbox with n default mails and then raises the event, since the mark is
    // brought up to date by the event and not by the change of the list.
    void setMails(size_t n) {
        app::NetClient->mails.assign(n, app::NetMail{});
        raise("EVENT_CHECK_MAIL_FULL");
    }
    // Null while the social sub-menu has not been built, and also when its mail button carries no
    // mark; callers assert it before reading the visibility.
    plat::NodePtr mailMark() {
        auto mail = subMenu()->findByName("btn_main_mail");
        return mail ? mail->getChildByName("img_mail_full") : nullptr;
    }

    plat::WidgetPtr box;
};

TEST_F(MenuRow, StartsClosedWithTheChatShownAndOpensOnTheControl) {
    EXPECT_FALSE(menu::isRowOpen());
    // Closed is told by three signs together: the control at 455, its arrow mirrored by a scale of
    // -1, and its red dot shown. Opening reverses the three.
    EXPECT_EQ(control()->getPositionX(), 455);
    EXPECT_EQ(control()->getChildByName("img_control_func")->getScaleX(), -1);
    EXPECT_TRUE(control()->getChildByName("redPoint")->isVisible());
    EXPECT_FALSE(box->getChildByName("btn_main_rank")->isVisible());
    EXPECT_TRUE(lastChatVisible());
    open();
    EXPECT_EQ(control()->getPositionX(), -220);
    EXPECT_EQ(control()->getChildByName("img_control_func")->getScaleX(), 1);
    EXPECT_FALSE(control()->getChildByName("redPoint")->isVisible());
    EXPECT_TRUE(box->getChildByName("btn_main_rank")->isVisible());
    EXPECT_FALSE(subMenu()->isVisible());
    EXPECT_FALSE(lastChatVisible());
}

TEST_F(MenuRow, ClosesFiveSecondsAfterTheLastOpeningOrSubMenuTap) {
    open();
    // In seconds from the opening: the equip tap at 4 moves the close from 5 to 9, so the row is
    // still open at 8. The skill tap at 8 leaves that time alone, and at 9.2 the row is shut; had
    // it restarted the wait, the row would stay open until 13.
    advance(4);
    ASSERT_TRUE(tap("btn_main_equip"));  // restarts the wait
    advance(4);
    EXPECT_TRUE(menu::isRowOpen());
    ASSERT_TRUE(tap("btn_main_skill"));  // does not
    advance(1.2);
    EXPECT_FALSE(menu::isRowOpen());
    EXPECT_FALSE(subMenu()->isVisible());
    EXPECT_TRUE(lastChatVisible());
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), "main_skill");
}

TEST_F(MenuRow, SubMenuRequestsWhileClosedDoNothing) {
    // The request is dropped before the build: besides the hidden box, no button is made and no
    // menu event goes out.
    menu::showSubMenu("equip", 100);
    EXPECT_FALSE(subMenu()->isVisible());
    EXPECT_FALSE(subBg()->getChildByName("btn_main_forge"));
    EXPECT_EQ(count("EVENT_UPDATE_MENUDICT"), 0u);
}

TEST_F(MenuRow, ASecondTapHidesAThirdShowsWithoutRebuilding) {
    open();
    ASSERT_TRUE(tap("btn_main_equip"));
    ASSERT_TRUE(subMenu()->isVisible());
    // The box takes its x from the tapped button, 250 for equip, and stands at a fixed height of
    // 90.
    EXPECT_EQ(subMenu()->getPosition(), plat::Vec2(box->getChildByName("btn_main_equip")->getPositionX(), 90));
    auto forge = subBg()->getChildByName("btn_main_forge");
    ASSERT_TRUE(tap("btn_main_equip"));
    EXPECT_FALSE(subMenu()->isVisible());
    ASSERT_TRUE(tap("btn_main_equip"));
    EXPECT_TRUE(subMenu()->isVisible());
    // Compares the node itself, not just its name: the same pointer and a single menu event prove
    // that the third tap showed the old buttons again.
    EXPECT_EQ(subBg()->getChildByName("btn_main_forge"), forge);
    EXPECT_EQ(count("EVENT_UPDATE_MENUDICT"), 1u);
    EXPECT_EQ(last("EVENT_UPDATE_MENUDICT")["mName"].asString(), "btn_main_equip");
    EXPECT_EQ(last("EVENT_UPDATE_MENUDICT")["menus"]["btn_main_equip"].asInt(), 1);
}

TEST_F(MenuRow, SwitchingSubMenusRebuildsEachTime) {
    open();
    // Going back to equip counts as a switch too, so three taps give three builds; what was built
    // for equip the first time is not kept.
    for (const char* tapped : {"btn_main_equip", "btn_main_social", "btn_main_equip"}) ASSERT_TRUE(tap(tapped));
    EXPECT_EQ(count("EVENT_UPDATE_MENUDICT"), 3u);
    EXPECT_EQ(last("EVENT_UPDATE_MENUDICT")["mName"].asString(), "btn_main_equip");
    // Four buttons: 2 x 5 + 4 x 93 - 3 wide, three separators, the buttons centred in their cells.
    EXPECT_EQ(subBg()->getContentSize(), plat::Size(379, 90));
    // The inner image is 15 narrower than the 379 wide background.
    EXPECT_EQ(subMenu()->getChildByName("img_sub_menu_inner")->getContentSize(), plat::Size(364, 70));
    const char* order[] = {"btn_main_forge", "btn_main_official", "btn_main_compose", "btn_main_convert"};
    // The cells are 90 wide with 3 between them, so the centres fall at 50, 143, 236 and 329. The
    // last cell ends at 329 + 45 = 374, which leaves the margin of 5 on the right.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(subBg()->getChildByName(order[i])->getPosition(), plat::Vec2(5 + 93.f * float(i + 1) - 3 - 45, 45));
    ASSERT_TRUE(tap("btn_main_convert"));
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), "main_convert");
    EXPECT_TRUE(subMenu()->isVisible());
}

TEST_F(MenuRow, TheReviewBuildHasThreeEquipButtonsAndItsOwnOpenPlace) {
    // Set after SetUp has run menu::init, so this also shows that the flag is read when the row
    // opens and not remembered from the start.
    config::PLATFORM_BANSHU = true;
    menu::setRowVisible(true);
    EXPECT_EQ(control()->getPositionX(), 53);
    menu::showSubMenu("equip", 10);
    // The same sum with three buttons: 2 x 5 + 3 x 93 - 3 = 286.
    EXPECT_EQ(subBg()->getContentSize(), plat::Size(286, 90));
    // Looked up among the direct children of the sub-menu's background, because the main row has a
    // button of the same name that must not satisfy the check.
    EXPECT_TRUE(subBg()->getChildByName("btn_main_furnace"));
    EXPECT_FALSE(subBg()->getChildByName("btn_main_compose"));
}

TEST_F(MenuRow, TheMailMarkFollowsTheMailboxOnceTheSocialMenuExists) {
    setMails(30);  // before the social sub-menu exists: nothing to mark
    open();
    ASSERT_TRUE(tap("btn_main_social"));
    ASSERT_TRUE(mailMark());
    // The fixture's mail button gets its red dot from the test, to show that the mark and the dot
    // are never seen together in the cases below.
    auto dot = plat::ImageView::create();
    dot->setName("redPoint");
    subMenu()->findByName("btn_main_mail")->addChild(dot);
    struct Case {
        size_t mails;
        bool marked;
    };
    // 24 and 25 pin the limit from both sides. The empty mailbox comes last, right after a marked
    // one, so it also checks that the mark goes away again.
    for (const Case c : {Case{24, false}, Case{25, true}, Case{0, false}}) {
        setMails(c.mails);
        EXPECT_EQ(mailMark()->isVisible(), c.marked) << c.mails;
        EXPECT_EQ(dot->isVisible(), !c.marked) << c.mails;
    }
    EXPECT_EQ(mailMark()->getPosition(), plat::Vec2(52, 54));
}

}  // namespace
}  // namespace hud
