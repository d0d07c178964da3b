/*
 * Opens and closes screens through the panel layer and checks what is left behind: open
 * containers, the cache order, the guide notices and the sheets released. Cases register recording
 * test panels first, then drive them with open, close, request or a tap on the scene. Events,
 * notices and released sheets add up over a case, so the order of its steps matters to the later
 * checks. The config flags live outside the fixture, and a case that switches one puts it back.
 */
#include "src/app/layers/LayerPanel.h"

#include <gtest/gtest.h>

#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/config.h"
#include "tests/support/panel_host.h"
#include "tests/support/platform/widget_helpers.h"

namespace app {
namespace {

using plat::Value;
using test::TestPanel;

class LayerPanelTest : public test::PanelHost {
protected:
    // Joins action and screen name into one string per notice, so a single vector comparison
    // covers names, order and count; opening the bag gives "onPanelOpen:menu_bag". atLeast goes on
    // to guideNotices, and callers pass the number they expect.
    std::vector<std::string> noticeList(size_t atLeast) {
        std::vector<std::string> out;
        for (const auto& n : guideNotices(atLeast)) out.push_back(n["actionid"].asString() + ":" + n["pName"].asString());
        return out;
    }
    bool tapName(const std::string& name) { return plat::testing::tapWidget(*scene(), name); }
};

TEST_F(LayerPanelTest, OpeningAnotherScreenClosesTheCharacterScreenFirst) {
    auto avatar = addTestPanel("main_avatar");
    auto bag = addTestPanel("menu_bag");
    open("main_avatar");
    ASSERT_TRUE(isOpen("main_avatar"));
    open("menu_bag");
    EXPECT_TRUE(isOpen("menu_bag"));
    // container covers open screens, while findByName also reaches closed ones kept in the cache,
    // so the two checks together tell a destroyed screen from a merely closed one.
    EXPECT_FALSE(panels().container("main_avatar"));
    EXPECT_FALSE(panels().findByName("main_avatar"));  // noCache: destroyed
    EXPECT_EQ(avatar->closes, 1);                       // closeCall runs it for a destroyed view
    EXPECT_EQ(panels().stack(), std::vector<std::string>{"menu_bag"});
    EXPECT_EQ(noticeList(3), (std::vector<std::string>{"onPanelOpen:main_avatar", "onPanelClose:main_avatar",
                                                        "onPanelOpen:menu_bag"}));
}

TEST_F(LayerPanelTest, TheTaskDialogStaysOpenBeneathAndOnlyTheTopDims) {
    addTestPanel("panel_mainTask");
    addTestPanel("menu_bag");
    open("panel_mainTask");
    EXPECT_EQ(events(EVENT_HANDLE_TIPS).size(), 1u);
    EXPECT_EQ(events(EVENT_PANEL_ON_ALERT).size(), 1u);
    open("menu_bag");
    ASSERT_TRUE(isOpen("panel_mainTask"));
    // The dim goes to the top screen: the dialog below stays open but loses its own, and gets it
    // back once the bag closes.
    EXPECT_FALSE(panels().container("panel_mainTask")->dim->isVisible());
    EXPECT_TRUE(panels().container("menu_bag")->dim->isVisible());
    close("menu_bag");
    EXPECT_TRUE(panels().container("panel_mainTask")->dim->isVisible());
}

TEST_F(LayerPanelTest, ReopeningAnOpenCacheableScreenGoesThroughTheCache) {
    auto bag = addTestPanel("menu_bag");
    open("menu_bag");
    open("menu_bag");
    EXPECT_EQ(bag->builds, 1);
    // One init but two opens: the second request closes the shown screen into the cache and takes
    // it out again, so it opens afresh without a new build.
    EXPECT_EQ(bag->calls, (std::vector<std::string>{"init", "open", "close", "open"}));
    EXPECT_EQ(noticeList(3), (std::vector<std::string>{"onPanelOpen:menu_bag", "onPanelClose:menu_bag",
                                                        "onPanelOpen:menu_bag"}));
}

TEST_F(LayerPanelTest, ACoexistingScreenOpenedAgainIsOnlyShown) {
    auto task = addTestPanel("panel_mainTask");
    open("panel_mainTask");
    // Counted after the first open, so the comparison below measures just what the second one
    // adds.
    const size_t dicts = events(EVENT_UPDATE_PANELDICT).size();
    open("panel_mainTask");
    EXPECT_EQ(task->opens, 1);
    EXPECT_EQ(events(EVENT_UPDATE_PANELDICT).size(), dicts);
    EXPECT_EQ(guideNotices(1).size(), 1u);
    EXPECT_EQ(gameServer().receivedCount(plat::msg::cReqPushLuaTable), 1u);
}

TEST_F(LayerPanelTest, TheSeventhClosedScreenEvictsTheOldestAndReleasesItsSheet) {
    const std::vector<std::string> names = {"panel_menu", "menu_bag", "panel_minimap", "btn_main_rank",
                                            "main_mail", "btn_main_wing", "main_group"};
    for (const auto& n : names) addTestPanel(n);
    // Each open closes the screen before it, so six screens are cached when main_group opens. Its
    // close adds the seventh, one over the limit of six, and panel_menu, closed first, drops out
    // and gives back its sheet.
    for (const auto& n : names) open(n);
    close("main_group");
    EXPECT_EQ(panels().cachedNames(), (std::vector<std::string>{"menu_bag", "panel_minimap", "btn_main_rank",
                                                                 "main_mail", "btn_main_wing", "main_group"}));
    EXPECT_EQ(releasedSheets, std::vector<std::string>{"uipic/PanelMenu"});
    EXPECT_FALSE(panels().findByName("panel_menu"));

    open("menu_bag");  // from the cache; closing it again makes it the newest without growing
    close("menu_bag");
    EXPECT_EQ(panels().cachedNames().size(), 6u);
    EXPECT_EQ(panels().cachedNames().back(), "menu_bag");
}

TEST_F(LayerPanelTest, ASharedSheetIsReleasedUnderItsOwnersName) {
    ScreenRow row;
    row.name = "panel_hequ";
    row.panel.name = "PanelHeQuAct";
    // noCache makes the close destroy the screen, so its sheet is released at once and no eviction
    // is needed to see it.
    row.panel.res = row.panel.noBoader = row.panel.noCache = true;
    ScreenRegistry::instance().add(row);
    addTestPanel("panel_hequ");
    open("panel_hequ");
    ASSERT_TRUE(isOpen("panel_hequ"));
    close("panel_hequ");
    // The sheet goes by its owner's name, PanelCelebrationAct, not by the PanelHeQuAct of the row
    // that used it.
    EXPECT_EQ(releasedSheets, std::vector<std::string>{"uipic/PanelCelebrationAct"});
}

TEST_F(LayerPanelTest, EvictionSkipsTheEntryOfAnOpenScreen) {
    // A co-existing screen that the cache keeps (the main-task dialog's own row is not kept).
    setFlags("panel_mainTask", [](PanelEntry& e) {
        e.res = true;
        e.noCache = false;
    });
    addTestPanel("panel_mainTask");
    const std::vector<std::string> names = {"panel_menu", "menu_bag", "panel_minimap", "btn_main_rank", "main_mail",
                                            "btn_main_wing"};
    open("panel_mainTask");
    close("panel_mainTask");
    open("panel_mainTask");  // open again, its entry stays in the cache
    for (const auto& n : names) addTestPanel(n);
    for (const auto& n : names) open(n);
    // Five closes from the loop join panel_mainTask's entry to make six, and this one makes seven.
    // The oldest entry is panel_mainTask, but its screen is open and evicting it would destroy a
    // view in use, so panel_menu, the next oldest, goes instead.
    close("btn_main_wing");
    EXPECT_TRUE(isOpen("panel_mainTask"));
    auto cached = panels().cachedNames();
    EXPECT_EQ(cached.front(), "panel_mainTask");
    EXPECT_EQ(releasedSheets, std::vector<std::string>{"uipic/PanelMenu"});
}

TEST_F(LayerPanelTest, TheCloseButtonReturnsToTheScreenItCameFrom) {
    addTestPanel("panel_charge", TestPanel::script([&](auto& s) { s.withCloseButton = true; }));
    auto firstPay = addTestPanel("extend_firstPay");
    // from names the screen the close button leads back to, and mParam travels along: the 7 given
    // here has to turn up in extend_firstPay's extend.
    open("panel_charge", {{"from", "extend_firstPay"}, {"mParam", 7}});
    ASSERT_TRUE(tapName("panel_close"));
    EXPECT_FALSE(panels().container("panel_charge"));
    ASSERT_TRUE(isOpen("extend_firstPay"));
    EXPECT_EQ(firstPay->lastExtend["mParam"].asInt(), 7);
}

TEST_F(LayerPanelTest, ARowWithBtnCloseGetsAButtonOnTheRootsCorner) {
    addTestPanel("main_skill");
    open("main_skill");
    auto root = panels().container("main_skill")->root;
    auto button = root->getChildByName("panel_close");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getPosition(), plat::Vec2(400, 300));
    // A root that already has its panel_close gets no second button, and the call returns nothing.
    EXPECT_FALSE(LayerPanel::addButtonClose(plat::widgetCast<plat::Widget>(root)));
    ASSERT_TRUE(tapName("panel_close"));
    EXPECT_FALSE(panels().container("main_skill"));
}

// One row of the table below. arrange receives the fixture so that it can set dead or
// closedFunctions, and name is both the screen asked for and the one checked afterwards.
struct GateCase {
    const char* what;
    std::function<void(LayerPanelTest&)> arrange;
    const char* name;
    bool opens;
};

TEST_F(LayerPanelTest, Gates) {
    // The gates go by the name asked for, not by the screen it leads to. panel_charge and
    // panel_chongzhi share a screen, yet a dead player gets it just under the first name, and
    // PLATFORM_BANSHU lets it open just under the second. Likewise an entry for menu_wing closes
    // that name and leaves btn_main_wing open.
    const std::vector<GateCase> cases = {
        {"review build", [](auto&) { config::PLATFORM_BANSHU = true; }, "panel_charge", false},
        {"not in game", [](auto&) { MAIN_IS_IN_GAME = false; }, "menu_bag", false},
        {"dead: allowlisted", [](auto& t) { t.dead = true; }, "panel_relive", true},
        {"dead: charge", [](auto& t) { t.dead = true; }, "panel_charge", true},
        {"dead: setting", [](auto& t) { t.dead = true; }, "menu_setting", true},
        {"dead: first pay", [](auto& t) { t.dead = true; }, "extend_firstPay", true},
        {"dead: bag", [](auto& t) { t.dead = true; }, "menu_bag", false},
        {"no row", [](auto&) {}, "panel_nosuch", false},
        {"closed function", [](auto& t) { t.closedFunctions["menu_bag"] = {false, 40, "背包"}; }, "menu_bag", false},
        {"open", [](auto&) {}, "menu_bag", true},
        // A name that another name's screen serves passes its own gates.
        {"dead: the recharge link's name", [](auto& t) { t.dead = true; }, "panel_chongzhi", false},
        {"review build: the recharge link's name", [](auto&) { config::PLATFORM_BANSHU = true; }, "panel_chongzhi", true},
        {"closed under the menu's name", [](auto& t) { t.closedFunctions["menu_wing"] = {false, 59, "翅膀"}; },
         "menu_wing", false},
        {"open under the HUD's name", [](auto& t) { t.closedFunctions["menu_wing"] = {false, 59, "翅膀"}; },
         "btn_main_wing", true},
    };
    for (const char* n : {"panel_charge", "panel_relive", "menu_setting", "extend_firstPay", "menu_bag", "btn_main_wing"})
        addTestPanel(n, {}, n == std::string("menu_bag") ? "PanelBag" : "PanelTest");
    for (const auto& c : cases) {
        // Runs first so that a screen left open by the previous row cannot make isOpen true for
        // this one; the resets after it keep that row's arrange from leaking in.
        close("all");
        config::PLATFORM_BANSHU = false;
        MAIN_IS_IN_GAME = true;
        dead = false;
        closedFunctions.clear();
        c.arrange(*this);
        open(c.name);
        EXPECT_EQ(isOpen(c.name), c.opens) << c.what;
    }
    config::PLATFORM_BANSHU = false;
}

// Both names of a family open its one screen, built once; the close and the guide
// notices follow the name asked for, and the recharge flag only the recharge link's.
TEST_F(LayerPanelTest, TheNamesOfAFamilyOpenOneScreen) {
    auto charge = addTestPanel("panel_charge");
    open("panel_chongzhi", {{"tab", 2}});
    ASSERT_TRUE(isOpen("panel_chongzhi"));
    EXPECT_TRUE(game.rechargeOn);
    EXPECT_EQ(charge->lastExtend["tab"].asInt(), 2);
    EXPECT_EQ(charge->lastExtend["str"].asString(), "panel_chongzhi");
    close("panel_charge");
    EXPECT_FALSE(isOpen("panel_chongzhi"));
    EXPECT_FALSE(game.rechargeOn);
    open("panel_charge");
    EXPECT_FALSE(game.rechargeOn);
    close("panel_chongzhi");
    EXPECT_FALSE(isOpen("panel_charge"));
    EXPECT_EQ(charge->builds, 1);
    EXPECT_EQ(charge->calls, (std::vector<std::string>{"init", "open", "close", "open", "close"}));
    EXPECT_FALSE(panels().findByName("panel_chongzhi"));
    // A close notice carries the name the screen was opened under, not the one passed to close:
    // the first close asks for panel_charge but reports panel_chongzhi, and the second does the
    // reverse.
    EXPECT_EQ(noticeList(4), (std::vector<std::string>{"onPanelOpen:panel_chongzhi", "onPanelClose:panel_chongzhi",
                                                        "onPanelOpen:panel_charge", "onPanelClose:panel_charge"}));
    // The guide finds the screen's widgets under either name.
    EXPECT_TRUE(panels().getGuideWidget("panel_chongzhi", "root_panel_charge"));
}

TEST_F(LayerPanelTest, AClosedFunctionShowsItsNotice) {
    addTestPanel("menu_bag");
    closedFunctions["menu_bag"] = {false, 40, "背包"};
    open("menu_bag");
    const Value* queue = NetClient->alertQueue("alert");
    ASSERT_TRUE(queue);
    ASSERT_EQ(queue->size(), 1u);
    EXPECT_NE((*queue)[size_t(0)].toJson().find("背包功能暂未开放，40级开放"), std::string::npos);
}

TEST_F(LayerPanelTest, AnUnbuiltScreenRefusesBeforeAnythingCloses) {
    addTestPanel("menu_bag");
    open("menu_bag");
    // The refusal has to come before the step that closes other screens, or the player would lose
    // the bag and get nothing in its place.
    open("extend_world");  // declared, module not built
    EXPECT_TRUE(isOpen("menu_bag"));
    EXPECT_FALSE(panels().container("extend_world"));
}

TEST_F(LayerPanelTest, ASheetArrivingAfterTheCloseBuildsNothing) {
    auto bag = addTestPanel("menu_bag");
    setFlags("menu_bag", [](PanelEntry& e) { e.res = true; });
    // request leaves the screen pending on its sheet, so the close can come first. The steps
    // afterwards let the sheet arrive, and by then the request must be forgotten.
    request("menu_bag");
    EXPECT_EQ(bag->builds, 0);  // waits for the sheet
    close("menu_bag");
    step(3);
    EXPECT_EQ(bag->builds, 0);
    request("menu_bag");
    // Here nothing closes the screen, but the game is left while the sheet is pending. The flag
    // has to be true when request runs, or the gate would refuse and the wait would go untested.
    MAIN_IS_IN_GAME = false;
    step(3);
    EXPECT_EQ(bag->builds, 0);
}

TEST_F(LayerPanelTest, BlockedAreasAreReportedOnOpenAndClearedOnClose) {
    addTestPanel("menu_bag", TestPanel::script([&](auto& s) { 
        s.children = {"blockA"};
        // missing names no child, so two names give one reported area; an unknown name is skipped
        // and does not spoil the list.
        s.blocked = std::vector<std::string>{"blockA", "missing"};
     }));
    open("menu_bag");
    auto blocks = events(EVENT_GESTURE_BLOCK);
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0]["block"].size(), 1u);
    const Value& r = blocks[0]["block"][size_t(0)];
    EXPECT_FLOAT_EQ(r["width"].asNumber(), 80 * Const::gameScale());
    close("menu_bag");
    blocks = events(EVENT_GESTURE_BLOCK);
    ASSERT_EQ(blocks.size(), 2u);
    // The close sends an event with an empty list, without which a listener would keep the old
    // area.
    EXPECT_EQ(blocks[1]["block"].size(), 0u);
}

