// Entering the game scene: the HUD is assembled in its order and z-order, the start-up
// requests go out in order, and guide locators resolve by their rules.
#include <algorithm>

#include "platform/core/file_utils.h"
#include "protocol/message_table.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/ui/UIRedDot.h"
#include "tests/app/scenes/game_scene_fixture.h"

namespace gs {
namespace {

using app::UISceneGame;
namespace msg = plat::msg;

const char* const kPartLayouts[] = {"LTPart", "RTPart", "RBPart", "LCPart", "LBPart", "TCPart", "CBPart", "InfoPart"};

// Writes small part layouts into the writable path before enter() runs, so that the parts load
// known trees. The files have to exist before the scene is built, because the handles are filled
// during the enter.
class GameSceneEnter : public GameSceneTest {
protected:
    // A small layout for a part: its root and one named child.
    void writePartLayout(const std::string& name, const std::string& child = "child") {
        // The root carries the part's own name and the child hangs under it through parent=1. A
        // locator can therefore be tested against both: "LCPart" finds the root and "child" the
        // node inside it.
        const std::string text = "LUA_RET={\n{n=\"" + name + "\",id=1,parent=0,type=0,x=0,y=0,w=100,h=50,ax=0,ay=0,v=true,},\n"
                                 "{n=\"" + child + "\",id=2,parent=1,type=0,x=10,y=10,w=20,h=20,ax=0,ay=0,v=true,},\n}\n";
        plat::FileUtils::instance().createDirectory(writablePath() + "uilayout");
        // A fatal assertion in a helper leaves only the helper, so the calling test still goes on
        // to enter() after a failed write.
        ASSERT_TRUE(plat::FileUtils::instance().writeStringToFile(text, writablePath() + "uilayout/" + name + ".uif"));
    }
    // A layout that does not parse, so the part's load fails whatever the project ships.
    void writeBrokenLayout(const std::string& name) {
        plat::FileUtils::instance().createDirectory(writablePath() + "uilayout");
        ASSERT_TRUE(plat::FileUtils::instance().writeStringToFile("not a layout", writablePath() + "uilayout/" + name + ".uif"));
    }
    void writeAllPartLayouts(const std::string& except = "") {
        // RBPart gets btn_sub in place of the common child name because the mSubMenu locator
        // searches that part. With "child" there as well, the case that expects mSubMenu not to
        // find "child" would fail.
        for (const char* name : kPartLayouts)
            if (name != except) writePartLayout(name, std::string(name) == "RBPart" ? "btn_sub" : "child");
    }
};

TEST_F(GameSceneEnter, BuildsEveryPieceAtItsZOrderAfterTheHookReturns) {
    writeAllPartLayouts();
    enter(3);
    struct Row {
        const char* name;
        plat::NodePtr node;
        int z;
    };
    // The table copies the handles, so it has to be built after enter(). Built earlier, each row
    // would keep an empty node.
    const std::vector<Row> rows = {
        {"lt", UISceneGame.m_ltPartUI, 20},   {"rt", UISceneGame.m_rtPartUI, 9},    {"rb", UISceneGame.m_rbPartUI, 9},
        {"lc", UISceneGame.m_lcPartUI, 10},   {"lb", UISceneGame.m_lbPartUI, 12},   {"tc", UISceneGame.m_tcPartUI, 10},
        {"cb", UISceneGame.m_cbPartUI, 15},   {"info", UISceneGame.InfoPart, 300},  {"tips", UISceneGame.m_layerTips, 106},
        {"alert", UISceneGame.m_layerAlert, 110}, {"tipsManager", UISceneGame.m_tipsManager, 105},
        {"panel", UISceneGame.m_LayerPanel, 50}, {"rocker", UISceneGame.m_layerRocker, 6},
        {"touch", UISceneGame.m_layerTouch, 300}, {"guide", UISceneGame.m_layerGuide, 200},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(r.node) << r.name;
        EXPECT_EQ(r.node->getParent(), scene.get()) << r.name;
        EXPECT_EQ(r.node->getLocalZOrder(), r.z) << r.name;
    }
    auto head = scene->getChildByName("UIPlayer");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->getLocalZOrder(), 8);
    EXPECT_FALSE(head->isVisible());
    // Equal z-orders stack in the order added: right-top before right-bottom.
    const auto& children = scene->getChildren();
    // Gives the position in the scene's child list. A node that is not a child gives the list's
    // size, so it would sort behind the real children.
    auto at = [&](const plat::NodePtr& n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    EXPECT_LT(at(UISceneGame.m_rtPartUI), at(UISceneGame.m_rbPartUI));
    EXPECT_LT(at(UISceneGame.m_lcPartUI), at(UISceneGame.m_tcPartUI));
}

TEST_F(GameSceneEnter, AFailedLayoutEmptiesOnlyItsHandle) {
    writeAllPartLayouts("RBPart");
    // Written after the others, which skipped this part, so RBPart is the one layout that fails.
    // The checks below show that parts built before and after it, and the panel layer, still get
    // their handles.
    writeBrokenLayout("RBPart");
    enter();
    EXPECT_FALSE(UISceneGame.m_rbPartUI);
    EXPECT_TRUE(UISceneGame.m_ltPartUI);
    EXPECT_TRUE(UISceneGame.m_cbPartUI);
    EXPECT_TRUE(UISceneGame.m_LayerPanel);
}

TEST_F(GameSceneEnter, NoMapStopsTheEnterBeforeTheFlag) {
    writeAllPartLayouts();
    // The layouts are all valid here, so the empty handles checked below come from the missing map
    // ID and not from a failed load.
    app::NetClient->mNetMap.mMapID = plat::Value();
    enter();
    EXPECT_FALSE(app::MAIN_IS_IN_GAME);
    EXPECT_FALSE(UISceneGame.m_ltPartUI);
    EXPECT_FALSE(UISceneGame.m_LayerPanel);
    EXPECT_EQ(count("EVENT_CHECK_BETTER_EQUIP"), 0u);
}

TEST_F(GameSceneEnter, ASocketErrorInTheBuildLeavesTheLaterStepsUndone) {
    // A skill that can rise would normally raise the red dot during the enter. Setting it up makes
    // the count of zero below meaningful: the red-dot step was not reached, rather than having
    // nothing to show.
    app::NetClient->skillRed[2001] = true;
    // The error arrives in the middle of the start-up requests.
    app::NetClient->addEventListener("EVENT_CHECK_BETTER_EQUIP",
                                     [](const plat::Value&) { app::NetClient->dispatchEvent("EVENT_SOCKET_ERROR"); });
    enter();
    EXPECT_FALSE(app::MAIN_IS_IN_GAME);
    EXPECT_EQ(count("EVENT_SHOW_REDPOINT"), 0u);
    auto overlay = scene->getChildByName("waitLayer");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
}

struct WelcomeCase {
    int level;
    int taskState;
    bool hasTask;
    bool welcome;
};

class Welcome : public GameSceneEnter, public ::testing::WithParamInterface<WelcomeCase> {};

TEST_P(Welcome, OnlyALevelOneCharacterWithTheFirstTaskState) {
    const WelcomeCase c = GetParam();
    // Level and task are put in place before enter(), because the welcome tip is decided while the
    // scene starts up.
    plat::NetCC::instance().getGhostByID(1)->setNetValue(w::net_level, c.level);
    if (c.hasTask) {
        app::NetTask task;
        task.mTaskID = 1000;
        task.mState = c.taskState;
        app::NetClient->mTasks[1000] = task;
    }
    enter();
    // The count is tested first, so last() is not asked for an event that was never recorded.
    const bool shown = count("EVENT_SHOW_TIPS") == 1 && last("EVENT_SHOW_TIPS")["str"].asString() == "welcome";
    EXPECT_EQ(shown, c.welcome);
}

// The first row is the one that welcomes. Each other row changes a single condition of it: level
// 2, task state 100015, or no task at all.
INSTANTIATE_TEST_SUITE_P(Cases, Welcome,
                         ::testing::Values(WelcomeCase{1, 100014, true, true}, WelcomeCase{2, 100014, true, false},
                                           WelcomeCase{1, 100015, true, false}, WelcomeCase{1, 100014, false, false}));

TEST_F(GameSceneEnter, TheSkillRedDotIsRaisedOnceHoweverManySkillsCanRise) {
    // Three skills qualify, yet one event is expected: the dot marks the menu entry, not the
    // single skill.
    for (int id : {2001, 2002, 2003}) app::NetClient->skillRed[id] = true;
    enter();
    ASSERT_EQ(count("EVENT_SHOW_REDPOINT"), 1u);
    EXPECT_EQ(last("EVENT_SHOW_REDPOINT")["lv"].asInt(), 2022);
    EXPECT_EQ(last("EVENT_SHOW_REDPOINT")["index"].asInt(), 1);
}

TEST_F(GameSceneEnter, NoSkillToRaiseRaisesNoRedDot) {
    // The entry exists but is false, so this covers a known skill that cannot rise, not just an
    // empty table.
    app::NetClient->skillRed[2001] = false;
    enter();
    EXPECT_EQ(count("EVENT_SHOW_REDPOINT"), 0u);
}

TEST_F(GameSceneEnter, StartupRequestsGoOutInOrderOnTheWire) {
    // The script is laid down before the client connects. Its six waits for a table push, here and
    // below, match the six pushes in the expected list; the mail and friend requests arrive
    // between them and are passed over. The last push is enterGame, so the script finishes only
    // once the whole sequence has arrived.
    gameServer().accept().readUntil(msg::cReqPushLuaTable).readUntil(msg::cReqPushLuaTable).readUntil(msg::cReqPushLuaTable);
    gameServer().readUntil(msg::cReqPushLuaTable);
    // The left-centre part asks for its trackers while it builds.
    gameServer().readUntil(msg::cReqPushLuaTable).readUntil(msg::cReqPushLuaTable);
    app::NetClient->connect("127.0.0.1", gameServer().port());
    // The connection must be up before enter(), since the requests go out while the scene is
    // built.
    ASSERT_TRUE(gameServer().pumpUntil([] { return app::NetClient->_connected; }));
    enter();
    ASSERT_TRUE(gameServer().pumpScript()) << gameServer().failure();
    std::vector<std::string> seen;
    for (const auto& r : gameServer().received()) {
        if (r.id == msg::cReqPushLuaTable) {
            auto body = r.body();
            // The path is read in a statement of its own because the body is consumed in order.
            // Two reads joined in one expression could be evaluated in either order and swap path
            // and payload.
            const std::string path = body.readString();
            seen.push_back(path + " " + body.readString());
        } else if (r.id == msg::cReqGetMails) {
            seen.push_back("mails");
        } else if (r.id == msg::cReqFriendFresh) {
            seen.push_back("friends");
        }
    }
    // The right-top part asks for the server day as it is built, before the layers.
    const std::vector<std::string> expected = {
        R"(gui.PanelGem.handlePanelData {"actionid":"getServerDay","params":{}})",
        "gui.PanelBoss.onPanelData {\"actionid\":\"showLeftTip\"}", "gui.PanelDart.handlePanelData {\"actionid\":\"initOK\"}",
        "gui.moduleRedPoint.reqRedPointInfo ", "mails", "gui.PanelLoadAward.onPanelData downall", "friends",
        "player.onClientData {\"actionid\":\"enterGame\"}"};
    // Comparing the whole list catches a missing, repeated or misplaced request of these three
    // kinds. Other message ids are left out of the list above.
    EXPECT_EQ(seen, expected);
}

TEST_F(GameSceneEnter, GuideLocatorsFollowTheirRules) {
    writeAllPartLayouts();
    enter();
    struct Case {
        const char* root;
        const char* node;
        bool found;
    };
    // A part's handle name searches that part, its root included. mSubMenu searches the
    // right-bottom part, which was written with btn_sub. An unknown root finds nothing, and
    // neither does LayerPanel here, as panel_bag was never opened.
    const Case cases[] = {
        {"m_lcPartUI", "child", true},  {"m_lcPartUI", "nothing", false}, {"m_lcPartUI", "LCPart", true},
        {"mSubMenu", "btn_sub", true},  {"mSubMenu", "child", false},     {"unknownRoot", "child", false},
        {"LayerPanel", "child", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(UISceneGame.getGuideWidget(c.root, "panel_bag", c.node, "")), c.found) << c.root << " " << c.node;
    // The red dots find their widgets through the same rules.
    EXPECT_TRUE(app::UIRedDot::widgetLocator()("m_lcPartUI", "", "child"));
}

TEST_F(GameSceneEnter, ALocatorOfAnEmptyHandleFindsNothing) {
    writeAllPartLayouts("LCPart");
    enter();
    EXPECT_FALSE(UISceneGame.getGuideWidget("m_lcPartUI", "", "child"));
}

}  // namespace
}  // namespace gs
