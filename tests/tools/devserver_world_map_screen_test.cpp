// What the local test server does for the world map and the pinch: the teleporter dot, the
// teleport buttons, and the main quest brought to the pinch step by the welcome's answer
// or after a minute.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "protocol/message_table.h"
#include "tools/devserver/world.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/world_feature.h"
#include "tools/devserver/world_map_screen_feature.h"
#include "tools/devserver/world_maps.h"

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
        // The task id is read only once the message id has matched, because of the short circuit;
        // other messages are laid out differently. Task 1000 is the main quest.
        if (a.readUShort() != msg::cNotifyTaskChange || a.readInt() != 1000) continue;
        // One int between the task id and the state is skipped; without this read it would be
        // reported as the state.
        a.readInt();
        states.push_back(a.readInt());
    }
    return states;
}

class DevserverWorldMapScreen : public ::testing::Test {
protected:
    void enter(const std::string& account) {
        // The role is named after its account, so "amy" plays "amy角色". Tests that look a role up
        // by name rely on this.
        entered = devserver_test::enterWithNewRole(world, session, account, account + "角色");
    }
    std::vector<ByteArray> script(const std::string& path) {
        return devserver_test::scriptRequest(world, session, path, "{}");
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
        // Both strings are read in message order, the map first, before they are compared.
        const std::string map = a.readString(), name = a.readString();
        found = found || (map == "v001" && name == "传送员");
    }
    EXPECT_TRUE(found);
}

TEST_F(DevserverWorldMapScreen, TheWelcomeAnswerReachesThePinchStepAndTheScriptStillAnswers) {
    enter("amy");
    auto out = script("task.task1000.reqTaskTips");
    // Comparing the whole list also checks that the step is sent once and that no other quest
    // state comes with it.
    EXPECT_EQ(questStates(out), std::vector<int>{devserver::kPinchQuestState});
    EXPECT_GT(out.size(), 1u) << "the script feature's own tips come too";
    // The first tick starts the clock and the second lies past the minute, so a timer still
    // running after the welcome's answer would push the step again here.
    world.tick(0);
    world.tick(devserver::kPinchAfterMs + 1);
    EXPECT_TRUE(questStates(session.pushed).empty()) << "once is enough";
}

TEST_F(DevserverWorldMapScreen, AMinuteInTheWorldReachesThePinchStep) {
    enter("bob");
    // The minute counts from the first tick after entering, here 1000, and not from zero. One
    // millisecond before 1000 + kPinchAfterMs nothing may be pushed; at that very time the step
    // must be.
    world.tick(1000);
    world.tick(1000 + devserver::kPinchAfterMs - 1);
    EXPECT_TRUE(questStates(session.pushed).empty());
    world.tick(1000 + devserver::kPinchAfterMs);
    EXPECT_EQ(questStates(session.pushed), std::vector<int>{devserver::kPinchQuestState});
}

}  // namespace

namespace {

using devserver::WorldFeature;

// The world map's teleport buttons on the real maps: a role in town presses one; its
// place on the server and the map enter it gets are checked.
class DevserverWorldMapTeleports : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be set before the World is built, so that its world feature finds the
        // real maps; ready() below confirms it.
        WorldFeature::resourceRoot() = std::string(SOURCE_ROOT) + "/res";
        teleportWorld = std::make_unique<World>();
        // The pointer belongs to teleportWorld and is valid only as long as that world lives.
        feature = static_cast<WorldFeature*>(teleportWorld->feature("world"));
        ASSERT_TRUE(feature && feature->ready());
        enterOn(*teleportWorld, "tess");
    }
    // The root is shared by the whole process, so it is put back for the tests that run after this
    // one.
    void TearDown() override { WorldFeature::resourceRoot() = "res"; }
    void enterOn(World& w, const std::string& account) {
        devserver_test::enterWithNewRole(w, session, account, account + "角色");
    }
    std::vector<ByteArray> press(const std::string& body) {
        return devserver_test::scriptRequest(*teleportWorld, session, "gui.PanelBag.handlePanelData", body);
    }
    // The (map id, minimap id) of every map enter among `out`.
    static std::vector<std::pair<std::string, int>> mapEnters(std::vector<ByteArray>& out) {
        std::vector<std::pair<std::string, int>> enters;
        for (auto& a : out) {
            a.rewind();
            if (a.readUShort() != msg::cNotifyMapEnter) continue;
            const std::string id = a.readString();
            // Three ints stand between the map id and the minimap id and must be read past.
            for (int i = 0; i < 3; ++i) a.readInt();
            enters.emplace_back(id, a.readInt());
        }
        return enters;
    }
    // An unknown role gives a default Place, so a missing role shows up as a failed comparison and
    // not as a crash.
    WorldFeature::Place place() { return feature->placeOf("tess角色").value_or(WorldFeature::Place{}); }

    std::unique_ptr<World> teleportWorld;
    WorldFeature* feature = nullptr;
    Session session;
};