TEST_F(LayerPanelTest, OutsideTaps) {
    auto relive = addTestPanel("panel_relive");
    open("panel_relive");
    plat::testing::tapAt({10, 10});
    EXPECT_TRUE(isOpen("panel_relive"));  // noBg: swallowed, nothing closes
    close("all");

    // With showTips set on the root, an outside tap is passed to the module once and the screen
    // stays open.
    addTestPanel("menu_bag", TestPanel::script([&](auto& s) { s.onBuild = [](plat::Node& r) { r.setProp("showTips", true); }; }));
    open("menu_bag");
    plat::testing::tapAt({10, 10});
    EXPECT_TRUE(isOpen("menu_bag"));
    EXPECT_EQ(panels().module("menu_bag") ? std::static_pointer_cast<TestPanel>(panels().module("menu_bag"))->topCloses : 0, 1);
    close("all");

    addTestPanel("panel_menu");
    open("panel_menu");
    plat::testing::tapAt({10, 10});
    EXPECT_FALSE(panels().container("panel_menu"));
}

TEST_F(LayerPanelTest, CloseRequests) {
    addTestPanel("menu_bag");
    open("menu_bag");
    close("");
    EXPECT_TRUE(isOpen("menu_bag"));
    // dir 0 slides to the left. After 0.1 s the screen is still registered with x below 750; after
    // 0.25 s in all it has left the containers for the cache.
    close("menu_bag", {{"anima", true}, {"dir", 0}});
    advance(0.1);
    EXPECT_LT(panels().container("menu_bag")->widget->getPositionX(), 750);
    advance(0.15);
    EXPECT_FALSE(panels().container("menu_bag"));
    const auto* cachedWidget = panels().findByName("menu_bag").get();
    ASSERT_TRUE(cachedWidget);
    // The view is cached where the slide left it, at 750 - 1000 = -250, so an open that did not
    // reset x would show it far from its place.
    EXPECT_FLOAT_EQ(cachedWidget->getPositionX(), 750 - 1000);
    open("menu_bag");  // the cache hit undoes the slide
    EXPECT_FLOAT_EQ(panels().container("menu_bag")->widget->getPositionX(), 750);
}

