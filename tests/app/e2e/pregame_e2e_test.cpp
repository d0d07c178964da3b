// The road from an authenticated connection into the world, and the reconnection road,
// against the fake game server: real scenes, real layouts, real network client.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/lua_event_listener.h"
#include "platform/core/native_alert.h"
#include "platform/native/native_game_scene.h"
#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/scene_registry.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/app_fixture.h"

using namespace app;
namespace msg = plat::msg;

namespace {

// Each test queues the server's steps on gameServer(), then runs frames until the client has
// walked through them. The steps are played in the order they were queued, so the order of the
// script calls is part of what is tested.
class PregameRoad : public test::AppFixture {
protected:
    // The registry is emptied before the two register calls fill it, and the modules must reload
    // successfully before a test opens its first scene.
    void SetUp() override {
        AppFixture::SetUp();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        backend();
        gameServer();
        clearSceneRegistry();
        registerAllScreens();
        registerPregameScenes();
        ASSERT_TRUE(reloadModules());
        // Stands in for the script side of the game scene and only counts the calls. The callback
        // holds this, so TearDown has to clear the listeners before the fixture is destroyed.
        plat::LuaEventListener::instance().addLuaEventListener(
            plat::kEventSceneGameEnter, "scene_game_enter", [this](const plat::ValueList&) {
                ++gameEnters;
                return plat::Value();
            });
        game.serverIP = "127.0.0.1";
        game.serverPort = gameServer().port();
        game.gameTicket = "ticket-player1";
    }
    void TearDown() override {
        plat::LuaEventListener::instance().clear();
        clearSceneRegistry();
        AppFixture::TearDown();
    }
    std::string running() {
        auto s = director().getRunningScene();
        // With no scene running the name is empty, so a wait for a scene simply goes on.
        return s ? s->kindName() : "";
    }
    // The server's script may be done before the client has read its last answers: the
    // frames go on (bounded) until the scene shows up.
    bool reach(const std::string& kind) {
        if (pumpUntil([&] { return running() == kind; }, 600)) return true;
        // Adds up to 600 frames with at least 1 ms of real time each. The loop can also end by its
        // count, hence the last comparison after it.
        for (int i = 0; i < 600 && running() != kind; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // loopback bytes in flight
            step(1);
        }
        return running() == kind;
    }
    // Body of the role list answer: a leading int, the count, then for each role five ints, name,
    // seed and five more ints. The client reads by position, so the order and number of writes
    // must stay. The name and seed are the ones the tests later expect in the enter request; a
    // count of 0 ends the body after two ints.
    static void roleList(plat::ByteArray& b, int count) {
        b.writeInt(3);
        b.writeInt(count);
        for (int i = 0; i < count; ++i) {
            for (int v : {12, 100, 200, 0, 0}) b.writeInt(v);
            b.writeString("战神");
            b.writeString("seed7");
            for (int k = 0; k < 5; ++k) b.writeInt(0);
        }
    }
    // The "v001" written here is what expectWorld() later finds in mMapID, so the two must change
    // together.
    static void mapEnter(plat::ByteArray& b) {
        b.writeString("v001");
        for (int i = 0; i < 4; ++i) b.writeInt(0);
        b.writeString("v001");
        b.writeString("比奇城");
        for (int i = 0; i < 3; ++i) b.writeInt(0);
    }
    // The positive answer used for authentication, cross-server authentication and entering alike:
    // a single int, 100.
    static void ok(plat::ByteArray& b) { b.writeInt(100); }
    // Connects, authenticates and lists the roles as the server selection leaves them.
    void authenticate(int roles) {
        // The whole exchange is queued before connect(), so the server already has its answers
        // when the requests arrive.
        gameServer()
            .accept()
            .expect(msg::cReqAuthenticate, [](plat::ByteArray& b) {
                EXPECT_EQ(b.readInt(), 101);
                EXPECT_EQ(b.readString(), "ticket-player1");
            })
            .send(msg::cResAuthenticate, ok)
            .expect(msg::cReqListCharacter)
            .send(msg::cResListCharacter, [roles](plat::ByteArray& b) { roleList(b, roles); });
        NetClient->connect(plat::Value(game.serverIP), plat::Value(game.serverPort));
        // The requests below are sent only once the connection is reported as up.
        ASSERT_TRUE(pumpUntil([] { return NetClient->_connected; }));
        bool listed = false;
        NetClient->addEventListener(EVENT_LOADCHAR_LIST, [&](const plat::Value&) { listed = true; });
        NetClient->Authenticate(101, game.gameTicket, 0);
        NetClient->ListCharacter();
        // The role selection scene decides by this list where to go, so the list must have arrived
        // before a test opens that scene.
        ASSERT_TRUE(pumpUntil([&] { return listed; }));
    }
    // Queues the last part of the script, the enter request with its answer and the map message,
    // and then waits for the game scene. It expects exactly one enter call since the fixture was
    // built, so it fits a test that enters the world once; the cross-server trip enters twice and
    // does its own checks.
    void expectWorld(const std::string& name, const char* seed) {
        gameServer()
            .expect(msg::cReqEnterGame, [name, seed](plat::ByteArray& b) {
                EXPECT_EQ(b.readString(), name);
                EXPECT_EQ(b.readString(), seed);
            })
            .send(msg::cResEnterGame, ok)
            .send(msg::cNotifyMapEnter, mapEnter);
        ASSERT_TRUE(reach("NativeGameScene")) << running() << " " << gameServer().failure();
        EXPECT_EQ(NetClient->mNetMap.mMapID.toString(), "v001");
        EXPECT_EQ(gameEnters, 1);
        EXPECT_EQ(gameServer().failure(), "");
    }
    // The cross-server scene asks to retry after 300 frames: the loopback gets real time
    // with every frame so that the trip is judged on its messages, not on thread speed.
    bool reachBeforeTheRetryDialog(const std::string& kind) {
        // Stops at 280 frames, 20 short of the retry, which leaves the loopback at least 280 x 3 =
        // 840 ms of real time. Raising the limit to 300 or more would let the dialog appear within
        // the wait.
        for (int i = 0; i < 280 && running() != kind; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            step(1);
        }
        return running() == kind;
    }
    // Starts at 0 in each test, because GoogleTest builds a new fixture object for every one.
    int gameEnters = 0;
};

TEST_F(PregameRoad, ANewAccountCreatesItsRoleAndEntersTheWorld) {
    authenticate(0);
    enterScene("SceneSelectRole");
    ASSERT_TRUE(reach("SceneCreateRole"));  // no role: straight on to creation
    gameServer()
        .expect(msg::cReqCreateCharacter, [](plat::ByteArray& b) {
            // The name is random, so it is read only to move on to the job that follows it.
            b.readString();
            EXPECT_EQ(b.readInt(), 100);  // the warrior
        })
        .send(msg::cResCreateCharacter, [](plat::ByteArray& b) {
            b.writeInt(100);
            b.writeString("seed7");
        });
    // The random name stands; the create button sends it.
    step(2);
    ASSERT_TRUE(tap("btn_entergame"));
    // The name the client settled on is kept here and must come back unchanged in the enter
    // request.
    std::string name = game.chrName;
    EXPECT_FALSE(name.empty());
    ASSERT_TRUE(reach("SceneLoading"));
    EXPECT_EQ(game.seedName, "seed7");
    expectWorld(name, "seed7");
}

// With one listed role no role box is tapped: the enter button alone has to pick it, and the name
// and seed come from roleList().
TEST_F(PregameRoad, AListedRoleIsSelectedAndEntersTheWorld) {
    authenticate(1);
    enterScene("SceneSelectRole");
    ASSERT_TRUE(reach("SceneSelectRole"));
    step(2);
    ASSERT_TRUE(tap("btn_entergame"));
    ASSERT_TRUE(reach("SceneLoading"));
    expectWorld("战神", "seed7");
}

TEST_F(PregameRoad, AfterALostConnectionTheReconnectionSceneReentersTheWorld) {
    // This road asks for no role list, so the name and seed for the enter request must already be
    // in game.
    game.chrName = "战神";
    game.seedName = "seed7";
    gameServer().accept();
    NetClient->connect(plat::Value(game.serverIP), plat::Value(game.serverPort));
    ASSERT_TRUE(pumpUntil([] { return NetClient->_connected; }));
    // Queued before the scene opens, because it is SceneWaiting that leads to the authentication
    // request.
    gameServer().expect(msg::cReqAuthenticate).send(msg::cResAuthenticate, ok);
    enterScene("SceneWaiting");
    expectWorld("战神", "seed7");
}

// The fake server plays both ends of the trip: the ticket names its own address as the
// cross server, and the home address is the same.
TEST_F(PregameRoad, ACrossServerTripEntersTheCrossServerAndComesBackHome) {
    game.chrName = "战神";
    game.seedName = "seed7";
    // Used only on the way home, where it takes the place of the ticket.
    game.gameKey = "account-player1";
    gameServer().accept();
    NetClient->connect(plat::Value(game.serverIP), plat::Value(game.serverPort));
    ASSERT_TRUE(pumpUntil([] { return NetClient->_connected; }));
    const std::string port = std::to_string(gameServer().port());

    // The notice goes out on the first connection; the accept() after it waits for the second one,
    // which the client opens to the cross server.
    gameServer()
        .send(msg::cNotifyKuafuInfo,
              [port](plat::ByteArray& b) {
                  // The client has to send most of these values back in its authentication, but in
                  // another order: the second address and port move ahead of "param" and 77. The
                  // last three strings are not part of that request.
                  for (const char* s : {"kf-ticket", "login9", "跨服战神", "127.0.0.1"}) b.writeString(s);
                  b.writeString(port);
                  b.writeString("param");
                  b.writeInt(77);
                  for (const char* s : {"10.0.0.1", "7000", "pt1", "s1", "a1"}) b.writeString(s);
              })
        .accept()
        .expect(msg::cReqKuafuAuth,
                [port](plat::ByteArray& b) {
                    EXPECT_EQ(b.readString(), "kf-ticket");
                    EXPECT_EQ(b.readString(), "login9");
                    EXPECT_EQ(b.readString(), "跨服战神");
                    EXPECT_EQ(b.readString(), "127.0.0.1");
                    EXPECT_EQ(b.readString(), port);
                    EXPECT_EQ(b.readString(), "10.0.0.1");
                    EXPECT_EQ(b.readString(), "7000");
                    EXPECT_EQ(b.readString(), "param");
                    EXPECT_EQ(b.readInt(), 77);
                })
        .send(msg::cResKuafuAuth, ok)
        .expect(msg::cReqEnterGame,
                [](plat::ByteArray& b) {
                    // The cross server knows the role by the name from the notice, while the seed
                    // stays the one from home.
                    EXPECT_EQ(b.readString(), "跨服战神");
                    EXPECT_EQ(b.readString(), "seed7");
                })
        .send(msg::cResEnterGame, ok)
        .send(msg::cNotifyMapEnter, mapEnter);
    ASSERT_TRUE(reach("SceneKuaFu")) << running() << " " << gameServer().failure();
    ASSERT_TRUE(reachBeforeTheRetryDialog("NativeGameScene")) << running() << " " << gameServer().failure();
    // While the client is away the flag is set and the notice's data is kept; both are checked
    // again after the return.
    EXPECT_TRUE(NetClient->kuaFuState);
    ASSERT_TRUE(NetClient->kuaFuInfo.has_value());
    EXPECT_EQ(gameEnters, 1);

    // The order to go home: return mode, type-103 authentication with the account key.
    gameServer()
        .send(msg::cNotifyKuafuEnterMainServer,
              [](plat::ByteArray& b) {
                  b.writeString("kf-ticket");
                  b.writeString("ok");
              })
        .accept()
        .expect(msg::cReqAuthenticate,
                [](plat::ByteArray& b) {
                    EXPECT_EQ(b.readInt(), 103);
                    EXPECT_EQ(b.readString(), "account-player1");
                })
        .send(msg::cResAuthenticate, ok)
        .expect(msg::cReqEnterGame,
                [](plat::ByteArray& b) {
                    // The role's own name is back, so the trip must not have overwritten
                    // game.chrName.
                    EXPECT_EQ(b.readString(), "战神");
                    EXPECT_EQ(b.readString(), "seed7");
                })
        .send(msg::cResEnterGame, ok)
        .send(msg::cNotifyMapEnter, mapEnter);
    ASSERT_TRUE(reach("SceneKuaFu")) << running() << " " << gameServer().failure();
    ASSERT_TRUE(reachBeforeTheRetryDialog("NativeGameScene")) << running() << " " << gameServer().failure();
    EXPECT_FALSE(NetClient->kuaFuState);
    EXPECT_FALSE(NetClient->kuaFuInfo.has_value());  // the trip is over
    // The counter runs on through the test: one call for the cross server and one for home.
    EXPECT_EQ(gameEnters, 2);
    // The streamed message is evaluated only if the check fails, so pending() is not dereferenced
    // when there is no dialog.
    EXPECT_FALSE(plat::NativeAlert::instance().hasPending())  // no retry dialog on the way
        << plat::NativeAlert::instance().pending()->message;
    EXPECT_EQ(gameServer().failure(), "");
}

}  // namespace
