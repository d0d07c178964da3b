#include "tools/devserver/game_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/devserver/game_scene_feature.h"
#include "tools/devserver/social_feature.h"

namespace devserver {

namespace {
void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// With DEVSERVER_RECORD naming a folder, every answer is also written there as one file,
// named for its order, its connection and the connection's account (its letters, digits
// and underscores): the screens' real replies seed the fuzz corpus (tools/fuzz_corpus.py
// --pushes), with the taps of the screenshot script the account is named for.
void record(const Session& s, const plat::ByteArray& payload) {
    static const char* dir = std::getenv("DEVSERVER_RECORD");
    static std::atomic<int> count{0};
    if (!dir || payload.bytes().empty()) return;
    std::string account;
    for (char c : s.account)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') account += c;
    const std::string path = std::string(dir) + "/" + std::to_string(::getpid()) + "-" + std::to_string(count++) +
                             "-" + std::to_string(s.id) + "-" + account + ".bin";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(payload.bytes().data()), std::streamsize(payload.bytes().size()));
}
}  // namespace

GameServer::GameServer(World& world, int port) : mWorld(world) {
    mListenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (mListenFd < 0) return;
    int one = 1;
    ::setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(mListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(mListenFd, 8) != 0) {
        ::close(mListenFd);
        mListenFd = -1;
        return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(mListenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
    setNonBlocking(mListenFd);
}

GameServer::~GameServer() {
    for (auto& c : mClients) close(*c);
    if (mListenFd >= 0) ::close(mListenFd);
}

void GameServer::pump(double nowMs, int timeoutMs) {
    if (mListenFd < 0) return;
    std::vector<pollfd> fds{{mListenFd, POLLIN, 0}};
    for (auto& c : mClients) fds.push_back({c->fd, short(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
    ::poll(fds.data(), fds.size(), std::max(0, timeoutMs));
    acceptAll();
    for (auto& c : mClients)
        if (!c->closing) readFrom(*c);
    mWorld.tick(nowMs);
    for (auto& c : mClients)
        if (dropDue(c->session, nowMs)) c->closing = true;  // a scenario's dropped connection
    for (auto& c : mClients) {
        // What other roles' requests (and the bots) left for this role goes out too.
        if (!c->session.role.empty())
            for (auto& m : postbox().take(c->session.role)) c->session.pushed.push_back(std::move(m));
        for (const auto& p : c->session.pushed) queue(*c, p);
        c->session.pushed.clear();
        flush(*c);
    }
    for (auto& c : mClients)
        if (c->closing) close(*c);
    std::erase_if(mClients, [](const auto& c) { return c->fd < 0; });
}

void GameServer::acceptAll() {
    for (;;) {
        int fd = ::accept(mListenFd, nullptr, nullptr);
        if (fd < 0) return;
        // Past the cap a client is turned away at once rather than left waiting.
        if (mClients.size() >= kMaxClients) {
            ::close(fd);
            continue;
        }
        setNonBlocking(fd);
        // Answers go out as they are written: held for the client's delayed
        // acknowledgement, a map entry behind a step's answer would lag by tens of ms.
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_unique<Client>();
        c->fd = fd;
        c->session.id = mNextSession++;
        mClients.push_back(std::move(c));
    }
}

void GameServer::readFrom(Client& c) {
    uint8_t buf[16384];
    for (;;) {
        ssize_t got = ::recv(c.fd, buf, sizeof buf, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            c.closing = true;
            break;
        }
        if (got < 0) break;
        c.in.insert(c.in.end(), buf, buf + got);
        if (c.in.size() > kMaxFrame + 4) break;  // the frames below take it down again
    }
    size_t at = 0;
    while (c.in.size() - at >= 4) {
        const uint8_t* h = c.in.data() + at;
        uint32_t len = h[0] | h[1] << 8 | h[2] << 16 | uint32_t(h[3]) << 24;
        if (len < 2 || len > kMaxFrame) {
            c.closing = true;  // protocol error: drop the client
            break;
        }
        if (c.in.size() - at - 4 < len) break;
        plat::ByteArray request(std::vector<uint8_t>(h + 4, h + 4 + len));
        for (const auto& answer : mWorld.handle(c.session, request)) queue(c, answer);
        at += 4 + len;
    }
    c.in.erase(c.in.begin(), c.in.begin() + long(at));
}

void GameServer::queue(Client& c, const plat::ByteArray& payload) {
    if (c.out.size() + payload.size() > kMaxUnsent) {
        c.closing = true;
        return;
    }
    record(c.session, payload);
    uint32_t len = uint32_t(payload.size());
    for (int i = 0; i < 4; ++i) c.out.push_back(uint8_t(len >> (8 * i)));
    c.out.insert(c.out.end(), payload.bytes().begin(), payload.bytes().end());
}

void GameServer::flush(Client& c) {
    while (!c.out.empty()) {
        ssize_t sent = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent <= 0) {
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.closing = true;
            return;
        }
        c.out.erase(c.out.begin(), c.out.begin() + sent);
    }
}

void GameServer::close(Client& c) {
    if (c.fd < 0) return;
    mWorld.leave(c.session);
    ::close(c.fd);
    c.fd = -1;
}

}  // namespace devserver