TEST_F(LayerPanelTest, ARefusedCloseAfterASlideBringsTheScreenBack) {
    // The screen outlives this body (the scene's exit closes it), so it shares its answer.
    auto allow = std::make_shared<bool>(false);
    addTestPanel("menu_bag", TestPanel::script([allow](auto& s) {
        s.checkClose = [allow]() -> std::optional<bool> { return *allow; };
    }));
    open("menu_bag");
    close("menu_bag", {{"anima", true}, {"dir", 1}});
    // Longer than the slide, so the refusal has been given by now and x must be back at 750
    // instead of where the slide ended.
    advance(0.3);
    ASSERT_TRUE(isOpen("menu_bag"));
    EXPECT_FLOAT_EQ(panels().container("menu_bag")->widget->getPositionX(), 750);
}

TEST_F(LayerPanelTest, VisibilityOfTheManager) {
    addTestPanel("menu_bag");
    NetClient->dispatchEvent(EVENT_HANDLE_LAYERPANEL_VISIBLE, {});
    EXPECT_FALSE(panels().isVisible());
    open("menu_bag");
    EXPECT_TRUE(panels().isVisible());
}

TEST_F(LayerPanelTest, ARootlessScreenStaysRegisteredAndHidden) {
    addTestPanel("menu_bag", TestPanel::script([&](auto& s) { s.rootless = true; }));
    open("menu_bag");
    // The container exists although isOpen is false, and keeping that entry is what lets the close
    // below find the screen by name.
    ASSERT_TRUE(panels().container("menu_bag"));
    EXPECT_FALSE(isOpen("menu_bag"));
    close("menu_bag");
    EXPECT_FALSE(panels().container("menu_bag"));
}

