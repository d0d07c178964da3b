// The frame loop, the scene's own pushes and events, the target head and the exit.
#include "platform/ui/widget.h"
#include "tests/support/platform/widget_helpers.h"
#include "src/app/scenes/scene_game_frame.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/user_config.h"
#include "tests/app/scenes/game_scene_fixture.h"

namespace gs {
namespace {

using app::UISceneGame;
using app::scene_game::view;

// Shortcuts to the target head's widgets and to the pushes the scene listens for. The head is read
// through view(), which the scene module shares with its tests, so these helpers are useful only
// after enter().
class GameSceneFrame : public GameSceneTest {
protected:
    // The entity has to exist already, because the lookup result is used without a check.
    void setAttr(int id, int index, plat::Value v) { plat::NetCC::instance().getGhostByID(id)->setNetValue(index, std::move(v)); }
    double barPercent(const char* name) {
        auto bar = std::dynamic_pointer_cast<app::UILoadingBar>(view().head[name]);
        // -1 cannot be a real percentage, so a missing or differently typed widget fails the
        // comparison instead of passing as an empty bar.
        return bar ? bar->getPercent() : -1;
    }
    // A widget that is absent counts as not visible, so EXPECT_FALSE on this also passes when the
    // layout has no such widget.
    bool visible(const char* name) { return view().head[name] && view().head[name]->isVisible(); }
    // The payload travels as JSON text and is parsed by the receiver, which lets a test send text
    // that is not JSON.
    void panelData(const std::string& type, const std::string& json) {
        raise("EVENT_PUSH_PANEL_DATA", {{"type", plat::Value(type)}, {"data", plat::Value(json)}});
    }
    plat::NodePtr deathNotice() { return scene->getChildByName("deathNotice"); }
};

TEST_F(GameSceneFrame, TheHeadRefreshesOnTheTenthInGameFrameOnly) {
    world->enterGhost(21, w::GHOST_PLAYER, "p", 22, 20, {{w::net_hp, 50}, {w::net_maxhp, 100}});
    enter();
    plat::CCGhostManager::instance().selectSomeOne(21);
    ASSERT_EQ(barPercent("pos_hp"), 50);
    setAttr(21, w::net_hp, 30);
    // The head already showed 50 when it was selected. The new value of 30 is written behind its
    // back and must wait for the periodic refresh.
    setAttr(21, w::net_attacked_time, app::game.getSkipTime());
    view().frame = 0;  // as the enter leaves it
    const long long tick = app::game.ClockTick;
    // Frames with the player out of the game are not counted.
    app::MAIN_IS_IN_GAME = false;
    // Five frames are run outside the game. Were they counted, the refresh would come after five
    // more in-game frames (5 + 5 = 10) and the check after nine frames would already read 30.
    for (int i = 0; i < 5; ++i) app::game_scene_update(0);
    EXPECT_EQ(app::game.ClockTick, tick);
    app::MAIN_IS_IN_GAME = true;
    for (int i = 0; i < 9; ++i) app::game_scene_update(0);
    EXPECT_EQ(barPercent("pos_hp"), 50);
    app::game_scene_update(0);
    EXPECT_EQ(barPercent("pos_hp"), 30);
    // Nine frames and then one more advance the clock by ten, and the five frames outside the game
    // add nothing.
    EXPECT_EQ(app::game.ClockTick, tick + 10);
}

TEST_F(GameSceneFrame, APlayerHeadShowsHpAndMpPercents) {
    world->enterGhost(21, w::GHOST_PLAYER, "p", 22, 20,
                      {{w::net_hp, 50}, {w::net_maxhp, 100}, {w::net_mp, 25}, {w::net_maxmp, 100}});
    enter();
    plat::CCGhostManager::instance().selectSomeOne(21);
    EXPECT_EQ(barPercent("pos_hp"), 50);
    EXPECT_EQ(barPercent("pos_mp"), 25);
    EXPECT_TRUE(visible("box_player"));
    EXPECT_FALSE(visible("box_boss"));
    EXPECT_EQ(last("EVENT_EXTEND_VISIBLE")["visible"].truthy(), false);
}

// The private-chat button of a selected player: the chat opens unless the player is on
// the blacklist, which gets the notice instead; the head hides either way.
TEST_F(GameSceneFrame, ThePrivateChatButtonChatsWithTheShownPlayerUnlessBlacklisted) {
    world->enterGhost(21, w::GHOST_PLAYER, "阿牛", 22, 20, {{w::net_hp, 50}, {w::net_maxhp, 100}});
    enter();
    struct Case {
        int relation;
        const char* opened;  // the open event's screen, "" for none
        std::vector<std::string> alerts;
    } cases[] = {
        {0, "main_friend", {}},
        {100, "main_friend", {}},
        {101, "main_friend", {}},
        {102, "", {"已屏蔽[阿牛]无法私聊"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        auto info = std::make_shared<app::FriendInfo>();
        info->name = "阿牛";
        info->title = c.relation;
        app::NetClient->mFriends["阿牛"] = info;
        // The alert list lives in the client and would otherwise carry lines over from the
        // previous case.
        app::NetClient->m_alertListAlert = plat::Value::list();
        // The previous tap hid the head. Dropping the selection first makes selecting 21 a change
        // again, which brings the head back for this case.
        plat::CCGhostManager::instance().selectSomeOne(0);
        plat::CCGhostManager::instance().selectSomeOne(21);
        ASSERT_TRUE(visible("btnPrivateChat"));
        const size_t opens = count("EVENT_OPEN_PANEL");
        plat::testing::tapAt(plat::testing::centreOf(*view().head["btnPrivateChat"]));
        // An empty string's first character is the terminator, so a case with no screen expects no
        // further open event.
        EXPECT_EQ(count("EVENT_OPEN_PANEL"), opens + (*c.opened ? 1 : 0));
        if (*c.opened) {
            EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), c.opened);
        }
        std::vector<std::string> alerts;
        for (const auto& v : app::NetClient->m_alertListAlert.asList()) alerts.push_back(v.toString());
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_FALSE(view().headRoot.lock()->isVisible());
        // Closes the chat before the next round, so that an open panel does not affect the next
        // tap.
        raise("EVENT_CLOSE_PANEL", {{"str", plat::Value("main_friend")}});
        step(2);
    }
}

TEST_F(GameSceneFrame, AnOrdinaryMonsterShowsNoBoxAndHidingGivesTheActivityButtonsBack) {
    world->enterGhost(31, w::GHOST_MONSTER, "m", 22, 20, {{w::net_isboss, 0}});
    enter();
    plat::CCGhostManager::instance().selectSomeOne(31);
    EXPECT_TRUE(view().headRoot.lock()->isVisible());
    EXPECT_FALSE(visible("box_player"));
    EXPECT_FALSE(visible("box_boss"));
    // Unlike a player's head, an ordinary monster's head does not raise the event that hides the
    // activity buttons. Hiding the head raises it with true all the same.
    EXPECT_EQ(count("EVENT_EXTEND_VISIBLE"), 0u);
    UISceneGame.hideUIPlayer();
    EXPECT_TRUE(last("EVENT_EXTEND_VISIBLE")["visible"].truthy());
}

TEST_F(GameSceneFrame, BossDropsFillTheirCellsAndTheNextBossStartsEmpty) {
    world->enterGhost(31, w::GHOST_MONSTER, "boss", 22, 20, {{w::net_isboss, 1}, {w::net_cloth, 2001}});
    world->enterGhost(32, w::GHOST_MONSTER, "boss2", 21, 20, {{w::net_isboss, 1}, {w::net_cloth, 2002}});
    enter();
    plat::CCGhostManager::instance().selectSomeOne(31);
    EXPECT_TRUE(visible("box_boss"));
    EXPECT_FALSE(visible("lbl_boss_owner"));
    // Cells 1, 2, 4 and 5 get item ids. The zero in drop3 and the text in drop6 are no items, so
    // those two cells stay hidden while the ones after drop3 are still filled.
    panelData("showBossDropItems", R"({"drop1":5,"drop2":6,"drop3":0,"drop4":7,"drop5":8,"drop6":"x"})");
    const bool expected[] = {true, true, false, true, true, false};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(visible(("drop" + std::to_string(i)).c_str()), expected[i - 1]) << i;
    // No drop data is sent for the second boss, so a cell still visible here would be left over
    // from the first.
    plat::CCGhostManager::instance().selectSomeOne(32);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(visible(("drop" + std::to_string(i)).c_str())) << i;
}

TEST_F(GameSceneFrame, LowHpWarningTable) {
    enter();
    struct Case {
        int hp;
        bool shielded;
        bool shown;
    };
    // The rows run on one scene, so each also tests the change from the row before. 20 is shown
    // and 21 is not, which fixes the limit; zero is not low but dead, and the shield suppresses a
    // low value. The last row repeats the first to prove that the notice comes back after being
    // hidden.
    const Case cases[] = {{20, false, true}, {21, false, false}, {0, false, false}, {10, true, false}, {20, false, true}};
    for (const Case& c : cases) {
        setAttr(1, w::net_hp, c.hp);
        app::G_.set("ShieldRedWaring", c.shielded ? 1 : 0);
        UISceneGame.handleHPMPChange();
        ASSERT_TRUE(deathNotice());
        EXPECT_EQ(deathNotice()->isVisible(), c.shown) << c.hp << " " << c.shielded;
        // The notice's action must stop along with it, not run on while it is hidden.
        EXPECT_EQ(deathNotice()->getNumberOfRunningActions() > 0, c.shown) << c.hp;
    }
    // G_ is global and outlives the test, so the shield is switched off again for whatever runs
    // next.
    app::G_.set("ShieldRedWaring", 0);
}

TEST_F(GameSceneFrame, BuffIconFiles) {
    using app::scene_game::buffIconFile;
    // A level adds a suffix to the file name and a missing level leaves it off. Id 0 is a buff
    // like any other, 79 shares the icon of 40, and an id without an icon gives nullopt.
    EXPECT_EQ(buffIconFile(7, plat::Value(3)), "picicon/status_exp_3.png");
    EXPECT_EQ(buffIconFile(7, plat::Value()), "picicon/status_exp.png");
    EXPECT_EQ(buffIconFile(0, plat::Value()), "picicon/status_dun.png");
    EXPECT_EQ(buffIconFile(79, plat::Value()), buffIconFile(40, plat::Value()));
    EXPECT_EQ(buffIconFile(5, plat::Value()), std::nullopt);
}

TEST_F(GameSceneFrame, AMissingBuffIconLeavesNoCellBehind) {
    enter();
    // Counted after enter(), so the difference can come only from the two buff events. The first
    // has an icon name, the second has none at all.
    const size_t before = scene->getChildrenCount();
    raise("EVENT_BUFF_GOT_ANIMATION", {{"buff_id", plat::Value(7)}, {"buff_level", plat::Value(3)}});
    raise("EVENT_BUFF_GOT_ANIMATION", {{"buff_id", plat::Value(5)}});
    step(2);
    EXPECT_EQ(scene->getChildrenCount(), before);
}

TEST_F(GameSceneFrame, TaskTipsAcceptPlainFileNamesOnly) {
    using app::scene_game::taskTipsFile;
    EXPECT_EQ(taskTipsFile(plat::Value("task_tip_3")), "needload/task_tip_3.png");
    // Separators would let a pushed name leave the needload folder. The empty name and the one
    // with a line break are refused as well.
    for (const char* bad : {"../etc/passwd", "a/b", "a\\b", "", "x\ny"})
        EXPECT_EQ(taskTipsFile(plat::Value(bad)), std::nullopt) << bad;
    // Each character here is acceptable, so it is the length that refuses it.
    EXPECT_EQ(taskTipsFile(plat::Value(std::string(200, 'a'))), std::nullopt);
    EXPECT_EQ(taskTipsFile(plat::Value(12)), std::nullopt);
}

TEST_F(GameSceneFrame, OfflineIdlingStartStopAndARestart) {
    enter();
    panelData("PanelOffline", R"({"cmd":"start"})");
    // 30 and 40 add up to 70, longer than the idle time that ends the game further down. Still
    // being in the game shows that the stop cancelled the countdown.
    advance(30);
    panelData("PanelOffline", R"({"cmd":"stop"})");
    advance(40);
    EXPECT_TRUE(app::MAIN_IS_IN_GAME);
    panelData("PanelOffline", R"({"cmd":"start"})");
    advance(30);
    panelData("PanelOffline", R"({"cmd":"start"})");
    // 89 have passed since the earlier start but only 59 since the second, so a restart has to
    // replace the running countdown. Two more make 61 and the player leaves.
    advance(59);
    EXPECT_TRUE(app::MAIN_IS_IN_GAME);
    advance(2);
    EXPECT_FALSE(app::MAIN_IS_IN_GAME);  // back to the character selection
}

TEST_F(GameSceneFrame, PanelOneOpensTheNamedScreenOnly) {
    enter();
    panelData("PanelOne", R"({"panelName":"panel_bag"})");
    // A panelName that is not a string and a payload that does not parse are both dropped, so the
    // single event counted below is the one for panel_bag.
    panelData("PanelOne", R"({"panelName":7})");
    panelData("PanelOne", "not json");
    ASSERT_EQ(count("EVENT_OPEN_PANEL"), 1u);
    EXPECT_EQ(last("EVENT_OPEN_PANEL")["str"].asString(), "panel_bag");
}

TEST_F(GameSceneFrame, MainUiVisibilityLeavesTopAndBottomCentreAlone) {
    // Real layouts are needed because the checks dereference the handles, which a failed load
    // would leave empty.
    for (const char* name : {"LTPart", "TCPart", "CBPart", "RTPart"}) {
        plat::FileUtils::instance().createDirectory(writablePath() + "uilayout");
        plat::FileUtils::instance().writeStringToFile(
            std::string("LUA_RET={\n{n=\"") + name + "\",id=1,parent=0,type=0,x=0,y=0,w=10,h=10,ax=0,ay=0,v=true,},\n}\n",
            writablePath() + "uilayout/" + name + ".uif");
    }
    enter();
    raise("EVENT_MAINUI_VISIBLE", {{"visible", plat::Value(false)}});
    EXPECT_FALSE(UISceneGame.m_ltPartUI->isVisible());
    EXPECT_FALSE(UISceneGame.m_rtPartUI->isVisible());
    EXPECT_TRUE(UISceneGame.m_tcPartUI->isVisible());
    EXPECT_TRUE(UISceneGame.m_cbPartUI->isVisible());
}

TEST_F(GameSceneFrame, TheExitClearsTheSceneState) {
    world->enterGhost(21, w::GHOST_PLAYER, "p", 22, 20);
    enter();
    plat::CCGhostManager::instance().selectSomeOne(21);
    // An idle countdown and a shown head are left active on purpose, so that the exit has running
    // actions and a shownId to clear.
    panelData("PanelOffline", R"({"cmd":"start"})");
    app::scene_game_exit(scene);
    EXPECT_FALSE(app::MAIN_IS_IN_GAME);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(view().shownId, 0);
    EXPECT_FALSE(UISceneGame.m_ltPartUI);
    EXPECT_EQ(plat::CCGhostManager::instance().pixesGhostCount(), 0u);
    EXPECT_EQ(plat::NetCC::instance().ghostCount(), 0u);
}

}  // namespace
}  // namespace gs
