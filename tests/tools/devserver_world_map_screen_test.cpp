// What the local test server does for the world map and the pinch: the teleporter dot, and
// the main quest brought to the pinch step by the welcome's answer or after a minute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/message_table.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_map_screen_feature.h"

namespace {

using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;

// The main quest states among `out`, in order.
std::vector<int> questStates(std::vector<ByteArray>& out) {
    std::vector<int> states;
    for (auto& a : out) {
        a.rewind();
        if (a.readUShort() != msg::cNotifyTaskChange || a.readInt() != 1000) continue;
        a.readInt();
        states.push_back(a.readInt());
    }
    return states;
}

class DevserverWorldMapScreen : public ::testing::Test {
protected:
    void enter(const std::string& account) {
        devserver::Role r;
        r.name = account + "角色";
        world.addRole(account, r);
        ByteArray auth;
        auth.writeShort(msg::cReqAuthenticate);
        auth.writeInt(101);
        auth.writeString("ticket-" + account);
        auth.writeInt(0);
        auth.writeInt(1);
        auth.writeString("");
        auth.rewind();
        world.handle(session, auth);
        ByteArray e;
        e.writeShort(msg::cReqEnterGame);
        e.writeString(r.name);
        e.writeString(world.roles(account)->front().seed);
        e.rewind();
        entered = world.handle(session, e);
    }
    std::vector<ByteArray> script(const std::string& path) {
        ByteArray b;
        b.writeShort(msg::cReqPushLuaTable);
        b.writeString(path);
        b.writeString("{}");
        b.rewind();
        return world.handle(session, b);
    }
    World world;
    Session session;
    std::vector<ByteArray> entered;
};

TEST_F(DevserverWorldMapScreen, TheTownListsItsTeleporter) {
    enter("amy");
    bool found = false;
    for (auto& a : entered) {
        a.rewind();
        if (a.readUShort() != msg::cNotifyMapMiniNpc) continue;
        const std::string map = a.readString(), name = a.readString();
        found = found || (map == "v001" && name == "传送员");
    }
    EXPECT_TRUE(found);
}

TEST_F(DevserverWorldMapScreen, TheWelcomeAnswerReachesThePinchStepAndTheScriptStillAnswers) {
    enter("amy");
    auto out = script("task.task1000.reqTaskTips");
    EXPECT_EQ(questStates(out), std::vector<int>{devserver::kPinchQuestState});
    EXPECT_GT(out.size(), 1u) << "the script feature's own tips come too";
    world.tick(0);
    world.tick(devserver::kPinchAfterMs + 1);
    EXPECT_TRUE(questStates(session.pushed).empty()) << "once is enough";
}

TEST_F(DevserverWorldMapScreen, AMinuteInTheWorldReachesThePinchStep) {
    enter("bob");
    world.tick(1000);
    world.tick(1000 + devserver::kPinchAfterMs - 1);
    EXPECT_TRUE(questStates(session.pushed).empty());
    world.tick(1000 + devserver::kPinchAfterMs);
    EXPECT_EQ(questStates(session.pushed), std::vector<int>{devserver::kPinchQuestState});
}

}  // namespace