TEST_F(LayerPanelTest, TestModeCachesNothing) {
    config::CONFIG_TEST_MODE = true;
    auto bag = addTestPanel("menu_bag");
    open("menu_bag");
    close("menu_bag");
    open("menu_bag");
    // Two opens with a close between them build twice here, where the cache would have kept the
    // count at 1.
    EXPECT_EQ(bag->builds, 2);
    EXPECT_TRUE(panels().cachedNames().empty());
    config::CONFIG_TEST_MODE = false;
}

TEST_F(LayerPanelTest, GuideWidgetsComeFromOpenAndCachedScreens) {
    addTestPanel("menu_bag", TestPanel::script([&](auto& s) { s.children = {"btn_x"}; }));
    EXPECT_FALSE(panels().getGuideWidget("menu_bag", "btn_x"));
    open("menu_bag");
    auto found = panels().getGuideWidget("menu_bag", "btn_x");
    ASSERT_TRUE(found);
    // second tells where the widget was found: true on an open screen, false on one in the cache.
    EXPECT_TRUE(found->second);
    close("menu_bag");
    found = panels().getGuideWidget("menu_bag", "btn_x");
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->second);
}

TEST_F(LayerPanelTest, LeavingTheSceneClosesEverything) {
    auto bag = addTestPanel("menu_bag");
    open("menu_bag");
    // Leaving the scene has to give the open screen its close call, once, and take its name off
    // the stack.
    panels().removeFromParent();
    EXPECT_EQ(bag->closes, 1);
    EXPECT_TRUE(panels().stack().empty());
}

}  // namespace
}  // namespace app
