// The local test server of the desktop build: the test login backend over HTTP and a
// game server on loopback that authenticates, lists, creates and deletes characters,
// enters the game and sends the first map. One client at a time; state lives in memory.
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
#include "platform/net/message_table.h"
#include "tests/support/fake_login_backend.h"

namespace {

using plat::ByteArray;
namespace msg = plat::msg;

struct Role {
    std::string name, seed;
    int job = 100, gender = 200, level = 1;
};

struct World {
    std::vector<Role> roles;
    int nextSeed = 1;
};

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

ByteArray reply(uint16_t id) {
    ByteArray b;
    b.writeShort(id);
    return b;
}

void sendRoleList(int fd, const World& w) {
    ByteArray b = reply(msg::cResListCharacter);
    b.writeInt(3);
    b.writeInt(int(w.roles.size()));
    for (const Role& r : w.roles) {
        for (int v : {r.level, r.job, r.gender, 0, 0}) b.writeInt(v);
        b.writeString(r.name);
        b.writeString(r.seed);
        for (int i = 0; i < 5; ++i) b.writeInt(0);
    }
    sendFrame(fd, b);
}

void sendMapEnter(int fd) {
    ByteArray b = reply(msg::cNotifyMapEnter);
    b.writeString("v001");
    for (int i = 0; i < 3; ++i) b.writeInt(0);
    b.writeInt(1);
    b.writeString("v001");
    b.writeString("比奇城");
    b.writeInt(0);
    b.writeInt(0);
    b.writeInt(1);
    sendFrame(fd, b);
}

void handle(int fd, World& w, ByteArray& in) {
    unsigned id = in.readUShort();
    if (in.isShort()) return;
    if (id == msg::cReqAuthenticate || id == msg::cReqKuafuAuth) {
        ByteArray b = reply(id == msg::cReqAuthenticate ? msg::cResAuthenticate : msg::cResKuafuAuth);
        b.writeInt(100);
        sendFrame(fd, b);
    } else if (id == msg::cReqListCharacter) {
        sendRoleList(fd, w);
    } else if (id == msg::cReqCreateCharacter) {
        Role r;
        r.name = in.readString();
        r.job = in.readInt();
        r.gender = in.readInt();
        int result = 100;
        if (in.isShort() || r.name.empty()) result = 104;
        else if (w.roles.size() >= 3) result = 102;
        for (const Role& o : w.roles)
            if (o.name == r.name) result = 103;
        if (result == 100) {
            r.seed = "seed" + std::to_string(w.nextSeed++);
            w.roles.push_back(r);
        }
        ByteArray b = reply(msg::cResCreateCharacter);
        b.writeInt(result);
        b.writeString(result == 100 ? r.seed : "");
        sendFrame(fd, b);
    } else if (id == msg::cReqDeleteCharacter) {
        std::string name = in.readString();
        int result = 101;
        for (auto it = w.roles.begin(); it != w.roles.end(); ++it)
            if (it->name == name) {
                w.roles.erase(it);
                result = 100;
                break;
            }
        ByteArray b = reply(msg::cResDeleteCharacter);
        b.writeInt(result);
        sendFrame(fd, b);
    } else if (id == msg::cReqEnterGame) {
        std::string name = in.readString();
        std::string seed = in.readString();
        bool known = false;
        for (const Role& r : w.roles) known = known || (r.name == name && r.seed == seed);
        ByteArray b = reply(msg::cResEnterGame);
        b.writeInt(known ? 100 : 101);
        sendFrame(fd, b);
        if (known) sendMapEnter(fd);
    }
}

void serveClient(int fd, World& w) {
    for (;;) {
        uint8_t head[4];
        if (!readExact(fd, head, 4)) return;
        uint32_t len = head[0] | head[1] << 8 | head[2] << 16 | uint32_t(head[3]) << 24;
        if (len < 2 || len > (1u << 20)) return;  // protocol error: drop the client
        std::vector<uint8_t> body(len);
        if (!readExact(fd, body.data(), len)) return;
        ByteArray in(std::move(body));
        handle(fd, w, in);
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

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    int gamePort = argInt(argc, argv, "--game-port", 7001);
    int httpPort = argInt(argc, argv, "--http-port", 18080);
    testsupport::FakeLoginBackend backend(httpPort);
    int listenFd = listenOn(gamePort);
    if (listenFd < 0) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", gamePort);
        return 1;
    }
    std::printf("devserver: login backend %s, game server 127.0.0.1:%d\n", backend.baseUrl().c_str(), gamePort);
    std::fflush(stdout);
    World world;
    for (;;) {
        int client = ::accept(listenFd, nullptr, nullptr);
        if (client < 0) continue;
        serveClient(client, world);
        ::close(client);
    }
}
