// The game connection against a raw loopback peer: name look-up through an injected
// resolver, framing of split and batched frames, bad lengths, a handler that stops the
// socket, reads only when readable, and the per-frame caps a flooding server meets.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/socket_manager.h"
#include "tests/support/platform/headless_app.h"

namespace {

using plat::ByteArray;
using plat::Resolution;
using plat::SocketManager;

std::vector<uint8_t> frame(uint16_t id, size_t bodyBytes = 0) {
    uint32_t len = static_cast<uint32_t>(2 + bodyBytes);
    std::vector<uint8_t> f{static_cast<uint8_t>(len), static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(len >> 16),
                           static_cast<uint8_t>(len >> 24), static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    f.resize(f.size() + bodyBytes, 0xAB);
    return f;
}

std::vector<uint8_t> header(uint32_t len) {
    return {static_cast<uint8_t>(len), static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(len >> 16),
            static_cast<uint8_t>(len >> 24)};
}

// One accepted loopback connection; writes block, which loopback serves at once for the
// small amounts the tests send from this thread.
class LoopbackPeer {
public:
    LoopbackPeer() {
        mListen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(mListen, 1);
        socklen_t len = sizeof a;
        getsockname(mListen, reinterpret_cast<sockaddr*>(&a), &len);
        mPort = ntohs(a.sin_port);
    }
    ~LoopbackPeer() {
        close();
        ::close(mListen);
    }
    int port() const { return mPort; }
    bool accept() {
        pollfd p{mListen, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return false;
        mConn = ::accept(mListen, nullptr, nullptr);
        return mConn >= 0;
    }
    void send(const std::vector<uint8_t>& bytes) const {
        size_t off = 0;
        while (off < bytes.size()) {
            ssize_t n = ::send(mConn, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<size_t>(n);
        }
    }
    // Whether the client has closed its end (reads end of stream or a reset).
    bool clientClosed() const {
        pollfd p{mConn, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return false;
        char buf[4096];
        for (;;) {
            ssize_t n = ::recv(mConn, buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0) return n == 0 || errno != EAGAIN;
        }
    }
    void close() {
        if (mConn >= 0) ::close(mConn);
        mConn = -1;
    }
    int fd() const { return mConn; }

private:
    int mListen = -1, mConn = -1, mPort = 0;
};

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class SocketManagerTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        sock().stopSocket();
        sock().attachToDirector();
        sock().setNativeReader({});
        sock().setResolver({});
        sock().setMessageHandler([this](ByteArray& m) {
            ids.push_back(m.readShort());
            if (onMessage) onMessage();
        });
        sock().setErrorHandler([this](int code) { errors.push_back(code); });
    }
    void TearDown() override {
        sock().stopSocket();
        sock().setMessageHandler({});
        sock().setErrorHandler({});
        sock().setResolver({});
        HeadlessApp::TearDown();
    }
    static SocketManager& sock() { return SocketManager::instance(); }

    void start(const std::string& host = "127.0.0.1") {
        sock().startSocketAsync(host, peer.port(), [this](bool ok) { connected.push_back(ok); });
    }
    // Connects to the peer and returns once both ends are open.
    void open() {
        start();
        ASSERT_TRUE(peer.accept());
        pumpUntil([this] { return !connected.empty(); });
        ASSERT_EQ(connected, std::vector<bool>{true});
    }
    // Frames until `cond`; loopback has the bytes by the time the peer's send returns.
    bool pumpUntil(const std::function<bool()>& cond, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            step();
        }
        return cond();
    }

    LoopbackPeer peer;
    std::vector<int> ids, errors;
    std::vector<bool> connected;
    std::function<void()> onMessage;
};

TEST_F(SocketManagerTest, SplitAndBatchedFramesArriveWholeAndInOrder) {
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> writes;
    };
    auto two = concat({frame(7, 3), frame(8)});
    const Case cases[] = {
        {"several frames in one write", {concat({frame(7, 3), frame(8), frame(9, 100)})}},
        {"header split", {{two.begin(), two.begin() + 2}, {two.begin() + 2, two.end()}, frame(9, 100)}},
        {"body split", {{two.begin(), two.begin() + 7}, {two.begin() + 7, two.end()}, frame(9, 100)}},
        {"frame end and next header together", {{two.begin(), two.begin() + 11}, {two.begin() + 11, two.end()}, frame(9, 100)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ids.clear();
        connected.clear();
        open();
        for (const auto& w : c.writes) {
            peer.send(w);
            step();
        }
        EXPECT_TRUE(pumpUntil([this] { return ids.size() >= 3; }));
        EXPECT_EQ(ids, (std::vector<int>{7, 8, 9}));
        EXPECT_TRUE(errors.empty());
        sock().stopSocket();
        peer.close();
    }
}

TEST_F(SocketManagerTest, AHandlerThatStopsTheSocketEndsTheBatchSilently) {
    open();
    onMessage = [this] {
        if (ids.size() == 2) sock().stopSocket();
    };
    peer.send(concat({frame(1), frame(2), frame(3), frame(4)}));
    pumpUntil([this] { return ids.size() >= 2; });
    step(5);
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(sock().isConnected());
}

// Frames are handed on in one kept buffer; a handler that runs the socket again (and so
// is handed the next frame meanwhile) still reads its own frame afterwards.
TEST_F(SocketManagerTest, AFrameDeliveredInsideAHandlerLeavesTheOuterFrameIntact) {
    auto withBody = [](uint16_t id, std::vector<uint8_t> body) {
        auto f = frame(id);
        const uint32_t len = static_cast<uint32_t>(2 + body.size());
        for (int k = 0; k < 4; ++k) f[k] = static_cast<uint8_t>(len >> (8 * k));
        f.insert(f.end(), body.begin(), body.end());
        return f;
    };
    open();
    std::vector<std::vector<int>> bodies;
    sock().setMessageHandler([&](ByteArray& m) {
        const int id = m.readShort();
        ids.push_back(id);
        if (id == 1) sock().poll();
        std::vector<int> body;
        while (m.remaining() > 0) body.push_back(m.readByte());
        bodies.push_back(body);
    });
    peer.send(concat({withBody(1, {11, 12, 13}), withBody(2, {21, 22})}));
    EXPECT_TRUE(pumpUntil([this] { return ids.size() >= 2; }));
    peer.send(withBody(3, {31}));
    EXPECT_TRUE(pumpUntil([this] { return ids.size() >= 3; }));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    // The inner frame (2) finishes first; each body is its own frame's.
    EXPECT_EQ(bodies, (std::vector<std::vector<int>>{{21, 22}, {11, 12, 13}, {31}}));
}

// A frame is read where it lies in the socket's input: a handler whose run of the socket
// takes in more bytes (the input grows and moves) still reads its own frame afterwards.
TEST_F(SocketManagerTest, AFrameKeepsItsBytesWhenTheInputMovesUnderItsHandler) {
    auto withBody = [](uint16_t id, size_t size, uint8_t fill) {
        auto f = frame(id);
        const uint32_t len = static_cast<uint32_t>(2 + size);
        for (int k = 0; k < 4; ++k) f[k] = static_cast<uint8_t>(len >> (8 * k));
        f.insert(f.end(), size, fill);
        return f;
    };
    open();
    std::vector<size_t> sums;
    sock().setMessageHandler([&](ByteArray& m) {
        const int id = m.readShort();
        ids.push_back(id);
        if (id == 1) {
            peer.send(withBody(2, 4000, 0x22));
            for (int i = 0; i < 400 && ids.size() < 2; ++i) sock().poll();
        }
        size_t sum = 0;
        while (m.remaining() > 0) sum += static_cast<size_t>(m.readByte());
        sums.push_back(sum);
    });
    peer.send(withBody(1, 10, 0x11));
    EXPECT_TRUE(pumpUntil([this] { return ids.size() >= 2; }));
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(sums, (std::vector<size_t>{4000 * 0x22, 10 * 0x11}));
}

TEST_F(SocketManagerTest, ABadLengthClosesTheConnectionAfterTheFramesBeforeIt) {
    const uint32_t badLengths[] = {0, 1, SocketManager::kMaxFrame + 1, 0xFFFFFFFFu};
    for (uint32_t len : badLengths) {
        SCOPED_TRACE(len);
        ids.clear();
        errors.clear();
        connected.clear();
        open();
        peer.send(concat({frame(5), header(len)}));
        EXPECT_TRUE(pumpUntil([this] { return !errors.empty(); }));
        EXPECT_EQ(ids, std::vector<int>{5});
        EXPECT_EQ(errors, std::vector<int>{plat::SOCKET_PROTOCOL_ERROR});
        EXPECT_TRUE(peer.clientClosed());
        peer.close();
    }
}

TEST_F(SocketManagerTest, RandomBytesAreNotReadPastTheFirstBadHeader) {
    open();
    // A header announcing more than the limit, then far more bytes than one poll reads:
    // the client must close after the header, not drain the flood first.
    peer.send(header(0x7FFFFFFF));
    std::thread flood([this] {
        std::vector<uint8_t> junk(1u << 20, 0xEE);
        for (int i = 0; i < 10; ++i) peer.send(junk);
    });
    step();
    EXPECT_TRUE(pumpUntil([this] { return !errors.empty(); }, 4));
    EXPECT_EQ(errors, std::vector<int>{plat::SOCKET_PROTOCOL_ERROR});
    flood.join();
}

TEST_F(SocketManagerTest, FramesBeforeAPeerCloseAreDeliveredThenTheCloseIsReported) {
    open();
    peer.send(concat({frame(1), frame(2)}));
    peer.close();
    EXPECT_TRUE(pumpUntil([this] { return !errors.empty(); }));
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(errors, std::vector<int>{plat::SOCKET_CLOSED_BY_PEER});
}

TEST_F(SocketManagerTest, TheSocketIsReadOnlyWhenReadableAndTheOrderHolds) {
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> writes;
        bool closeAfter;
    };
    const auto three = concat({frame(1, 3), frame(2), frame(3, 5000)});
    const Case cases[] = {
        {"one write", {three}, false},
        {"split inside a header and a body", {{three.begin(), three.begin() + 2}, {three.begin() + 2, three.begin() + 13},
                                              {three.begin() + 13, three.end()}}, false},
        {"the peer closes right after the last bytes", {three}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ids.clear();
        errors.clear();
        connected.clear();
        open();
        step(5);
        EXPECT_EQ(sock().readCalls(), 0u) << "an idle connection is not read";
        for (const auto& w : c.writes) {
            peer.send(w);
            step();
            const size_t afterData = sock().readCalls();
            EXPECT_GT(afterData, 0u);
            step(3);
            EXPECT_EQ(sock().readCalls(), afterData) << "idle frames after the data read nothing";
        }
        if (c.closeAfter) {
            peer.close();
            EXPECT_TRUE(pumpUntil([this] { return !errors.empty(); }));
            EXPECT_EQ(errors, std::vector<int>{plat::SOCKET_CLOSED_BY_PEER});
        }
        EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
        sock().stopSocket();
        peer.close();
    }
}

// A burst of small frames, then the answer a login waits for. Each handler costs a fixed
// amount of (virtual) work time: frames hand messages over until their budget is spent,
// so the answer comes within the frames the budget allows, in order.
TEST_F(SocketManagerTest, ABacklogIsHandedOverWithinTheFrameBudget) {
    struct Case {
        const char* name;
        int burst;
        double handlerMs;
        int maxFrames;  // frames that hand something over, the answer's included
    };
    // 400 messages fit the 4 ms budget: 26 frames, one more for bytes that arrive split;
    // far inside the 40 frames of a second.
    const Case cases[] = {
        {"ten thousand cheap messages", 10000, 0.01, 27},
        {"handlers dearer than the budget still move one a frame", 4, 9.0, 5},
    };
    const int kAnswer = 30000;
    const double budget = sock().settings().deliverBudgetMs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ids.clear();
        connected.clear();
        open();
        plat::Clock& clock = director().getClock();
        onMessage = [&] { clock.spendWork(c.handlerMs); };
        std::vector<uint8_t> all;
        for (int i = 0; i < c.burst; ++i) {
            auto f = frame(static_cast<uint16_t>(i));
            all.insert(all.end(), f.begin(), f.end());
        }
        auto answer = frame(static_cast<uint16_t>(kAnswer));
        all.insert(all.end(), answer.begin(), answer.end());
        std::thread sender([this, &all] { peer.send(all); });
        double worstFrame = 0;
        int frames = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((ids.empty() || ids.back() != kAnswer) && std::chrono::steady_clock::now() < deadline) {
            const size_t before = ids.size();
            const double spentBefore = clock.workMillis();
            step();
            if (ids.size() == before) continue;  // the bytes were still on their way
            ++frames;
            worstFrame = std::max(worstFrame, clock.workMillis() - spentBefore);
        }
        sender.join();
        ASSERT_EQ(ids.size(), static_cast<size_t>(c.burst + 1));
        for (int i = 0; i < c.burst; ++i) ASSERT_EQ(ids[i], i);
        EXPECT_LE(frames, c.maxFrames);
        // Handing over stops at the first message that finds the budget spent; a dear
        // one goes alone.
        EXPECT_LE(worstFrame, c.handlerMs > budget ? c.handlerMs : budget + c.handlerMs);
        onMessage = nullptr;
        sock().stopSocket();
        peer.close();
    }
}

TEST_F(SocketManagerTest, AFloodIsHandedOverAFewMessagesPerFrameAndItsMemoryGivenBack) {
    open();
    const int total = 2000;
    std::thread flood([this] {
        std::vector<uint8_t> all;
        for (int i = 0; i < total; ++i) {
            auto f = frame(static_cast<uint16_t>(i), 2000);
            all.insert(all.end(), f.begin(), f.end());
        }
        peer.send(all);
    });
    size_t mostInOneFrame = 0, mostBuffered = 0;
    // The sender runs beside the frames; the deadline only ends a broken run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ids.size() < static_cast<size_t>(total) && std::chrono::steady_clock::now() < deadline) {
        size_t before = ids.size();
        step();
        mostInOneFrame = std::max(mostInOneFrame, ids.size() - before);
        mostBuffered = std::max(mostBuffered, sock().bufferedCapacity());
    }
    flood.join();
    ASSERT_EQ(ids.size(), static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) ASSERT_EQ(ids[i], i);
    // A frame hands over no more than what its reads may bring in beside what waited.
    EXPECT_LE(mostInOneFrame, 2 * SocketManager::kMaxReadPerPoll / 2006 + 1);
    EXPECT_LE(mostBuffered, 4 * SocketManager::kMaxReadPerPoll);
    EXPECT_LE(sock().bufferedCapacity(), SocketManager::kKeepCapacity);
    EXPECT_TRUE(errors.empty());
}

// ------------------------------------------------------------------ name look-up

TEST_F(SocketManagerTest, HostNamesAreLookedUpThroughTheResolverAndConnect) {
    std::vector<std::string> asked;
    sock().setResolver([&asked](const std::string& host) {
        asked.push_back(host);
        auto r = std::make_shared<Resolution>();
        sockaddr_in a{};
        plat::parseDottedAddress("127.0.0.1", a);
        r->resolve(a);
        return r;
    });
    start("game.example.test");
    ASSERT_TRUE(peer.accept());
    pumpUntil([this] { return !connected.empty(); });
    EXPECT_EQ(asked, std::vector<std::string>{"game.example.test"});
    EXPECT_EQ(connected, std::vector<bool>{true});
}

TEST_F(SocketManagerTest, AFailedOrSilentLookUpFailsTheConnect) {
    auto pending = std::make_shared<Resolution>();
    sock().setResolver([&pending](const std::string&) { return pending; });

    start("nowhere.test");
    step(3);
    EXPECT_TRUE(connected.empty());
    EXPECT_TRUE(sock().isConnecting());
    pending->failed();
    step();
    EXPECT_EQ(connected, std::vector<bool>{false});

    connected.clear();
    pending = std::make_shared<Resolution>();
    start("silent.test");
    advance(SocketManager::kConnectTimeoutMs / 1000 - 0.5);
    EXPECT_TRUE(connected.empty());
    advance(1.0);
    EXPECT_EQ(connected, std::vector<bool>{false});
    EXPECT_FALSE(sock().isConnecting());
    // A late answer of the abandoned look-up changes nothing.
    sockaddr_in a{};
    plat::parseDottedAddress("127.0.0.1", a);
    pending->resolve(a);
    step(3);
    EXPECT_EQ(connected, std::vector<bool>{false});
    EXPECT_TRUE(errors.empty());
}

TEST_F(SocketManagerTest, TheDefaultResolverTakesDottedAddressesAtOnceAndRefusesEmptyNames) {
    EXPECT_EQ(plat::resolveOnThread("127.0.0.1")->poll(), Resolution::Status::Resolved);
    EXPECT_EQ(plat::resolveOnThread("")->poll(), Resolution::Status::Failed);
    EXPECT_EQ(plat::resolveOnThread(std::string(300, 'a'))->poll(), Resolution::Status::Failed);
}

}  // namespace