TEST_F(DevserverWorldMapTeleports, TheTownButtonsGoToTheTownTileAndTheStoneIntoTheField) {
    auto maps = devserver::loadWorldMaps(std::string(SOURCE_ROOT) + "/res");
    ASSERT_TRUE(maps);
    const plat::MapGrid& field = (*maps)[1].grid;
    // The stone's landing tile is not fixed by the test: each of five presses has to reach v002 on
    // some walkable tile.
    for (int round = 0; round < 5; ++round) {
        auto out = press(R"({"actionid":"useRandomStone"})");
        EXPECT_EQ(mapEnters(out), (std::vector<std::pair<std::string, int>>{{"v002", 2}})) << round;
        const auto at = place();
        EXPECT_EQ(at.map, "v002");
        EXPECT_TRUE(field.isWalkable(at.x, at.y)) << at.x << "," << at.y;
    }
    // The three buttons share one destination, so each is held to the same town tile and to
    // exactly one map enter.
    for (const char* action : {"flyCangKu", "flyHeCheng", "flyHuiShou"}) {
        auto out = press(std::string(R"({"actionid":")") + action + "\"}");
        EXPECT_EQ(mapEnters(out), (std::vector<std::pair<std::string, int>>{{"v001", 1}})) << action;
        const auto at = place();
        EXPECT_EQ(std::tuple(at.map, at.x, at.y),
                  std::tuple(std::string("v001"), devserver::kTeleportTownX, devserver::kTeleportTownY))
            << action;
    }
}

TEST_F(DevserverWorldMapTeleports, OtherActionsAndBadBodiesMoveNobody) {
    const auto before = place();
    // In turn: an unknown action, an action id that is no string, text that is no JSON, and JSON
    // that is no object.
    for (const char* body : {R"({"actionid":"flyNowhere"})", R"({"actionid":7})", "not json", "[1]"}) {
        auto out = press(body);
        EXPECT_TRUE(mapEnters(out).empty()) << body;
        EXPECT_EQ(std::pair(place().x, place().y), std::pair(before.x, before.y)) << body;
    }
    // The world's own entry refuses what it cannot place.
    devserver::Answers out;
    // An unknown map, a blocked tile and a tile outside the grid are refused one by one for a role
    // that is in the world, so the place must be the reason.
    EXPECT_FALSE(feature->teleport(session, "v009", std::pair{5, 5}, out));
    EXPECT_FALSE(feature->teleport(session, "v001", std::pair{0, 0}, out)) << "the town wall";
    EXPECT_FALSE(feature->teleport(session, "v001", std::pair{-1, 70}, out));
    // This session never entered. The map is valid and no tile is asked for, which leaves the
    // session itself as the reason for the refusal.
    devserver::Session stranger;
    stranger.id = 99;
    EXPECT_FALSE(feature->teleport(stranger, "v001", std::nullopt, out));
    // A refused teleport must not leave half of its messages behind.
    EXPECT_TRUE(out.empty());
}

}  // namespace
