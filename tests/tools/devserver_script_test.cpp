// The local test server's script channel, with its answers handed to a real client:
// what a role gets on entering, the town NPC's dialog and its links, task-link commands,
// the answered script paths and the level-up unlock.
#include <gtest/gtest.h>

#include "platform/core/director.h"
#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "tools/devserver/script_feature.h"
#include "tools/devserver/world.h"

namespace {

using devserver::ScriptFeature;
using plat::ByteArray;
namespace msg = plat::msg;

// Runs the server in process and feeds its answers to the application's global NetClient, so the
// tests check what the client made of them and not the raw bytes. SetUp registers the event
// listeners before it authenticates and enters, because the pushes sent on entering arrive during
// SetUp itself. send() is the path for each request: the world handles it, then the client parses
// each answer, which changes the client's state and adds event names to the shared list. Since
// that list already holds events from entering, a test that counts them either clears it first or
// counts from the start.
class DevserverScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The game state is global, so it is replaced before each test to keep one test's tables
        // out of the next.
        app::game = app::Game();
        app::createNetClient();
        for (const std::string& name : {app::EVENT_OPEN_PANEL, app::EVENT_TASK_CHANGE, app::EVENT_OPEN_NEWFUNC,
                                 app::EVENT_PUSH_PANEL_DATA, app::EVENT_SHOW_REDPOINT, app::EVENT_SHOW_TASK_TIPS,
                                 app::EVENT_SHOW_FLY, app::EVENT_ADD_ALERT, app::EVENT_LABEL_ZC})
            app::NetClient->addEventListener(name, [this](const plat::Value& ev) { events.push_back(ev["name"].asString()); });
        devserver::Role r;
        r.name = "hero";
        // A result other than 100 ends SetUp, since the enter request below needs the role and its
        // seed.
        ASSERT_EQ(world.addRole("acc", r), 100);
        ByteArray a = req(msg::cReqAuthenticate);
        a.writeInt(101);
        a.writeString("ticket-acc");
        send(std::move(a));
        ByteArray e = req(msg::cReqEnterGame);
        e.writeString("hero");
        // The seed belongs to the stored role, not to the local r, so it is read back from the
        // world; hero is the account's last role.
        e.writeString(world.roles("acc")->back().seed);
        send(std::move(e));
    }
    void TearDown() override { app::destroyNetClient(); }

    // Leaves the position after the id, so callers append the request's fields directly; send()
    // does the rewinding.
    static ByteArray req(uint16_t id) {
        ByteArray b;
        b.writeShort(id);
        return b;
    }
    // Sends a request and hands every answer to the client; the answers' ids.
    std::vector<unsigned> send(ByteArray r) {
        r.rewind();
        std::vector<unsigned> ids;
        for (ByteArray& answer : world.handle(session, r)) {
            answer.rewind();
            ids.push_back(answer.readUShort());
            // Reading the id moved the position, and ParseMsg has to start at the id again.
            answer.rewind();
            app::NetClient->ParseMsg(answer);
        }
        return ids;
    }
    size_t seen(const std::string& name) const { return std::count(events.begin(), events.end(), name); }

    devserver::World world;
    devserver::Session session;
    std::vector<std::string> events;
};

// Sends nothing itself: everything checked here came from the entering done in SetUp.
TEST_F(DevserverScript, EnteringTheGameFillsTheTablesAQuestAndANotice) {
    auto* c = app::NetClient;
    EXPECT_FALSE(c->checkFuncOpened("main_boss").opened);
    // A missing level reads as 0 and fails the comparison, so the locked entry must state the
    // level it opens at.
    EXPECT_EQ(c->checkFuncOpened("main_boss").level.value_or(0), ScriptFeature::kBossLevel);
    EXPECT_TRUE(c->checkFuncOpened("main_bag").opened);
    EXPECT_TRUE(c->checkGuiButton("btn_main_fly"));
    EXPECT_EQ(c->m_func["rbpart"]["main_fly"], 1);
    EXPECT_EQ(c->NetAutoSkills.toJson(), "[101]");
    EXPECT_EQ(c->mGameParam.mGuildMemberMax, 50);
    EXPECT_EQ(c->mTaskTargetMon.value_or(""), "鹿");
    EXPECT_EQ(c->mTasks.size(), 2u);
    EXPECT_EQ(c->mBlackBoardTitle.value_or(""), "公告");
    EXPECT_EQ(c->m_alertListAlert.size(), 1u);
    EXPECT_EQ(c->mChatHistroy.size(), 1u);
}

