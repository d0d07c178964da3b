/*
 * Carries one TCP connection between a client and an upstream port, holding each piece back until
 * its time on the caller's clock. Each direction is a queue: read() stamps what arrives with a due
 * time, and write() sends from the front whatever is due. A close travels through the same queue
 * as an empty chunk, so it cannot pass the bytes before it. There is no thread; everything happens
 * inside pump(), on non-blocking sockets.
 */
#include "tests/support/delay_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace test {

namespace {

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// Bytes leave when their delay is over, not when the peer's acknowledgement comes.
void sendAtOnce(int fd) {
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

sockaddr_in loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

}  // namespace

// Binding to port 0 lets the system pick a free port, which getsockname() then reads back for
// port(). The listener is non-blocking so that pump() returns at once when nobody is connecting.
DelayRelay::DelayRelay(int upstreamPort, double delayMs, double jitterMs, unsigned seed)
    : mUpstreamPort(upstreamPort), mDelayMs(delayMs), mJitterMs(jitterMs), mRandom(seed) {
    mListenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr = loopback(0);
    ::bind(mListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(mListenFd, 4);
    socklen_t len = sizeof addr;
    getsockname(mListenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
    setNonBlocking(mListenFd);
}

DelayRelay::~DelayRelay() {
    closeConnection();
    if (mListenFd >= 0) ::close(mListenFd);
}

// Also used when there is no connection. Resetting the ways drops queued bytes and the last due
// time, so a new connection inherits neither.
void DelayRelay::closeConnection() {
    for (int* fd : {&mClientFd, &mServerFd}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    mUp = Way{};
    mDown = Way{};
}

void DelayRelay::acceptOne() {
    int fd = ::accept(mListenFd, nullptr, nullptr);
    if (fd < 0) return;
    closeConnection();
    int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = loopback(mUpstreamPort);
    // A listening loopback server completes the connect in its backlog at once.
    if (::connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(server);
        ::close(fd);
        return;
    }
    setNonBlocking(fd);
    setNonBlocking(server);
    sendAtOnce(fd);
    sendAtOnce(server);
    mClientFd = fd;
    mServerFd = server;
    mUp.from = mClientFd;
    mUp.to = mServerFd;
    mDown.from = mServerFd;
    mDown.to = mClientFd;
}

// With a delay of 50 and a jitter of 20, a chunk read at 100 with spread +15 is due at 165. One
// read at 110 with spread -18 would be due at 142, but is held to 165.
double DelayRelay::dueAt(Way& way, double nowMs) {
    double spread = 0;
    if (mJitterMs > 0) spread = std::uniform_real_distribution<double>(-mJitterMs, mJitterMs)(mRandom);
    // One stream: nothing overtakes what was read before it.
    way.lastDueMs = std::max(way.lastDueMs, nowMs + std::max(0.0, mDelayMs + spread));
    return way.lastDueMs;
}

void DelayRelay::read(Way& way, double nowMs) {
    if (way.from < 0 || way.readClosed) return;
    uint8_t buf[64 * 1024];
    for (;;) {
        ssize_t n = ::recv(way.from, buf, sizeof buf, 0);
        if (n > 0) {
            way.queue.push_back({dueAt(way, nowMs), std::vector<uint8_t>(buf, buf + n)});
            continue;
        }
        // Nothing more to read for now; the next pump goes on. An end of stream or any other error
        // counts as the sender's close.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        way.readClosed = true;
        way.queue.push_back({dueAt(way, nowMs), {}});
        return;
    }
}

bool DelayRelay::write(Way& way, double nowMs) {
    while (!way.queue.empty() && way.queue.front().dueMs <= nowMs) {
        Chunk& c = way.queue.front();
        if (c.bytes.empty()) return false;
        ssize_t n = ::send(way.to, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        // An unsent rest stays in front with its old due time, so the next pump tries it first.
        c.bytes.erase(c.bytes.begin(), c.bytes.begin() + n);
        if (!c.bytes.empty()) return true;  // the peer's buffer is full: the rest waits
        way.queue.pop_front();
    }
    return true;
}

void DelayRelay::pump(double nowMs) {
    acceptOne();
    if (mClientFd < 0) return;
    // Both reads come before the writes, so with no delay bytes go through within one pump.
    read(mUp, nowMs);
    read(mDown, nowMs);
    if (!write(mUp, nowMs) || !write(mDown, nowMs)) closeConnection();
}

}  // namespace test
