// The local test server's answers to the game scene's script requests, and the scenario
// pushes of the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/message_table.h"
#include "tools/devserver/game_scene_feature.h"
#include "tools/devserver/world.h"
#include "tests/tools/devserver_session.h"

namespace {

using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;

// Sends the game scene's script requests through a world and checks the pushes that come back,
// then checks which request releases a scenario push. A test builds its own World, enters roles
// through the fixture and filters replies with pushesIn, which keeps script pushes as type and raw
// text. Scenario pushes are registered through free functions outside any World, so they outlive
// it and the fixture clears them after each test.
struct Push {
    std::string type, text;
};

std::vector<Push> pushesIn(std::vector<ByteArray>& out) {
    std::vector<Push> found;
    for (auto& a : out) {
        a.rewind();
        if (a.readUShort() != msg::cNotifyPushLuaTable) continue;
        Push p;
        p.type = a.readString();
        a.readInt();
        p.text = a.readString();
        found.push_back(p);
    }
    return found;
}

std::vector<ByteArray> script(World& world, Session& session, const std::string& path, const std::string& text) {
    return devserver_test::scriptRequest(world, session, path, text);
}

class DevserverGameScene : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed ASSERT, so its registered pushes neither reach the
    // next test's accounts nor count towards the cap there.
    void TearDown() override { devserver::clearScenarioPushes(); }
    Session enter(World& world, const std::string& account) {
        Session s;
        // The entry's messages replace those of the previous entry, so a test must check entered
        // before it enters another role.
        entered = devserver_test::enterWithNewRole(world, s, account, account + "角色");
        return s;
    }
    std::vector<ByteArray> entered;
};

TEST_F(DevserverGameScene, TheOfflineCheckIsAnsweredStopAndOtherPathsSilently) {
    World world;
    Session s = enter(world, "amy");
    auto out = script(world, s, "gui.PanelOffline.onPanelData", R"({"actionid":"check"})");
    auto pushes = pushesIn(out);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].type, "PanelOffline");
    // The raw text is compared, so key order and spacing count too.
    EXPECT_EQ(pushes[0].text, R"({"cmd":"stop"})");
    // Other paths are the script feature's: the game scene adds nothing to them.
    for (auto [path, body] : {std::pair<const char*, const char*>{"player.onClientData", R"({"actionid":"enterGame"})"},
                              {"gui.PanelLoadAward.onPanelData", "downall"}})
    {
        auto answers = script(world, s, path, body);
        for (const auto& p : pushesIn(answers)) EXPECT_NE(p.type, "PanelOffline") << path;
    }
}

TEST_F(DevserverGameScene, ABossDropListComesFromTheTable) {
    World world;
    Session s = enter(world, "amy");
    auto out = script(world, s, "gui.PanelBoss.onPanelData", R"({"actionid":"reqDropItems","params":{"monid":9001}})");
    auto pushes = pushesIn(out);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].type, "showBossDropItems");
    EXPECT_NE(pushes[0].text.find("\"drop6\":0"), std::string::npos);
}

TEST_F(DevserverGameScene, ScenarioPushesAnswerTheirAccountsStartUpRequestOnly) {
    // The form is account, type and JSON, split at the first two colons: amy, showConfirm and
    // {"a":1}, whose own colon stays in the body. The next two lines lack a JSON part or carry one
    // that does not parse.
    ASSERT_TRUE(devserver::addScenarioPush(R"(amy:showConfirm:{"a":1})"));
    EXPECT_FALSE(devserver::addScenarioPush("amy:noJson"));
    EXPECT_FALSE(devserver::addScenarioPush("amy:t:{not json"));
    World world;
    // Takes the reply by value because pushesIn needs a modifiable vector and the callers pass
    // temporaries.
    auto confirms = [](std::vector<ByteArray> answers) {
        size_t n = 0;
        for (const auto& p : pushesIn(answers)) n += p.type == "showConfirm";
        return n;
    };
    Session bob = enter(world, "bob");
    // Bob sends the very request that releases amy's push below, so a zero here shows that the
    // account decides.
    EXPECT_EQ(confirms(script(world, bob, "gui.moduleRedPoint.reqRedPointInfo", "")), 0u);
    Session amy = enter(world, "amy");
    // Not at enter-game: the client's screens do not listen yet.
    EXPECT_EQ(confirms(entered), 0u);
    EXPECT_EQ(confirms(script(world, amy, "player.onClientData", R"({"actionid":"enterGame"})")), 0u);
    EXPECT_EQ(confirms(script(world, amy, "gui.moduleRedPoint.reqRedPointInfo", "")), 1u);
}

TEST_F(DevserverGameScene, ScenarioPushesAreCapped) {
    // The same text is registered again and again: duplicates are not merged, and each one takes a
    // place under the cap.
    for (size_t i = 0; i < devserver::kMaxScenarioPushes; ++i) ASSERT_TRUE(devserver::addScenarioPush("a:t:{}"));
    EXPECT_FALSE(devserver::addScenarioPush("a:t:{}"));
}

}  // namespace