// The function menu writes the level an entry opens at on its locked entries: a level-1
// role must find open every entry that reads "1级开放", and the rankings (75) locked.
TEST_F(DevserverScript, ALevelOneRoleFindsTheMenuEntriesOfLevelOneOpen) {
    const std::pair<const char*, int> grid[] = {
        {"menu_mail", 1},    {"btn_main_rank", 75}, {"menu_gongxun", 1},   {"menu_duanzao", 1},
        {"menu_huwei", 1},   {"menu_depot", 1},     {"menu_skill", 1},     {"menu_team", 1},
        {"menu_shenjiang", 1}, {"menu_friend", 1},  {"menu_recycle", 1},   {"menu_furnace", 1},
        {"menu_guild", 1},   {"main_achieve", 1},   {"menu_wing", 1},      {"menu_official", 1},
    };
    const auto& menu = app::NetClient->m_func["menu"];
    // An entry is open when its name is present in the menu table. With a level-1 role 15 of the
    // 16 names must be there, and btn_main_rank, at 75, must be absent.
    for (const auto& [name, level] : grid) EXPECT_EQ(menu.count(name) > 0, level <= 1) << name;
}

TEST_F(DevserverScript, TheTownNpcDialogAcceptsTheQuestOpensTheShopAndTeleports) {
    auto talk = [&](const char* choice) {
        app::NetClient->NpcTalk(ScriptFeature::kTownNpc, choice);  // clears the dialog; nothing connected
        ByteArray r = req(msg::cReqNPCTalk);
        r.writeUInt(ScriptFeature::kTownNpc);
        r.writeString(choice);
        return send(std::move(r));
    };
    talk("100");
    EXPECT_NE(app::NetClient->m_strNpcTalkMsg.find("event:talk_101"), std::string::npos);
    EXPECT_EQ(app::NetClient->m_nNpcTalkId, ScriptFeature::kTownNpc);
    // Drops the events of entering and of the first page, so that the counts below belong to the
    // links alone.
    events.clear();
    talk("101");
    EXPECT_EQ(seen(app::EVENT_TASK_CHANGE), 1u);
    EXPECT_EQ(app::NetClient->checkTaskState(1000), (std::pair{2, 1}));
    talk("102");
    EXPECT_EQ(seen(app::EVENT_OPEN_PANEL), 1u);
    talk("103");
    EXPECT_EQ(seen(app::EVENT_SHOW_FLY), 1u);
    // Task-link clicks count kills until the quest is done.
    for (int i = 0; i < 6; ++i) {
        ByteArray s = req(msg::cReqServerScript);
        s.writeString("task1000");
        send(std::move(s));
    }
    EXPECT_EQ(app::NetClient->mTasks.at(1000).mParam_1, 5);
    EXPECT_EQ(app::NetClient->checkTaskState(1000), (std::pair{2, 3}));
}

TEST_F(DevserverScript, ScriptPathsGetTheirPushesAndALevelUpUnlocksAFunction) {
    events.clear();
    auto path = [&](const char* p, const std::string& text = "{}") {
        ByteArray r = req(msg::cReqPushLuaTable);
        r.writeString(p);
        r.writeString(text);
        return send(std::move(r));
    };
    path("checkRedPoint");
    path("task.task1000.reqTaskTips");
    EXPECT_EQ(seen(app::EVENT_SHOW_REDPOINT), 1u);
    EXPECT_EQ(seen(app::EVENT_SHOW_TASK_TIPS), 1u);
    // The body is not JSON either, and it still has to reach the client as one panel-data event.
    path("gui.PanelDart.handlePanelData", std::string(3000, 'a'));  // long: packed
    EXPECT_EQ(seen(app::EVENT_PUSH_PANEL_DATA), 1u);
    path("player.levelUp");
    EXPECT_EQ(seen(app::EVENT_OPEN_NEWFUNC), 1u);
    EXPECT_TRUE(app::NetClient->checkFuncOpened("main_boss").opened);
    EXPECT_TRUE(app::NetClient->checkGuiButton("btn_main_boss"));
    // The function is already open after the first level-up, so a second one must not announce it
    // again and the count stays at 1.
    path("player.levelUp");
    EXPECT_EQ(seen(app::EVENT_OPEN_NEWFUNC), 1u);
}

TEST_F(DevserverScript, TheItemAndPlayerDialogsAnswer) {
    ByteArray i = req(msg::cReqItemTalk);
    i.writeInt(ScriptFeature::kDialogItem);
    i.writeInt(3);
    i.writeString("100");
    send(std::move(i));
    EXPECT_EQ(app::NetClient->m_nItemTalkId, ScriptFeature::kDialogItem);
    ByteArray p = req(msg::cReqPlayerTalk);
    p.writeInt(7);
    p.writeString("100");
    send(std::move(p));
    // The player dialog stores its id in the same client field as the NPC dialog.
    EXPECT_EQ(app::NetClient->m_nNpcTalkId, 7u);
    // The list was not cleared, so this is the total since SetUp, with both dialogs counted.
    EXPECT_EQ(seen(app::EVENT_OPEN_PANEL), 2u);
    ByteArray shortReq = req(msg::cReqNPCTalk);
    // Two bytes stand where an NPC id and a choice string belong. No check follows; the test
    // passes if the server and the client get through it without failing.
    shortReq.writeShort(1);
    send(std::move(shortReq));  // a cut request: an empty answer at most
}

}  // namespace
