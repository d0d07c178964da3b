// A lost connection in the game: the overlay covers the screen, the client retries the
// home server every 5 s six times, then returns to login; a connection made passes to
// the waiting scene.
#include "platform/ui/widget.h"
#include "protocol/message_table.h"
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

}  // namespace
}  // namespace gs
