// Tasks, dialogs, game parameters and the function-open checks.
#include "src/app/net/tasks.h"
#include "src/app/world/game_tasks.h"
#include "src/app/world/main_role_services.h"
#include "tests/app/net/script_fixture.h"

using namespace app;
using plat::Value;

namespace {

// Builds one task message and parses it directly, without a connection. p1 travels as a 16-bit
// value, so a negative one such as -5 must come back with its sign.
void taskMsg(int id, int state, const std::string& desp, int p1 = 1) {
    plat::ByteArray b;
    b.writeShort(msg::cNotifyTaskChange);
    b.writeInt(id);
    b.writeInt(0);
    b.writeInt(state);
    b.writeShort(p1);
    b.writeShort(2);
    b.writeShort(3);
    b.writeInt(4);
    b.writeString("任务");
    b.writeString(desp);
    plat::ByteArray in(b.bytes());
    NetClient->ParseMsg(in);
}

TEST_F(ScriptTest, TaskChangesSetTheMainQuestTargetAndTheState) {
    struct Case { const char* desp; const char* mon; } cases[] = {
        {R"({"target_type":"mon","target_name":"鹿","target_map":"v001"})", "鹿"},
        {R"({"target_type":"mon","target_name":"任意怪物","target_map":"v001"})", nullptr},
        {R"({"target_type":"npc","target_name":"老兵"})", nullptr},
        {"not json", nullptr},
    };
    for (const auto& c : cases) {
        // Starting from "old" tells a cleared target from an untouched one: a task without a
        // particular monster has to empty the field, even when its text is not JSON.
        NetClient->mTaskTargetMon = "old";
        taskMsg(1000, 263, c.desp);
        EXPECT_EQ(NetClient->mTaskTargetMon.has_value(), c.mon != nullptr) << c.desp;
        if (c.mon) { EXPECT_EQ(*NetClient->mTaskTargetMon, c.mon); }
    }
    EXPECT_TRUE(NetClient->mTasks.at(1000).mInfo.isNil());
    EXPECT_EQ(last(EVENT_TASK_CHANGE)["cur_id"], Value(1000));
    // The state splits at its last digit: 263 gives 26 and 3. For -263 below, the quotient rounds
    // down to -27 while the remainder keeps the sign, -3.
    EXPECT_EQ(NetClient->checkTaskState(1000), (std::pair{26, 3}));
    taskMsg(7, -263, "{}", -5);
    EXPECT_EQ(NetClient->checkTaskState(7), (std::pair{-27, -3}));
    EXPECT_EQ(NetClient->mTasks.at(7).mParam_1, -5);
    EXPECT_FALSE(NetClient->checkTaskState(8).has_value());
    // A side task leaves the main quest's target alone; the table is capped.
    taskMsg(1000, 1, R"({"target_type":"mon","target_name":"鹿"})");
    // Offers 2000 new ids on top of the tasks 1000 and 7, more than the table may hold.
    for (int id = 0; id < 2000; ++id) taskMsg(id + 2000, 1, "{}");
    EXPECT_EQ(NetClient->mTaskTargetMon.value_or(""), "鹿");
    EXPECT_EQ(NetClient->mTasks.size(), script_caps::kMaxTasks);
    NetClient->init();
    EXPECT_TRUE(NetClient->mTasks.empty());
}

TEST_F(ScriptTest, TheNpcDialogOpensItsScreenAndAnEmptyTextChangesNothing) {
    auto answer = [](uint32_t id, const std::string& text) {
        plat::ByteArray b;
        b.writeShort(msg::cResNPCTalk);
        b.writeUInt(id);
        b.writeInt(0);
        b.writeInt(0);
        b.writeString("title");
        b.writeString(text);
        deliver(b);
    };
    // The text picks the screen: JSON with m_tasknpc opens the task panel, while markup opens the
    // plain talk panel.
    answer(7, R"({"m_tasknpc":1,"talk":"接任务"})");
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["str"].asString(), "panel_mainTask");
    answer(8, "<a href=talk_101>商店</a>");
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["str"].asString(), "panel_npctalk");
    EXPECT_EQ(NetClient->m_nNpcTalkId, 8u);
    answer(9, "");
    // Still two panels from the first two answers, and the dialog of NPC 8 stays in place.
    EXPECT_EQ(count(EVENT_OPEN_PANEL), 2u);
    EXPECT_EQ(NetClient->m_nNpcTalkId, 8u);
    EXPECT_EQ(NetClient->m_strNpcTalkMsg, "<a href=talk_101>商店</a>");

    plat::ByteArray item;
    item.writeShort(msg::cNotifyItemTalk);
    item.writeInt(5);
    item.writeInt(6);
    item.writeString("t");
    item.writeString("用?");
    deliver(item);
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["str"].asString(), "panel_itemtalk");
    EXPECT_EQ(NetClient->m_nItemTalkId, 5);
    // An item dialog also overwrites the NPC id, and a player dialog reuses the NPC text field, so
    // the dialogs share state and the latest one wins.
    EXPECT_EQ(NetClient->m_nNpcTalkId, 6u);
    plat::ByteArray player;
    player.writeShort(msg::cNotifyPlayerTalk);
    player.writeInt(11);
    player.writeString("你好");
    deliver(player);
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["str"].asString(), "panel_playertalk");
    EXPECT_EQ(NetClient->m_strNpcTalkMsg, "你好");
}

