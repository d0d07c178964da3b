// The local test server of the desktop build: the test login backend over HTTP and a
// game server on loopback that authenticates, lists, creates and deletes characters,
// enters the game and sends the first map. One client at a time; each sees the roles of
// the account it authenticated as. State lives in memory only.
// Usage: devserver [--game-port N] [--http-port N] [--role ACCOUNT:NAME]...
//                  [--push ACCOUNT:TYPE:JSON]... [--drop ACCOUNT:SECONDS]...
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/net/byte_array.h"
#include "tests/support/fake_login_backend.h"
#include "tools/devserver/game_scene_feature.h"
#include "tools/devserver/world.h"

namespace {

using plat::ByteArray;
using devserver::World;

// Frames are a 32-bit little-endian length, then the payload.
bool readExact(int fd, uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t got = ::recv(fd, p, n, 0);
        if (got <= 0) return false;
        p += got;
        n -= size_t(got);
    }
    return true;
}

bool sendFrame(int fd, const ByteArray& body) {
    std::vector<uint8_t> out(4 + body.size());
    uint32_t len = uint32_t(body.size());
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(len >> (8 * i));
    std::memcpy(out.data() + 4, body.bytes().data(), body.size());
    return ::send(fd, out.data(), out.size(), MSG_NOSIGNAL) == ssize_t(out.size());
}

// --drop ACCOUNT:SECONDS: that account's connection is closed once, that long after it
// entered the game (to show the client's reconnection).
std::map<std::string, int> gDrops;
std::set<std::string> gDropped;
constexpr size_t kMaxDrops = 32;

using Clock = std::chrono::steady_clock;

// Waits for the next request; false when the drop time of the session came first.
bool waitForRequest(int fd, const devserver::Session& session, Clock::time_point enteredAt) {
    auto drop = gDrops.find(session.account);
    if (session.role.empty() || drop == gDrops.end() || gDropped.count(session.account)) return true;
    const auto due = enteredAt + std::chrono::seconds(drop->second);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
        if (left <= 0) {
            gDropped.insert(session.account);
            std::printf("devserver: dropping %s as asked\n", session.account.c_str());
            std::fflush(stdout);
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(left)) > 0) return true;
    }
}

void serveClient(int fd, World& w) {
    devserver::Session session;
    Clock::time_point enteredAt{};
    for (;;) {
        if (!waitForRequest(fd, session, enteredAt)) return;
        uint8_t head[4];
        if (!readExact(fd, head, 4)) return;
        uint32_t len = head[0] | head[1] << 8 | head[2] << 16 | uint32_t(head[3]) << 24;
        if (len < 2 || len > (1u << 20)) return;  // protocol error: drop the client
        std::vector<uint8_t> body(len);
        if (!readExact(fd, body.data(), len)) return;
        ByteArray in(std::move(body));
        const bool wasIn = !session.role.empty();
        for (const ByteArray& answer : w.handle(session, in))
            if (!sendFrame(fd, answer)) return;
        if (!wasIn && !session.role.empty()) enteredAt = Clock::now();
    }
}

int listenOn(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int argInt(int argc, char** argv, const char* flag, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

// --role ACCOUNT:NAME gives an account a role before any client connects.
bool addRoles(int argc, char** argv, World& world) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--role") != 0) continue;
        std::string arg = argv[i + 1];
        size_t colon = arg.find(':');
        devserver::Role role;
        if (colon != std::string::npos) role.name = arg.substr(colon + 1);
        if (colon == std::string::npos || world.addRole(arg.substr(0, colon), role) != 100) {
            std::fprintf(stderr, "devserver: cannot add role '%s' (ACCOUNT:NAME, name unique)\n", arg.c_str());
            return false;
        }
    }
    return true;
}

bool addScenario(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i + 1];
        if (std::strcmp(argv[i], "--push") == 0 && !devserver::addScenarioPush(arg)) {
            std::fprintf(stderr, "devserver: cannot add push '%s' (ACCOUNT:TYPE:JSON, at most %zu)\n", arg.c_str(),
                         devserver::kMaxScenarioPushes);
            return false;
        }
        if (std::strcmp(argv[i], "--drop") == 0) {
            const size_t colon = arg.find(':');
            const int seconds = colon == std::string::npos ? -1 : std::atoi(arg.c_str() + colon + 1);
            if (seconds < 0 || seconds > 3600 || gDrops.size() >= kMaxDrops) {
                std::fprintf(stderr, "devserver: cannot add drop '%s' (ACCOUNT:SECONDS)\n", arg.c_str());
                return false;
            }
            gDrops[arg.substr(0, colon)] = seconds;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    int gamePort = argInt(argc, argv, "--game-port", 7001);
    int httpPort = argInt(argc, argv, "--http-port", 18080);
    World world;
    if (!addRoles(argc, argv, world) || !addScenario(argc, argv)) return 2;
    testsupport::FakeLoginBackend backend(httpPort);
    if (backend.port() <= 0) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", httpPort);
        return 1;
    }
    int listenFd = listenOn(gamePort);
    if (listenFd < 0) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", gamePort);
        return 1;
    }
    std::printf("devserver: login backend %s, game server 127.0.0.1:%d\n", backend.baseUrl().c_str(), gamePort);
    std::fflush(stdout);
    for (;;) {
        int client = ::accept(listenFd, nullptr, nullptr);
        if (client < 0) continue;
        serveClient(client, world);
        ::close(client);
    }
}
