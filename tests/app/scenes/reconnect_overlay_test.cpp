// A lost connection in the game: the overlay covers the screen, the client retries the
// home server every 5 s six times, then returns to login; a connection made passes to
// the waiting scene.
#include <functional>

#include "platform/sdl/connection_watch.h"
#include "platform/ui/widget.h"
#include "protocol/message_table.h"
#include "src/app/scenes/reconnect_overlay.h"
#include "src/app/scenes/scene_waiting.h"
#include "tests/app/scenes/game_scene_fixture.h"

namespace gs {
namespace {

class ReconnectOverlay : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        app::gameHooks().showLoginScene = [this] { ++logins; };
    }
    void TearDown() override {
        app::gameHooks().showLoginScene = nullptr;
        GameSceneTest::TearDown();
    }
    plat::NodePtr overlay() { return scene->getChildByName("waitLayer"); }
    void socketError() { raise("EVENT_SOCKET_ERROR", {{"code", plat::Value(1)}}); }
    // Frames without waiting for the server: nothing answers meanwhile.
    static bool stepUntil(const std::function<bool()>& cond, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            plat::Director::instance().step(1);
        }
        return cond();
    }
    bool waitingSceneRuns() {
        return bool(std::dynamic_pointer_cast<app::SceneWaiting>(plat::Director::instance().getRunningScene()));
    }
    // In the game on the fake server, which then closes the connection and waits for the
    // next one; the reconnection's attempts go to `retryPort` at first.
    void playThenLoseTheConnection(int retryPort) {
        gameServer().accept();
        app::game.serverIP = "127.0.0.1";
        app::NetClient->connect("127.0.0.1", gameServer().port());
        ASSERT_TRUE(gameServer().pumpUntil([] { return app::NetClient->_connected; }));
        enter();
        app::game.serverPort = retryPort;
        gameServer().drop().accept();
        ASSERT_TRUE(gameServer().pumpUntil([this] { return overlay() != nullptr; }));
    }
    int logins = 0;
};

TEST_F(ReconnectOverlay, CoversTheScreenSwallowsTouchesAndStopsTheClock) {
    enter();
    socketError();
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->getLocalZOrder(), 9999);
    EXPECT_TRUE(overlay()->isVisible());
    auto blocker = std::dynamic_pointer_cast<plat::Widget>(overlay()->getChildren().front());
    ASSERT_TRUE(blocker);
    EXPECT_TRUE(blocker->isTouchEnabled());
    EXPECT_TRUE(blocker->isSwallowTouches());
    EXPECT_TRUE(overlay()->getChildByName("circle1"));
    EXPECT_TRUE(overlay()->getChildByName("circle2"));
    const long long tick = app::game.ClockTick;
    advance(3);
    EXPECT_EQ(app::game.ClockTick, tick);
}

TEST_F(ReconnectOverlay, WithNoServerItReturnsToLoginRightAfterTheSixthAttempt) {
    app::game.serverIP = "127.0.0.1";
    app::game.serverPort = 1;  // nothing listens there
    enter();
    socketError();
    advance(29.9);
    EXPECT_EQ(logins, 0);
    advance(0.2);
    EXPECT_EQ(logins, 1);
}

TEST_F(ReconnectOverlay, ASecondErrorRestartsTheScheduleWithoutASecondOverlay) {
    app::game.serverIP = "127.0.0.1";
    app::game.serverPort = 1;
    enter();
    socketError();
    advance(12);
    socketError();
    size_t overlays = 0;
    for (const auto& child : scene->getChildren()) overlays += child->getName() == "waitLayer";
    EXPECT_EQ(overlays, 1u);
    EXPECT_EQ(overlay()->getChildrenCount(), 4u);  // blocker, base and two rings
    advance(29.9);
    EXPECT_EQ(logins, 0);
    advance(0.2);
    EXPECT_EQ(logins, 1);
}

TEST_F(ReconnectOverlay, ADroppedConnectionIsMadeAgainAndTheWaitingSceneFollows) {
    namespace msg = plat::msg;
    gameServer().accept();
    app::game.serverIP = "127.0.0.1";
    app::game.serverPort = gameServer().port();
    app::NetClient->connect("127.0.0.1", gameServer().port());
    ASSERT_TRUE(gameServer().pumpUntil([] { return app::NetClient->_connected; }));
    enter();
    gameServer().drop().accept();
    // The server closes the connection: the overlay goes up, and the first attempt at
    // 5 s reaches the server again.
    ASSERT_TRUE(gameServer().pumpUntil([this] { return overlay() != nullptr; }));
    EXPECT_FALSE(app::MAIN_IS_IN_GAME);
    ASSERT_TRUE(gameServer().pumpUntil(
        [] { return bool(std::dynamic_pointer_cast<app::SceneWaiting>(plat::Director::instance().getRunningScene())); },
        400));
    EXPECT_EQ(logins, 0);
}

// A headless desktop run watches the connection with the reconnection's own time: it
// neither ends while an attempt may still bring the connection back, nor lingers long
// after the client has given up and gone back to login.
TEST_F(ReconnectOverlay, AHeadlessRunWaitsForEveryAttemptAndNoLonger) {
    const double frame = plat::Director::instance().getAnimationInterval();
    plat::sdl::ConnectionWatch watch(app::scene_game::kReconnectSeconds);
    auto& sock = plat::SocketManager::instance();
    ASSERT_TRUE(watch.update(true, frame) == plat::sdl::ConnectionWatch::Verdict::Running);
    double lost = 0;
    auto watched = [&] {
        lost += frame;
        return watch.update(sock.isConnected(), frame) == plat::sdl::ConnectionWatch::Verdict::Gone;
    };

    // Nothing answers: the run ends after the return to login, on the frame after it.
    playThenLoseTheConnection(1);
    ASSERT_TRUE(stepUntil([&] { return watched() || logins > 0; }, 2000));
    EXPECT_EQ(logins, 1) << "the run ended " << lost << " s after the loss, before the last attempt";
    ASSERT_TRUE(stepUntil(watched, 40)) << "the run outlived the reconnection by a second";
}

TEST_F(ReconnectOverlay, AHeadlessRunLetsTheLastUsefulAttemptBringTheConnectionBack) {
    const double frame = plat::Director::instance().getAnimationInterval();
    plat::sdl::ConnectionWatch watch(app::scene_game::kReconnectSeconds);
    watch.update(true, frame);
    auto gone = [&] {
        return watch.update(plat::SocketManager::instance().isConnected(), frame) ==
               plat::sdl::ConnectionWatch::Verdict::Gone;
    };
    // The server is back a second before the fifth attempt (the sixth is followed at once
    // by the return to login).
    playThenLoseTheConnection(1);
    const double back = (app::scene_game::kConnectAttempts - 1) * app::scene_game::kAttemptDelay - 1;
    bool ended = false;
    stepUntil([&] { return (ended = gone()); }, static_cast<int>(back / frame));
    ASSERT_FALSE(ended);
    app::game.serverPort = gameServer().port();
    ASSERT_TRUE(gameServer().pumpUntil([&] { return (ended = gone()) || waitingSceneRuns(); }, 200));
    EXPECT_FALSE(ended);
    EXPECT_TRUE(waitingSceneRuns());
    EXPECT_EQ(logins, 0);
}

}  // namespace
}  // namespace gs