TEST_F(ScriptTest, TheDialogRequestsCarryTheirFieldsAndNpcTalkForgetsTheDialogFirst) {
    server.accept()
        .expect(msg::cReqNPCTalk, [](plat::ByteArray& b) {
            // 4000000000 is above the largest signed 32-bit value, 2147483647, so the id has to
            // stay unsigned all the way.
            EXPECT_EQ(b.readUInt(), 4000000000u);
            EXPECT_EQ(b.readString(), "100");
        })
        .expect(msg::cReqPlayerTalk, [](plat::ByteArray& b) {
            EXPECT_EQ(b.readInt(), 11);
            EXPECT_EQ(b.readString(), "101");
        })
        .expect(msg::cReqItemTalk, [](plat::ByteArray& b) {
            EXPECT_EQ(b.readInt(), 5);
            EXPECT_EQ(b.readInt(), 6);
            EXPECT_EQ(b.readString(), "use");
        })
        .expect(msg::cReqServerScript, [](plat::ByteArray& b) { EXPECT_EQ(b.readString(), "task1000_accept"); });
    ASSERT_TRUE(connect());
    NetClient->m_nNpcTalkId = 8;
    NetClient->m_strNpcTalkMsg = "old";
    NetClient->NpcTalk(4000000000u, "100");
    // Checked before the server script is pumped, so the request itself clears the dialog, not an
    // answer to it.
    EXPECT_EQ(NetClient->m_nNpcTalkId, 0u);
    EXPECT_EQ(NetClient->m_strNpcTalkMsg, "");
    NetClient->PlayerTalk(11, "101");
    NetClient->ItemTalk(5, 6, "use");
    NetClient->ServerScript("task1000_accept");
    EXPECT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
}

TEST_F(ScriptTest, GameParametersAreReplacedWhole) {
    plat::ByteArray b;
    b.writeShort(msg::cNotifyGameParam);
    // Each value equals its position, so a field read out of order shows up at once: mPKConfirm is
    // the twelfth int.
    for (int i = 1; i <= 14; ++i) b.writeInt(i);
    deliver(b);
    EXPECT_EQ(NetClient->mGameParam.mMaxMagicAnti, 1);
    EXPECT_EQ(NetClient->mGameParam.mPKConfirm, 12);
    EXPECT_EQ(NetClient->mGameParam.mTotalAttrLevelLimit, 14);
    plat::ByteArray cut;
    cut.writeShort(msg::cNotifyGameParam);
    cut.writeInt(99);
    deliver(cut);
    // The cut message did contain a 99 for this first field, so the old 1 survives only if nothing
    // is applied until all fields are read.
    EXPECT_EQ(NetClient->mGameParam.mMaxMagicAnti, 1);
}

