// Fuzzes the socket manager's framing as a hostile server drives it: the input is what
// the server sends on a real loopback connection, cut into writes of input-chosen sizes,
// with frames pulled by the handlers a frame at a time; a handler may stop the socket in
// the middle of a batch. A bad length must close the connection, never crash or stall.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/net/socket_manager.h"

namespace {

struct Loopback {
    int listenFd = -1;
    int peer = -1;
    int port = 0;
    size_t messages = 0;
    bool stopAt7 = false;

    Loopback() {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listenFd, 4);
        socklen_t len = sizeof a;
        getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }

    // A fresh connection for every input, so one input's leftovers never reach the next.
    bool connect() {
        auto& sock = plat::SocketManager::instance();
        if (peer >= 0) ::close(peer);
        peer = -1;
        sock.startSocketAsync("127.0.0.1", port, {});
        pollfd p{listenFd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        peer = ::accept(listenFd, nullptr, nullptr);
        plat::Director::instance().step();
        return peer >= 0 && sock.isConnected();
    }
};

constexpr size_t kMaxStream = 128 * 1024;
constexpr size_t kMaxWrites = 256;

// Writes without blocking: while the loopback buffer is full the client's frames run and
// drain it. False when the client closed, or read nothing for a few hundred frames (the
// peer's close then goes unseen too, and the caller reports the stall).
bool sendAll(int fd, const uint8_t* data, size_t size) {
    for (int idle = 0; size > 0;) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            data += n;
            size -= size_t(n);
            idle = 0;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ++idle < 400) {
            plat::Director::instance().step();
        } else {
            return false;
        }
    }
    return true;
}

Loopback& loopback() {
    static Loopback& l = *new Loopback;
    return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        plat::log::setDebugLevel(0);
        plat::Director::instance().runWithScene(plat::Scene::create());
        auto& sock = plat::SocketManager::instance();
        sock.attachToDirector();
        sock.setMessageHandler([](plat::ByteArray& msg) {
            auto& l = loopback();
            ++l.messages;
            int id = msg.readShort();
            msg.readInt();
            msg.readString();
            if (l.stopAt7 && id == 7) plat::SocketManager::instance().stopSocket();
        });
        sock.setErrorHandler([](int) {});
        return true;
    }();
    (void)ready;
    // A frame holding the longest string the wire carries, and a few more beside it.
    if (size < 1 || size > kMaxStream) return 0;
    auto& l = loopback();
    if (!l.connect()) std::abort();
    l.stopAt7 = data[0] & 1;
    // The first byte's upper bits pick the size of each write; a few hundred writes at
    // most, as each costs a frame.
    const size_t chunk = std::max<size_t>(1 + (data[0] >> 1) * 97, size / kMaxWrites);
    auto& sock = plat::SocketManager::instance();
    auto& d = plat::Director::instance();
    for (size_t off = 1; off < size; off += chunk) {
        if (!sendAll(l.peer, data + off, std::min(chunk, size - off))) break;
        d.step();
    }
    ::shutdown(l.peer, SHUT_WR);
    // Everything sent is read and handed over in a bounded number of frames.
    for (int i = 0; i < 400 && sock.isConnected(); ++i) d.step();
    if (sock.isConnected()) std::abort();  // the peer's close was never seen: a stall
    if (sock.bufferedCapacity() > 4 * plat::SocketManager::kMaxReadPerPoll) std::abort();
    return 0;
}
