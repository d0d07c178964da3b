// The character screen's frame: the first page of an open request, the feature gates,
// the lazy build of pages, and the box switches of the role and extra pages.
#include <gtest/gtest.h>

#include <iterator>

#include "platform/ui/image_view.h"

#include "src/app/panels/avatar/PanelAvatar.h"
#include "src/app/ui/UITab.h"
#include "tests/app/panels/avatar/avatar_fixture.h"

namespace test {
namespace {

// Opens the character screen with different requests and switches its tabs and boxes, checking
// which page or box is visible, how often a page was built and which requests went out. Closed
// functions are put in the client's cache before the screen opens, and a refusal is then
// recognised by its notice and by what stayed unchanged. Page counts and request lists complement
// each other: the first shows that a page is kept, the second whether returning to it asks the
// server again.
class AvatarFrame : public AvatarHost {};

struct FirstPage {
    plat::ValueMap request;
    const char* shown;  // layout of the page shown, "" for none
};

// A tab inside mParam wins over the outer one, so mParam tab 2 with tab 4 opens the inner-power
// page. An index works like a tab. Tab 0, tab 7 and the string "2" show none of the four layouts.
TEST_F(AvatarFrame, TheOpenRequestPicksTheFirstPage) {
    const FirstPage cases[] = {
        {{}, "PanelAvatar_role"},
        {{{"tab", 4}}, "PanelAvatar_reborn"},
        {{{"index", 3}}, "PanelAvatar_fashion"},
        {{{"mParam", plat::ValueMap{{"tab", 2}}}, {"tab", 4}}, "PanelAvatar_innerPower"},
        {{{"tab", 0}}, ""},
        {{{"tab", 7}}, ""},
        {{{"mParam", plat::ValueMap{{"tab", "2"}}}}, ""},
    };
    const char* layouts[] = {"PanelAvatar_role", "PanelAvatar_innerPower", "PanelAvatar_fashion", "PanelAvatar_reborn"};
    for (const auto& c : cases) {
        open("main_avatar", c.request);
        // With an empty shown every comparison is false, so all four pages must be hidden.
        for (const char* l : layouts) EXPECT_EQ(pageShown(l), std::string(c.shown) == l) << l << " for " << c.shown;
        // Each case needs a fresh opening, since the first page is chosen then; the step lets the
        // close finish.
        close("main_avatar");
        step(1);
    }
}

// Function 10014 gates tab 4. The tab strip has to return to index 1 after the refusal, and the
// refused page must not be built even hidden.
TEST_F(AvatarFrame, AClosedGateRefusesWithItsNoticeAndKeepsThePageShown) {
    closeFunction(10014, 30, "转生");
    open("main_avatar");
    ASSERT_TRUE(pageShown("PanelAvatar_role"));
    auto tabs = plat::widgetCast<app::UITab>(find("box_tab"));
    ASSERT_TRUE(tabs);
    tabs->setSelectedTab(4);
    EXPECT_EQ(tabs->getCurIndex(), 1);
    EXPECT_TRUE(pageShown("PanelAvatar_role"));
    EXPECT_EQ(pagesNamed("PanelAvatar_reborn"), 0);
    ASSERT_FALSE(notices().empty());
    // The notice is put together from the gate's own name and level, here 转生 and 30.
    EXPECT_EQ(notices().back(), "转生功能暂未开放，30级开放");
}

// Unlike a refused switch, a refused opening has no earlier page to fall back on, so even the role
// page stays hidden.
TEST_F(AvatarFrame, TheGemTabHidesWhileItsFunctionIsClosedAndAGemOpeningShowsNoPage) {
    closeFunction(10015, 40, "宝石");
    open("main_avatar", {{"tab", 5}, {"mParam", plat::ValueMap{{"tab", 5}, {"index", 5}}}});
    auto tabs = plat::widgetCast<app::UITab>(find("box_tab"));
    ASSERT_TRUE(tabs);
    EXPECT_FALSE(tabs->getItemByIndex(5)->isVisible());
    EXPECT_EQ(pagesNamed("PanelAvatar_gem"), 0);
    EXPECT_FALSE(pageShown("PanelAvatar_role"));
    // The refused opening must leave the tab strip working for the tabs that are open.
    tabs->setSelectedTab(6);
    EXPECT_TRUE(pageShown("PanelAvatar_role3"));
}

TEST_F(AvatarFrame, PagesAreBuiltOnceAndOnlyTheTwoWithRefreshesAskAgain) {
    open("main_avatar");
    auto tabs = plat::widgetCast<app::UITab>(find("box_tab"));
    ASSERT_TRUE(tabs);
    // With the opening on tab 1, the role page is shown three times, fashion and rebirth twice
    // each, and inner power once.
    for (int tab : {3, 4, 1, 3, 4, 2, 1}) tabs->setSelectedTab(tab);
    for (const char* l : {"PanelAvatar_role", "PanelAvatar_fashion", "PanelAvatar_reborn", "PanelAvatar_innerPower"})
        EXPECT_EQ(pagesNamed(l), 1) << l;
    // Three showings of the role page still give one pair of requests: they belong to the build,
    // not to the showing.
    EXPECT_EQ(actions("gui.PanelAvatar.handlePanelData"), (std::vector<std::string>{"reqChengData", "checkRedPoint"}));
    EXPECT_EQ(actions("item.chufa.getfashionlook"), (std::vector<std::string>{"reqfashionData", "reqfashionData"}));
    // The first visit sends both requests; the second repeats only reqZsData.
    EXPECT_EQ(actions("gui.PanelZhuanSheng.handlePanelData"),
              (std::vector<std::string>{"reqDanData", "reqZsData", "reqZsData"}));
    EXPECT_EQ(actions("gui.PanelInnerPower.onOpenPanel"), (std::vector<std::string>{"fresh"}));
    EXPECT_TRUE(pageShown("PanelAvatar_role"));
    EXPECT_FALSE(pageShown("PanelAvatar_fashion"));
}

// The two switches hold separate flags. After btn_sx_equips and then btn_switch_equips the vice
// box shows, yet the first button still reads 主装 because its flag is still set. Pressing it again
// clears that flag, which leads to the main box.
TEST_F(AvatarFrame, TheBoxSwitchesKeepTheirOwnFlagsAndARefusedPressChangesNothing) {
    open("main_avatar");
    // Gives the first visible box in this order, or an empty string when none is visible.
    auto boxShown = [this] {
        for (const char* b : {"box_main_equips", "box_vice_equips", "box_sx_equips", "box_dj_equips", "box_hz_equips"})
            if (visible(b)) return std::string(b);
        return std::string();
    };
    // A failed ASSERT inside the lambda leaves only the lambda, not the test, so the button name
    // in the message shows which press failed.
    auto press = [this](const char* b) { ASSERT_TRUE(tap(b)) << b; };
    EXPECT_EQ(boxShown(), "box_main_equips");
    EXPECT_EQ(text("btn_switch_equips"), "生肖");
    press("btn_sx_equips");
    EXPECT_EQ(boxShown(), "box_sx_equips");
    EXPECT_EQ(text("btn_sx_equips"), "主装");
    press("btn_switch_equips");
    EXPECT_EQ(boxShown(), "box_vice_equips");
    EXPECT_EQ(text("btn_sx_equips"), "主装");
    press("btn_sx_equips");
    EXPECT_EQ(boxShown(), "box_main_equips");
    EXPECT_EQ(text("btn_sx_equips"), "符文");
    // Below rebirth 5: a notice, and neither the box, the flag nor the title moves.
    press("btn_dj_equips");
    EXPECT_EQ(boxShown(), "box_main_equips");
    EXPECT_EQ(text("btn_dj_equips"), "星座");
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices().back(), "转生达到5级，开启此功能！");
    // The second press is refused just like the first and adds its own notice, which makes two in
    // all; a refusal does not flip the flag.
    press("btn_dj_equips");
    EXPECT_EQ(notices().size(), 2u);
}

// The extra page's switch starts on the immortal stones; its word picture names the box
// it leads to, and says so in words where the art is missing.
TEST_F(AvatarFrame, TheExtraPageSwitchNamesTheBoxItLeadsTo) {
    open("main_avatar", {{"tab", 6}});
    auto word = plat::widgetCast<plat::ImageView>(find("img_equips_type3"));
    ASSERT_TRUE(word);
    struct Step {
        const char* shown;
        const char* frame;
        const char* words;
    } steps[] = {{"box_vice_equips3", "word_main_equips3", "星座"},
                 {"box_main_equips3", "word_vice_equips3", "修真"},
                 {"box_vice_equips3", "word_main_equips3", "星座"}};
    // The first round checks the state at opening without a tap; the two taps that follow go to
    // the other box and back.
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) {
            ASSERT_TRUE(tap("btn_switch_equips3"));
        }
        const Step& s = steps[i];
        EXPECT_TRUE(visible(s.shown)) << i;
        EXPECT_EQ(word->getImage().name, s.frame) << i;
        EXPECT_EQ(word->getProp("standInLabel").toString(), s.words) << i;
    }
}

}  // namespace
}  // namespace test
