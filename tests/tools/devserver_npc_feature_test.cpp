// The test server's dialog NPCs, answers handed to a real client: the talk NPC's record
// and its buttons' paths, the town NPC's plain answer still beside its record, the
// ranking, the quest NPC's steps, and the echo NPC's round of arrangements.
#include <gtest/gtest.h>

#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "tools/devserver/npc_feature.h"
#include "tools/devserver/script_feature.h"
#include "tools/devserver/world.h"

namespace {

using devserver::NpcFeature;
using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// Runs the server's World and the client's NetClient against each other in one process, with no
// socket between them. A request is written by hand as a byte array, World::handle turns it into
// answers, and ParseMsg feeds these to the client. The listeners attached during set-up collect
// the client events that follow in `events`, which the tests read and clear between steps.
// Session, world and client keep their state for the length of a test, so later requests in a test
// build on earlier ones.
class DevserverNpc : public ::testing::Test {
protected:
    void SetUp() override {
        // Both globals outlive a single test, so they are renewed here. The client has to exist
        // before the listeners below can be attached to it.
        app::game = app::Game();
        app::createNetClient();
        for (const std::string& name : {app::EVENT_OPEN_PANEL, app::EVENT_FRESH_NPC, app::EVENT_REQCHART_LIST,
                                        app::EVENT_TASK_CHANGE, app::EVENT_ADD_ALERT, app::EVENT_SHOW_FLY})
            app::NetClient->addEventListener(name, [this](const Value& ev) { events.push_back(ev); });
        devserver::Role r;
        r.name = "hero";
        ASSERT_EQ(world.addRole("acc", r), 100);
        ByteArray a = req(msg::cReqAuthenticate);
        a.writeInt(101);
        a.writeString("ticket-acc");
        send(std::move(a));
        ByteArray e = req(msg::cReqEnterGame);
        e.writeString("hero");
        // The seed is read back from the world because `r` was never given one here; back() is the
        // role added just above.
        e.writeString(world.roles("acc")->back().seed);
        send(std::move(e));
        // Entering the game may raise some of the watched events, and the tests count from an
        // empty list.
        events.clear();
    }
    void TearDown() override { app::destroyNetClient(); }
    static ByteArray req(uint16_t id) {
        ByteArray b;
        b.writeShort(id);
        return b;
    }
    // Writing leaves the position at the end, hence the rewind before the request is read and
    // again before each answer is parsed. The client has handled every answer by the time this
    // returns, so a test can look at `events` straight away.
    void send(ByteArray r) {
        r.rewind();
        for (ByteArray& answer : world.handle(session, r)) {
            answer.rewind();
            app::NetClient->ParseMsg(answer);
        }
    }
    void talk(uint32_t npc, const std::string& choice) {
        ByteArray r = req(msg::cReqNPCTalk);
        r.writeUInt(npc);
        r.writeString(choice);
        send(std::move(r));
    }
    void script(const std::string& path, const std::string& text) {
        ByteArray r = req(msg::cReqPushLuaTable);
        r.writeString(path);
        r.writeString(text);
        send(std::move(r));
    }
    // The panels opened since the last call.
    std::vector<std::string> opened() {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e["name"].asString() == app::EVENT_OPEN_PANEL) out.push_back(e["str"].asString());
        // `events` is left as it was, so a second call lists the same panels again until the test
        // clears it.
        return out;
    }
    devserver::World world;
    devserver::Session session;
    std::vector<Value> events;
};

TEST_F(DevserverNpc, TheTalkNpcPagesOnAndItsButtonsReachTheTownNpcsActions) {
    talk(NpcFeature::kTalkNpc, "100");
    ASSERT_EQ(opened(), std::vector<std::string>{"panel_npctalk"});
    const Value record = events.back()["talk_tab"];
    EXPECT_EQ(record["func"].asString(), NpcFeature::kTalkPath);
    EXPECT_EQ(record["fixed_tab"].size(), 3u);
    events.clear();
    // This is the path the record gave in `func`: the button's choice travels as a script request
    // instead of an NPC talk request.
    script(NpcFeature::kTalkPath, "next");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0]["talk_tab"].has("fixed_tab")) << "the second page keeps the fixed buttons";
    events.clear();
    script(NpcFeature::kTalkPath, "101");
    EXPECT_EQ(app::NetClient->checkTaskState(1000), (std::pair{2, 1})) << "the quest accepted";
    script(NpcFeature::kTalkPath, "103");
    EXPECT_FALSE(events.empty());
    // The town NPC's plain answer comes first, its record then reopens the dialog.
    events.clear();
    // talk() writes its request by hand and bypasses the client's NpcTalk, so the client is told
    // of the conversation separately.
    app::NetClient->NpcTalk(devserver::ScriptFeature::kTownNpc, "100");
    talk(devserver::ScriptFeature::kTownNpc, "100");
    EXPECT_EQ(opened(), (std::vector<std::string>{"panel_npctalk", "panel_npctalk"}));
    EXPECT_TRUE(events.back().has("talk_tab"));
    // The record arrives second but leaves the text of the plain answer in place, and the button
    // links are still found in it.
    EXPECT_NE(app::NetClient->m_strNpcTalkMsg.find("event:talk_101"), std::string::npos);
}

TEST_F(DevserverNpc, TheRankingQuestAndEchoNpcsAnswer) {
    talk(NpcFeature::kRankNpc, "100");
    ASSERT_EQ(opened(), std::vector<std::string>{"panel_npctalk"});
    ByteArray chart = req(msg::cReqGetChartInfo);
    chart.writeInt(110);
    chart.writeInt(1);
    send(std::move(chart));
    EXPECT_EQ(app::NetClient->mChartData.at(110).rows.size(), 5u);
    events.clear();
    talk(NpcFeature::kQuestNpc, "100");
    EXPECT_EQ(opened(), std::vector<std::string>{"panel_mainTask"});
    // For this NPC the talk text is a JSON record. Its `event` holds the choice to send next:
    // "step1" here, and sending that brings a record whose `event` is "step2".
    auto step = Value::fromJson(app::NetClient->m_strNpcTalkMsg);
    ASSERT_TRUE(step);
    EXPECT_EQ((*step)["event"].asString(), "step1");
    EXPECT_EQ((*step)["award"].size(), 3u);
    talk(NpcFeature::kQuestNpc, "step1");
    EXPECT_EQ((*Value::fromJson(app::NetClient->m_strNpcTalkMsg))["event"].asString(), "step2");
    EXPECT_EQ(app::NetClient->mTasks.count(1000), 1u);
    events.clear();
    const size_t records = NpcFeature::echoRecords().size();
    // One talk more than there are records: with 4 records this makes 5 talks, and the fifth is
    // the one without a `result`.
    for (size_t i = 0; i <= records; ++i) talk(NpcFeature::kEchoNpc, "100");
    auto panels = opened();
    ASSERT_EQ(panels.size(), records + 1);
    EXPECT_EQ(panels, std::vector<std::string>(records + 1, "panel_playertalk"));
    EXPECT_TRUE(events.back()["result"].isNil()) << "the round ends with the plain notice";
    events.clear();
    script("npc.huangcheng.onPanelData", R"({"cmd":"openKingCity"})");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"].asString(), app::EVENT_ADD_ALERT);
}

}  // namespace
