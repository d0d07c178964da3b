#include "platform/net/socket_manager.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/director.h"
#include "platform/core/log.h"

namespace plat {

SocketManager& SocketManager::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static SocketManager& m = *new SocketManager;
    return m;
}

void SocketManager::attachToDirector() {
    auto& d = Director::instance();
    d.removeFrameHook(mHookId);
    mHookId = d.addFrameHook(FramePhase::Socket, [this](float) { poll(); });
}

void SocketManager::closeFd() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
    mOut.clear();
    mIn.clear();
    mInPos = 0;
    ++mGeneration;
}

void SocketManager::stopSocket() {
    closeFd();
    mConnectCb = nullptr;
    mState = State::Closed;
}

void SocketManager::startSocketAsync(const std::string& host, int port, ConnectCallback callback) {
    stopSocket();
    mConnectCb = std::move(callback);
    mConnectStarted = Director::instance().getClock().millis();
    mState = State::Failed;  // until the connect below is under way

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    std::string service = std::to_string(port);
    if (port <= 0 || port > 65535 || getaddrinfo(host.c_str(), service.c_str(), &hints, &res) != 0 || !res) {
        log::debug("socket: cannot resolve " + host + ":" + service);
        return;  // reported as a failure on the next poll
    }
    mFd = ::socket(res->ai_family, res->ai_socktype, res->ai_protocol);
    if (mFd >= 0) {
        fcntl(mFd, F_SETFL, fcntl(mFd, F_GETFL) | O_NONBLOCK);
        int one = 1;
        setsockopt(mFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        int rc = ::connect(mFd, res->ai_addr, res->ai_addrlen);
        if (rc == 0 || errno == EINPROGRESS) mState = State::Connecting;
    }
    freeaddrinfo(res);
}

void SocketManager::pollConnect() {
    bool done = false, ok = false;
    if (mState == State::Failed) {
        done = true;
    } else {
        pollfd p{mFd, POLLOUT, 0};
        if (::poll(&p, 1, 0) > 0) {
            int err = 0;
            socklen_t len = sizeof err;
            getsockopt(mFd, SOL_SOCKET, SO_ERROR, &err, &len);
            done = true;
            ok = err == 0;
        } else if (Director::instance().getClock().millis() - mConnectStarted > kConnectTimeoutMs) {
            done = true;
        }
    }
    if (!done) return;
    if (ok) {
        mState = State::Open;
    } else {
        closeFd();
        mState = State::Closed;
    }
    auto cb = std::move(mConnectCb);
    mConnectCb = nullptr;
    if (cb) cb(ok);
}

bool SocketManager::sendPacket() {
    if (mState != State::Open) {
        mSend.clear();
        return false;
    }
    const auto& payload = mSend.bytes();
    uint32_t n = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) mOut.push_back(static_cast<uint8_t>(n >> (8 * i)));
    mOut.insert(mOut.end(), payload.begin(), payload.end());
    mSend.clear();
    ++mPacketsSent;
    flush();
    return true;
}

void SocketManager::flush() {
    while (mState == State::Open && !mOut.empty()) {
        ssize_t n = ::send(mFd, mOut.data(), mOut.size(), MSG_NOSIGNAL);
        if (n > 0) {
            mOut.erase(mOut.begin(), mOut.begin() + n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return;
        } else {
            fail(SOCKET_WRITE_FAILED);
            return;
        }
    }
}

void SocketManager::fail(int code) {
    closeFd();
    mState = State::Closed;
    log::debug("socket error " + std::to_string(code));
    if (mOnError) mOnError(code);
}

void SocketManager::receive() {
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::recv(mFd, buf, sizeof buf, 0);
        if (n > 0) {
            mIn.insert(mIn.end(), buf, buf + n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        // Frames that arrived before the close are still delivered first.
        uint64_t gen = mGeneration;
        deliverFrames();
        if (gen == mGeneration && mState == State::Open) fail(n == 0 ? SOCKET_CLOSED_BY_PEER : SOCKET_READ_FAILED);
        return;
    }
}

void SocketManager::deliverFrames() {
    uint64_t gen = mGeneration;
    while (gen == mGeneration && mIn.size() - mInPos >= 4) {
        const uint8_t* p = mIn.data() + mInPos;
        uint32_t len = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        if (len < 2 || len > kMaxFrame) {
            log::debug("socket: bad frame length " + std::to_string(len));
            fail(SOCKET_PROTOCOL_ERROR);
            return;
        }
        if (mIn.size() - mInPos - 4 < len) break;
        ByteArray msg(p + 4, len);
        mInPos += 4 + len;
        bool forScripts = !mNativeReader || mNativeReader(msg);
        msg.rewind();
        if (forScripts && mOnMessage) mOnMessage(msg);
    }
    if (gen != mGeneration) return;
    if (mInPos > 0 && mInPos == mIn.size()) {
        mIn.clear();
        mInPos = 0;
    } else if (mInPos > (1u << 16)) {
        mIn.erase(mIn.begin(), mIn.begin() + mInPos);
        mInPos = 0;
    }
}

void SocketManager::poll() {
    if (mState == State::Connecting || (mState == State::Failed && mConnectCb)) pollConnect();
    if (mState != State::Open) return;
    flush();
    if (mState != State::Open) return;
    uint64_t gen = mGeneration;
    receive();
    if (gen == mGeneration && mState == State::Open) deliverFrames();
}

}  // namespace plat
