// The local test server of the desktop build: the test login backend over HTTP and a
// game server on loopback that authenticates, lists, creates and deletes characters,
// enters the game and sends the first map. One client at a time; each sees the roles of
// the account it authenticated as. State lives in memory only.
// Usage: devserver [--game-port N] [--http-port N] [--role ACCOUNT:NAME]...
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/byte_array.h"
#include "tests/support/fake_login_backend.h"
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

void serveClient(int fd, World& w) {
    devserver::Session session;
    for (;;) {
        uint8_t head[4];
        if (!readExact(fd, head, 4)) return;
        uint32_t len = head[0] | head[1] << 8 | head[2] << 16 | uint32_t(head[3]) << 24;
        if (len < 2 || len > (1u << 20)) return;  // protocol error: drop the client
        std::vector<uint8_t> body(len);
        if (!readExact(fd, body.data(), len)) return;
        ByteArray in(std::move(body));
        for (const ByteArray& answer : w.handle(session, in))
            if (!sendFrame(fd, answer)) return;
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

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    int gamePort = argInt(argc, argv, "--game-port", 7001);
    int httpPort = argInt(argc, argv, "--http-port", 18080);
    World world;
    if (!addRoles(argc, argv, world)) return 2;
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
