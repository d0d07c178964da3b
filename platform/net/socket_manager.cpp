#include "platform/net/socket_manager.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/scoped_flag.h"

namespace plat {

namespace {

constexpr size_t kHeader = 4;
constexpr size_t kReadChunk = 64u << 10;

uint32_t frameLength(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool lengthValid(uint32_t len) { return len >= 2 && len <= SocketManager::kMaxFrame; }

// Drops the memory of a buffer that grew during a burst.
void giveBack(std::vector<uint8_t>& buf) {
    if (buf.empty() && buf.capacity() > SocketManager::kKeepCapacity) std::vector<uint8_t>().swap(buf);
    else if (buf.capacity() > SocketManager::kKeepCapacity && buf.capacity() > 2 * buf.size()) buf.shrink_to_fit();
}

}  // namespace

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
    keepDeliveredFrame();
    mOut.clear();
    mIn.clear();
    giveBack(mOut);
    giveBack(mIn);
    mOutPos = mInPos = mCheckedTo = 0;
    mPendingClose = 0;
    mResolution.reset();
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
    mHost = host;
    mPort = port;
    mInPeak = 0;
    mReadCalls = 0;
    mState = State::Failed;  // until the look-up below is under way
    if (port <= 0 || port > 65535) {
        log::info("socket: bad port " + std::to_string(port) + " for " + host);
        return;  // reported as a failure on the next poll
    }
    mResolution = mResolver ? mResolver(host) : resolveOnThread(host);
    if (!mResolution) return;
    mState = State::Resolving;
    // A dotted address needs no waiting: the connect gets under way at once.
    if (mResolution->poll() != Resolution::Status::Pending) pollResolve();
}

void SocketManager::pollResolve() {
    auto status = mResolution->poll();
    if (status == Resolution::Status::Pending) {
        if (Director::instance().getClock().millis() - mConnectStarted <= kConnectTimeoutMs) return;
        log::info("socket: look-up of " + mHost + " timed out");
        mResolution.reset();
        mState = State::Failed;
        return;
    }
    auto resolution = std::move(mResolution);
    if (status == Resolution::Status::Failed) {
        log::info("socket: cannot resolve " + mHost);
        mState = State::Failed;
        return;
    }
    sockaddr_in address = resolution->address;
    address.sin_port = htons(static_cast<uint16_t>(mPort));
    beginConnect(address);
}

void SocketManager::beginConnect(const sockaddr_in& address) {
    mState = State::Failed;
    mFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (mFd < 0) return;
    fcntl(mFd, F_SETFL, fcntl(mFd, F_GETFL) | O_NONBLOCK);
    int one = 1;
    setsockopt(mFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    int rc = ::connect(mFd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (rc == 0 || errno == EINPROGRESS) mState = State::Connecting;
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

bool SocketManager::sendPacket(const ByteArray& message) {
    if (mState != State::Open) return false;
    const auto& payload = message.bytes();
    uint32_t n = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) mOut.push_back(static_cast<uint8_t>(n >> (8 * i)));
    mOut.insert(mOut.end(), payload.begin(), payload.end());
    ++mPacketsSent;
    flush();
    return true;
}

void SocketManager::flush() {
    while (mState == State::Open && mOutPos < mOut.size()) {
        ssize_t n = ::send(mFd, mOut.data() + mOutPos, mOut.size() - mOutPos, MSG_NOSIGNAL);
        if (n > 0) {
            mOutPos += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            break;
        } else {
            fail(SOCKET_WRITE_FAILED);
            return;
        }
    }
    if (mOutPos == mOut.size()) {
        mOut.clear();
        mOutPos = 0;
        giveBack(mOut);
    }
}

void SocketManager::fail(int code) {
    closeFd();
    mState = State::Closed;
    log::debug("socket error " + std::to_string(code));
    if (mOnError) mOnError(code);
}

// Every header that has arrived is checked at once, so a bad length ends the reading
// before the body of a hostile frame is waited for.
bool SocketManager::frameHeadersValid() {
    while (mCheckedTo + kHeader <= mIn.size()) {
        uint32_t len = frameLength(mIn.data() + mCheckedTo);
        if (!lengthValid(len)) {
            log::debug("socket: bad frame length " + std::to_string(len));
            return false;
        }
        mCheckedTo += kHeader + len;
    }
    return true;
}

// Reading stops once a read's budget, or the whole frame at the head, is waiting.
size_t SocketManager::bytesWanted() const {
    size_t unread = mIn.size() - mInPos;
    size_t target = kMaxReadPerPoll;
    if (unread >= kHeader) target = std::max(target, kHeader + frameLength(mIn.data() + mInPos));
    return target > unread ? target - unread : 0;
}

// Data, an end of stream or an error waiting: each makes the next read return at once.
bool SocketManager::readable() const {
    pollfd p{mFd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL));
}

void SocketManager::receive() {
    uint8_t buf[kReadChunk];
    size_t budget = kMaxReadPerPoll;
    if (mPendingClose || bytesWanted() == 0 || !readable()) return;
    while (budget > 0 && !mPendingClose) {
        size_t want = std::min({bytesWanted(), budget, kReadChunk});
        if (want == 0) return;
        ++mReadCalls;
        ssize_t n = ::recv(mFd, buf, want, 0);
        if (n > 0) {
            keepDeliveredFrame();
            mIn.insert(mIn.end(), buf, buf + n);
            mInPeak = std::max(mInPeak, mIn.capacity());
            budget -= static_cast<size_t>(n);
            if (!frameHeadersValid()) mPendingClose = SOCKET_PROTOCOL_ERROR;
            // A short read emptied the socket: asking again would only hear EAGAIN.
            if (static_cast<size_t>(n) < want) return;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        // Frames that arrived before the close are still delivered first.
        mPendingClose = n == 0 ? SOCKET_CLOSED_BY_PEER : SOCKET_READ_FAILED;
    }
}

bool SocketManager::frameReady() const {
    size_t unread = mIn.size() - mInPos;
    if (unread < kHeader) return false;
    uint32_t len = frameLength(mIn.data() + mInPos);
    return lengthValid(len) && unread - kHeader >= len;
}

void SocketManager::deliverFrames() {
    uint64_t gen = mGeneration;
    const Clock& clock = Director::instance().getClock();
    const double start = clock.workMillis();
    for (bool first = true; gen == mGeneration && frameReady(); first = false) {
        if (!first && clock.workMillis() - start >= mSettings.deliverBudgetMs) break;
        const uint8_t* p = mIn.data() + mInPos;
        uint32_t len = frameLength(p);
        ByteArray own;
        ByteArray& msg = mDelivering ? own : mDeliverRoom;
        if (mDelivering) own.assign(p + kHeader, len);
        else mDeliverRoom.borrow(p + kHeader, len);
        mInPos += kHeader + len;
        ScopedFlag delivering(mDelivering);
        bool forScripts = !mNativeReader || mNativeReader(msg);
        msg.rewind();
        if (forScripts && mOnMessage) mOnMessage(msg);
        if (&msg == &mDeliverRoom) {
            mDeliverRoom.borrow(nullptr, 0);  // nothing is left pointing into the input
            // A rare large frame copied in meanwhile does not keep its room.
            if (len > kKeepCapacity) mDeliverRoom = ByteArray();
        }
    }
    if (gen != mGeneration) return;
    compactInput();
    if (mPendingClose && !frameReady()) fail(mPendingClose);
}

// The frame being delivered is read where it lies in the input: before the input changes
// under it (a handler that runs the socket again), it takes a copy of its own.
void SocketManager::keepDeliveredFrame() {
    if (mDelivering) mDeliverRoom.keepOwnCopy();
}

void SocketManager::compactInput() {
    if (mInPos == 0) return;
    keepDeliveredFrame();
    if (mInPos == mIn.size()) {
        mIn.clear();
    } else if (mInPos > kKeepCapacity) {
        mIn.erase(mIn.begin(), mIn.begin() + static_cast<std::ptrdiff_t>(mInPos));
    } else {
        return;
    }
    mCheckedTo -= mInPos;
    mInPos = 0;
    giveBack(mIn);
}

void SocketManager::poll() {
    if (mState == State::Resolving) pollResolve();
    if (mState == State::Connecting || (mState == State::Failed && mConnectCb)) pollConnect();
    if (mState != State::Open) return;
    flush();
    if (mState != State::Open) return;
    uint64_t gen = mGeneration;
    receive();
    if (gen == mGeneration && mState == State::Open) deliverFrames();
}

}  // namespace plat
