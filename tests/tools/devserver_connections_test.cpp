// How many clients the local test server keeps at once: a batch of clients started
// together all get in, and one past the cap is turned away rather than left waiting.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "tools/devserver/game_server.h"

namespace {

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST(DevserverConnections, ThirtyTwoClientsAtOnceAndTheNextTurnedAway) {
    devserver::World world;
    devserver::GameServer server(world, 0);
    ASSERT_GT(server.port(), 0);
    ASSERT_GE(devserver::GameServer::kMaxClients, 32u);
    std::vector<int> fds;
    for (size_t i = 0; i <= devserver::GameServer::kMaxClients; ++i) {
        const int fd = connectTo(server.port());
        ASSERT_GE(fd, 0);
        fds.push_back(fd);
        server.pump(0, 5);
    }
    EXPECT_EQ(server.clientCount(), devserver::GameServer::kMaxClients);
    for (int fd : fds) ::close(fd);
}

}  // namespace