TEST_F(ScriptTest, TheOpenChecksAnswerFromTheUnlockTables) {
    EXPECT_TRUE(NetClient->checkFuncOpened("main_bag").opened);  // nothing pushed: all open
    push("allGuiButtons", R"({"allFuncs":[
        {"funcid":10014,"funcKey":"btn_main_bag","level":30,"opened":false,"funcname":"背包"},
        {"funcid":10015,"funcKey":"btn_main_bag","level":20,"opened":false,"funcname":"背包"},
        {"funcid":10016,"funcKey":"main_wing","level":40,"opened":false,"funcname":"翅膀"}],
        "extend":["btn_main_boss","btn_main_fly"]})");
    // Two entries share btn_main_bag and the lookup by name yields level 20, from the second. The
    // lookup by id keeps them apart, so 10014 still answers 30.
    NetClientImpl::FuncOpen bag = NetClient->checkFuncOpened("main_bag");
    EXPECT_FALSE(bag.opened);
    EXPECT_EQ(bag.level.value_or(0), 20);
    EXPECT_TRUE(NetClient->checkFuncOpened("main_wing").opened);  // looked up as btn_main_wing
    EXPECT_FALSE(NetClient->checkFuncOpened("btn_main_bag").opened);
    NetClientImpl::FuncOpen byId = NetClient->checkFuncOpenedByID(10014);
    EXPECT_EQ(byId.level.value_or(0), 30);
    EXPECT_EQ(funcClosedNotice(*byId.funcname, *byId.level), "背包功能暂未开放，30级开放");
    // An id that is not in the table counts as open, and so does a nil id.
    EXPECT_TRUE(NetClient->checkFuncOpenedByID(20014).opened);
    EXPECT_TRUE(NetClient->checkFuncOpenedByID(Value()).opened);
    EXPECT_TRUE(NetClient->checkGuiButton("btn_main_boss"));
    EXPECT_FALSE(NetClient->checkGuiButton("btn_main_mail"));
    config::PLATFORM_BANSHU = true;
    // The platform flag hides this button although the extend list names it; btn_main_fly stays
    // visible.
    EXPECT_FALSE(NetClient->checkGuiButton("btn_main_boss"));
    EXPECT_TRUE(NetClient->checkGuiButton("btn_main_fly"));
    // basic replaces the by-name table whole.
    push("allGuiButtons", R"({"allFuncs":[{"funcid":1,"funcKey":"btn_main_bag","level":5}],
        "basic":{"btn_main_mall":{"funcid":2,"level":9,"opened":false,"funcname":"商城"}}})");
    // The bag is in allFuncs but not in basic, and a name missing from the table counts as open.
    // This push has no extend list either, so btn_main_fly is gone below.
    EXPECT_TRUE(NetClient->checkFuncOpened("main_bag").opened);
    EXPECT_EQ(NetClient->checkFuncOpened("main_mall").level.value_or(0), 9);
    EXPECT_FALSE(NetClient->checkGuiButton("btn_main_fly"));
}

TEST_F(ScriptTest, TheServerParameterIsTheStoredTextOrZero) {
    // With no main role there is no id to look under, so the answer is 0.
    EXPECT_EQ(getServerParam(3), Value(0));
    createMainRole();
    MainRole->mID = 42;
    NetClient->mParam[42][3] = "开";
    NetClient->mParam[7][4] = "别人的";
    EXPECT_EQ(getServerParam(3), Value("开"));
    // Parameter 4 is stored for id 7 only, and the role has id 42, so another player's value must
    // not leak through.
    EXPECT_EQ(getServerParam(4), Value(0));
    // The main role is global; left alive, it would carry over into later tests.
    destroyMainRole();
}

}  // namespace
