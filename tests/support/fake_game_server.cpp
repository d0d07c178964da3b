/*
 * Runs a scripted game server on its own thread while the test thread steps the client. The script
 * methods append steps to a queue; run() takes them one at a time, works on the socket without the
 * lock and records requests and the first failure. The mutex guards the queue, the results and the
 * facts about the connection that the test thread needs. From those facts delivery() looks up the
 * client's own socket in this process and asks the kernel how much has arrived, which lets the
 * pumps wait for loopback traffic before spending frames.
 */
#include "tests/support/fake_game_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <linux/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/core/director.h"
#include "platform/net/socket_manager.h"
#include "protocol/message_table.h"

namespace test {

namespace {

constexpr int kTcpEstablished = 1;
// Real time the pump may spend, per call, waiting for bytes on their way to the client.
constexpr int kArrivalPollsPerPump = 250;
// Frames the script pump may step after delivery for the client to read the last bytes;
// the client reads a bounded amount per frame, so a large script needs several.
constexpr int kSettleFrames = 400;
// Descriptors searched for the client's socket; test processes stay far below.
constexpr int kMaxFd = 1024;

// Compares the fields that matter, leaving the structure's padding bytes out.
bool sameAddr(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_family == b.sin_family && a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

}  // namespace

// Works on a new ByteArray each time, so every caller starts right after the id and the recorded
// payload stays whole.
plat::ByteArray FakeGameServer::Received::body() const {
    plat::ByteArray b(payload);
    b.readUShort();
    return b;
}

FakeGameServer::FakeGameServer() {
    mListenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(mListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(mListenFd, 4);
    socklen_t len = sizeof addr;
    getsockname(mListenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
    // The thread starts last because run() uses the listening socket at once. The port is not
    // written again, so port() needs no lock.
    mThread = std::thread([this] { run(); });
}

// The thread is joined before the descriptors are closed, since it may still be polling them. Its
// polls last at most 20 ms, so it soon sees mStop.
FakeGameServer::~FakeGameServer() {
    mStop = true;
    mCv.notify_all();
    if (mThread.joinable()) mThread.join();
    if (mConnFd >= 0) ::close(mConnFd);
    if (mListenFd >= 0) ::close(mListenFd);
}

FakeGameServer& FakeGameServer::accept() {
    std::lock_guard lk(mMutex);
    mSteps.push_back({Step::Accept, 0, {}, {}});
    mCv.notify_all();
    return *this;
}

FakeGameServer& FakeGameServer::expect(uint16_t id, Check check) {
    std::lock_guard lk(mMutex);
    mSteps.push_back({Step::Expect, id, std::move(check), {}});
    mCv.notify_all();
    return *this;
}

FakeGameServer& FakeGameServer::readUntil(uint16_t marker) {
    std::lock_guard lk(mMutex);
    mSteps.push_back({Step::ReadUntil, marker, {}, {}});
    mCv.notify_all();
    return *this;
}

// `fill` runs here, on the calling thread, while the script is being built; an expect() check runs
// later on the server thread. Values that `fill` reads are therefore those of the moment send() is
// called.
FakeGameServer& FakeGameServer::send(uint16_t id, Fill fill) { return sendRaw(frame(message(id, fill))); }

FakeGameServer& FakeGameServer::sendRaw(std::vector<uint8_t> bytes) {
    std::lock_guard lk(mMutex);
    mSteps.push_back({Step::Send, 0, {}, std::move(bytes)});
    mCv.notify_all();
    return *this;
}

FakeGameServer& FakeGameServer::drop() {
    std::lock_guard lk(mMutex);
    mSteps.push_back({Step::Drop, 0, {}, {}});
    mCv.notify_all();
    return *this;
}

// With FAKE_GAME_SERVER_RECORD naming a folder, every send is also written there as one
// file: the recorded frames seed the fuzz corpus (tools/fuzz_corpus.py).
void FakeGameServer::recordSent(const std::vector<uint8_t>& bytes) {
    // The folder is looked up once per process. The process id and the shared counter keep file
    // names apart when several test processes or several servers record into the same folder.
    static const char* dir = std::getenv("FAKE_GAME_SERVER_RECORD");
    static std::atomic<int> count{0};
    if (!dir || bytes.empty()) return;
    std::string path = std::string(dir) + "/" + std::to_string(::getpid()) + "-" + std::to_string(count++) + ".bin";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The length counts the payload only, without its own four bytes: a payload of 300 bytes starts
// with 2C 01 00 00.
std::vector<uint8_t> FakeGameServer::frame(const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out;
    uint32_t n = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::vector<uint8_t> FakeGameServer::message(uint16_t id, const Fill& fill) {
    plat::ByteArray b;
    b.writeShort(id);
    if (fill) fill(b);
    return b.bytes();
}

// Takes mMutex itself, so the caller must not hold it. Dropping the remaining steps makes
// scriptDone() true, so a pump ends instead of waiting for steps that cannot succeed. Later
// failures do not replace the first.
void FakeGameServer::fail(const std::string& why) {
    std::lock_guard lk(mMutex);
    if (mFailure.empty()) mFailure = why;
    mSteps.clear();
}

// Takes one frame off the front of mIn, reading more from the socket as needed. Bytes beyond the
// frame stay in mIn for the next call, since one recv() may bring several frames or part of one.
// False means the peer closed, the read failed, the server is stopping or the length is too short
// to hold an id.
bool FakeGameServer::readFrame(Received& out) {
    for (;;) {
        if (mIn.size() >= 4) {
            uint32_t n = mIn[0] | (mIn[1] << 8) | (mIn[2] << 16) | (static_cast<uint32_t>(mIn[3]) << 24);
            if (n < 2) return false;
            // For a payload of 6 bytes this needs 10 in mIn: 4 of length, then 2 of id and 4 of
            // fields.
            if (mIn.size() >= 4 + n) {
                out.payload.assign(mIn.begin() + 4, mIn.begin() + 4 + n);
                out.id = static_cast<uint16_t>(out.payload[0] | (out.payload[1] << 8));
                mIn.erase(mIn.begin(), mIn.begin() + 4 + n);
                return true;
            }
        }
        if (mConnFd < 0) return false;
        pollfd p{mConnFd, POLLIN, 0};
        // The short timeout is there to look at mStop; a quiet client is waited for without limit.
        int r = ::poll(&p, 1, 20);
        if (mStop) return false;
        if (r <= 0) continue;
        uint8_t buf[4096];
        ssize_t got = ::recv(mConnFd, buf, sizeof buf, 0);
        if (got <= 0) return false;
        mIn.insert(mIn.end(), buf, buf + got);
    }
}

void FakeGameServer::closeConn() {
    if (mConnFd >= 0) ::close(mConnFd);
    mConnFd = -1;
    // Half a frame from the old connection must not become the start of the next one's first
    // frame.
    mIn.clear();
    std::lock_guard lk(mMutex);
    // Only the open flag changes. The client's address and the byte count stay, so delivery() can
    // still tell whether the last bytes and the close have arrived.
    mConnOpen = false;
}

// Blocks the script until a client connects or the server stops. The peer address it stores is the
// client socket's local address, which is what clientFd() searches by.
void FakeGameServer::acceptOne() {
    closeConn();
    sockaddr_in peer{};
    while (!mStop && mConnFd < 0) {
        pollfd p{mListenFd, POLLIN, 0};
        socklen_t len = sizeof peer;
        if (::poll(&p, 1, 20) > 0) mConnFd = ::accept(mListenFd, reinterpret_cast<sockaddr*>(&peer), &len);
    }
    if (mConnFd < 0) return;
    std::lock_guard lk(mMutex);
    mConnKnown = mConnOpen = true;
    mClientAddr = peer;
    // The count is per connection, because it is compared with the bytes received by that
    // connection's client socket.
    mSentBytes = 0;
}

void FakeGameServer::run() {
    while (!mStop) {
        Step step;
        {
            std::unique_lock lk(mMutex);
            // The timeout bounds the wait even if the destructor's notification comes just before
            // the wait begins.
            mCv.wait_for(lk, std::chrono::milliseconds(20), [this] { return mStop || !mSteps.empty(); });
            if (mStop) return;
            if (mSteps.empty()) continue;
            step = std::move(mSteps.front());
            mSteps.pop_front();
            // Set under the same lock that removes the step. Otherwise scriptDone() could see an
            // empty queue while the last step is still to be carried out.
            mBusy = true;
        }
        // Any step before the first connection waits for one first.
        if (step.kind != Step::Accept && mConnFd < 0) acceptOne();
        switch (step.kind) {
        case Step::Accept: {
            acceptOne();
            break;
        }
        case Step::Expect: {
            Received r;
            if (!readFrame(r)) {
                // A read cut short by the destructor is no script failure.
                if (!mStop) fail("connection closed while expecting " + std::string(plat::messageName(step.id)));
                break;
            }
            {
                std::lock_guard lk(mMutex);
                // Recorded before the id is compared, so received() also shows the request that
                // did not match.
                mReceived.push_back(r);
            }
            if (r.id != step.id) {
                fail("expected " + std::string(plat::messageName(step.id)) + ", got " +
                     std::string(plat::messageName(r.id)));
                break;
            }
            if (step.check) {
                // The check gets its own copy and runs without the lock, so it may call locking
                // methods such as receivedCount().
                plat::ByteArray body = r.body();
                step.check(body);
            }
            break;
        }
        case Step::ReadUntil: {
            for (;;) {
                Received r;
                if (!readFrame(r)) {
                    if (!mStop) fail("connection closed while reading up to " + std::string(plat::messageName(step.id)));
                    break;
                }
                // Held only to the end of this turn of the loop; readFrame() waits without it, and
                // the test thread can go on reading results.
                std::lock_guard lk(mMutex);
                mReceived.push_back(r);
                if (r.id == step.id) break;
            }
            break;
        }
        case Step::Send: {
            recordSent(step.bytes);
            size_t off = 0;
            // send() may block when the socket buffers are full, until the client reads in the
            // frames the test steps. `off` counts what was really written, so a connection that
            // breaks midway does not leave delivery() expecting the rest.
            while (mConnFd >= 0 && off < step.bytes.size()) {
                ssize_t n = ::send(mConnFd, step.bytes.data() + off, step.bytes.size() - off, MSG_NOSIGNAL);
                if (n <= 0) break;
                off += n;
            }
            std::lock_guard lk(mMutex);
            mSentBytes += off;
            break;
        }
        case Step::Drop:
            closeConn();
            break;
        }
        {
            std::lock_guard lk(mMutex);
            mBusy = false;
        }
        // Wakes a pumpUntil() that is waiting for the script to move on.
        mCv.notify_all();
    }
}

// Finds the client's end of the connection among this process's descriptors: its local address is
// the one accept() reported, and its remote port is this server's. The server's own end does not
// match, as its local port is mPort. Gives -1 when there is none.
int FakeGameServer::clientFd(const sockaddr_in& clientAddr) const {
    auto isClient = [&](int fd) {
        sockaddr_in local{}, peer{};
        socklen_t n = sizeof local;
        // Descriptors that are not sockets fail the call, and the length check turns away other
        // address families: an IPv6 address takes 28 bytes, not 16.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &n) != 0 || n != sizeof local ||
            !sameAddr(local, clientAddr))
            return false;
        n = sizeof peer;
        return ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &n) == 0 && n == sizeof peer &&
               peer.sin_port == htons(uint16_t(mPort));
    };
    // A connection's client socket exists from before the accept; once it is gone (or
    // was never here) it does not come back, so each connection is searched for once.
    bool searched = mSearched && sameAddr(mSearchedAddr, clientAddr);
    // The cached descriptor is checked again because its number may have been closed and given to
    // something else. Once that check fails, -1 is kept for this connection and later calls return
    // here without a scan.
    if (searched && (mClientFd < 0 || isClient(mClientFd))) return mClientFd;
    mClientFd = -1;
    mSearched = true;
    mSearchedAddr = clientAddr;
    if (searched) return -1;
    for (int fd = 0; fd < kMaxFd; ++fd)
        if (fd != mListenFd && isClient(fd)) return mClientFd = fd;
    return -1;
}

// Copies the connection's facts under the lock, then asks the kernel without it. The early returns
// give the default Delivery, which says everything has arrived and been read, so a pump does not
// wait for a client that is not there.
FakeGameServer::Delivery FakeGameServer::delivery() const {
    sockaddr_in addr;
    uint64_t sent;
    bool open;
    {
        std::lock_guard lk(mMutex);
        if (!mConnKnown) return {};
        addr = mClientAddr;
        sent = mSentBytes;
        open = mConnOpen;
    }
    // No client socket (closed, or the client is elsewhere): nothing is left to read.
    int fd = clientFd(addr);
    if (fd < 0) return {};
    tcp_info info{};
    socklen_t n = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &n) != 0) return {};
    // A kernel with a shorter tcp_info does not fill in the received count. The data is then taken
    // as arrived, since waiting for the number would never end.
    bool counted = n >= offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received;
    // With 300 bytes sent and 180 received, the data is still on its way and the pump waits.
    bool dataIn = !counted || info.tcpi_bytes_received >= sent;
    // After a drop the client's socket leaves the established state once the close reaches it.
    bool closeIn = open || info.tcpi_state != kTcpEstablished;
    int pending = 0;
    ::ioctl(fd, FIONREAD, &pending);
    // While a dropped connection's client socket still exists, `consumed` stays false even with
    // nothing pending. It turns true through the default result when clientFd() no longer finds
    // the socket.
    Delivery d;
    d.arrived = dataIn && closeIn;
    d.readable = pending > 0;
    // After a drop the client has read everything once it has closed its end too.
    d.consumed = d.arrived && pending == 0 && open;
    return d;
}

bool FakeGameServer::pumpUntil(const std::function<bool()>& cond, int maxFrames) {
    auto& d = plat::Director::instance();
    // One budget for the whole call, not for each frame. When it is used up, the remaining frames
    // are stepped without waiting for arrival, so a stalled connection cannot hang the test.
    int arrivalPolls = kArrivalPollsPerPump;
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        {
            // Give the server thread a moment to make progress; bounded, not a timer.
            std::unique_lock lk(mMutex);
            // Waits only while the script has work. The 5 ms cap matters when a step is itself
            // waiting for a request that the client will send in a later frame.
            if (!mSteps.empty() || mBusy) mCv.wait_for(lk, std::chrono::milliseconds(5));
        }
        // Loopback delivery can lag the server's send() on a loaded machine. Bytes already
        // in the client's socket need a frame, not a wait.
        for (Delivery at = delivery(); arrivalPolls > 0 && !at.arrived && !at.readable; at = delivery()) {
            --arrivalPolls;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        d.step(1);
    }
    // The last frame may have made the condition true.
    return cond();
}

// A failed script also counts as done, so true does not mean that the requests matched; failure()
// tells that.
bool FakeGameServer::pumpScript(int maxFrames) {
    if (!pumpUntil([this] { return scriptDone() && delivery().arrived; }, maxFrames)) return false;
    auto& d = plat::Director::instance();
    auto& sock = plat::SocketManager::instance();
    // An empty socket is not enough: SocketManager may still hold input it has already taken from
    // it, which needs more frames.
    for (int i = 0; i < kSettleFrames && (!delivery().consumed || sock.bufferedInput() > 0); ++i) d.step(1);
    return true;
}

bool FakeGameServer::scriptDone() const {
    std::lock_guard lk(mMutex);
    return mSteps.empty() && !mBusy;
}

std::string FakeGameServer::failure() const {
    std::lock_guard lk(mMutex);
    return mFailure;
}

// Returns a copy, since the server thread may append while the caller looks through it.
std::vector<FakeGameServer::Received> FakeGameServer::received() const {
    std::lock_guard lk(mMutex);
    return mReceived;
}

size_t FakeGameServer::receivedCount(uint16_t id) const {
    std::lock_guard lk(mMutex);
    size_t n = 0;
    for (const auto& r : mReceived) n += r.id == id;
    return n;
}

}  // namespace test
