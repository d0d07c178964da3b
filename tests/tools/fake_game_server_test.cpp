// The fake game server's pumps must not return while the client has yet to read what
// the script sent: tests assert right after them.
#include <gtest/gtest.h>

#include <vector>

#include "protocol/message_table.h"
#include "platform/net/socket_manager.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/platform/headless_app.h"

namespace {

namespace msg = plat::msg;

class FakeGameServerPump : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        auto& sock = plat::SocketManager::instance();
        sock.stopSocket();
        sock.attachToDirector();
        sock.setNativeReader({});
        sock.setMessageHandler([this](plat::ByteArray& m) { sizes.push_back(m.size()); });
        sock.setErrorHandler([this](int code) { errors.push_back(code); });
        sock.startSocketAsync("127.0.0.1", server.port(), [this](bool ok) { connected = ok; });
    }
    void TearDown() override {
        auto& sock = plat::SocketManager::instance();
        sock.stopSocket();
        sock.setMessageHandler({});
        sock.setErrorHandler({});
        HeadlessApp::TearDown();
    }
    // Messages far larger than the socket buffers: the script's last send returns while
    // much of it still waits in the client's socket.
    void sendLarge(int count) {
        for (int i = 0; i < count; ++i)
            server.send(msg::cNotifySessionClosed, [](plat::ByteArray& b) { b.writeString(std::string(60000, 'x')); });
    }

    test::FakeGameServer server;
    std::vector<size_t> sizes;
    std::vector<int> errors;
    bool connected = false;
};

TEST_F(FakeGameServerPump, ScriptPumpReturnsOnlyOnceTheClientHasReadEverything) {
    server.accept();
    sendLarge(60);
    ASSERT_TRUE(server.pumpScript(2000));
    EXPECT_TRUE(connected);
    EXPECT_EQ(sizes.size(), 60u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FakeGameServerPump, ADropAtTheEndIsSeenByTheClientBeforeThePumpReturns) {
    server.accept();
    sendLarge(20);
    server.drop();
    ASSERT_TRUE(server.pumpScript(2000));
    EXPECT_EQ(sizes.size(), 20u);
    EXPECT_EQ(errors, std::vector<int>{plat::SOCKET_CLOSED_BY_PEER});
}

}  // namespace
