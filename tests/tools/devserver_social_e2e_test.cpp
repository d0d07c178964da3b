// The client against the local test server's social features, with a second role on a
// connection that speaks the protocol directly: a chat line, a friend application, a
// team and a trade of one item.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/scene.h"
#include "platform/net/socket_manager.h"
#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "tools/devserver/social_feature.h"
#include "tools/devserver/world.h"

namespace {

using plat::ByteArray;
namespace msg = plat::msg;

// Puts a four-byte length, lowest byte first, ahead of the body. The length leaves out its own
// four bytes: a 300-byte body starts with 2C 01 00 00 and makes 304 bytes in all.
std::vector<uint8_t> framed(const ByteArray& body) {
    std::vector<uint8_t> out(4 + body.size());
    uint32_t len = uint32_t(body.size());
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(len >> (8 * i));
    std::memcpy(out.data() + 4, body.bytes().data(), body.size());
    return out;
}

// The local test server's world on loopback, serving several connections at once and
// handing each role what other roles' requests left for it.
class Host {
public:
    explicit Host(devserver::World& w) : world(w) {
        // The address keeps port 0, so the system picks a free one and getsockname reads it back
        // into port. The socket is already listening when the constructor returns, so a client may
        // connect before the thread first polls.
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listenFd, 4);
        socklen_t len = sizeof a;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        // Started last, once the listening socket and port are set and all members, including
        // those declared after the thread, are constructed.
        thread = std::thread([this] { run(); });
    }
    ~Host() {
        // The flag has to be set before the join, or the loop would never end; it is seen after at
        // most one poll time-out and the round in progress. The sockets are closed after the join,
        // when no other thread uses them.
        stop = true;
        thread.join();
        for (auto& c : conns) ::close(c.fd);
        ::close(listenFd);
    }
    // Waits (bounded) until the server has gone round its loop twice more.
    void settle() {
        std::unique_lock lk(mutex);
        // One round isn't enough: the round in progress may already be past its reading step when
        // a request arrives. The second is a whole round that starts after this call.
        uint64_t target = cycles + 2;
        cv.wait_for(lk, std::chrono::milliseconds(200), [&] { return cycles >= target; });
    }
    int port = 0;

private:
    // One accepted connection. The in buffer keeps bytes of a frame that hasn't fully arrived
    // between rounds.
    struct Conn {
        int fd;
        devserver::Session session;
        std::vector<uint8_t> in;
    };
    void run() {
        while (!stop) {
            // Built anew each round because conns can grow. Slot 0 is the listener, so fds[i + 1]
            // belongs to conns[i].
            std::vector<pollfd> fds{{listenFd, POLLIN, 0}};
            for (auto& c : conns) fds.push_back({c.fd, POLLIN, 0});
            ::poll(fds.data(), fds.size(), 5);
            // A connection accepted here has no slot in this round's fds; the bound on the next
            // loop leaves it for the following round.
            if (fds[0].revents & POLLIN) conns.push_back({::accept(listenFd, nullptr, nullptr), {}, {}});
            for (size_t i = 0; i + 1 < fds.size() && i < conns.size(); ++i)
                if (fds[i + 1].revents & POLLIN) serve(conns[i]);
            // Runs after the requests are served, so what one role's request leaves for another
            // goes out in the same round. Connections without a role name yet are passed over.
            for (auto& c : conns)
                if (!c.session.role.empty())
                    for (auto& m : devserver::postbox().take(c.session.role)) write(c, m);
            // The count changes under the lock that settle() waits with, so a wake-up can't slip
            // between its check and its wait.
            std::lock_guard lk(mutex);
            ++cycles;
            cv.notify_all();
        }
    }
    void serve(Conn& c) {
        uint8_t buf[4096];
        // One read can bring part of a frame or several frames; the loop below takes out the whole
        // ones and leaves the rest.
        ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        c.in.insert(c.in.end(), buf, buf + n);
        while (c.in.size() >= 4) {
            uint32_t len = c.in[0] | c.in[1] << 8 | c.in[2] << 16 | uint32_t(c.in[3]) << 24;
            // With a length of 300, for instance, nothing is taken until 304 bytes are buffered.
            if (c.in.size() < 4 + len) break;
            // The body is copied out before the erase, which invalidates the iterators into the
            // buffer.
            ByteArray req(std::vector<uint8_t>(c.in.begin() + 4, c.in.begin() + 4 + len));
            c.in.erase(c.in.begin(), c.in.begin() + 4 + len);
            for (auto& answer : world.handle(c.session, req)) write(c, answer);
        }
    }
    // MSG_NOSIGNAL matters when the other end has closed: without it the send could raise SIGPIPE
    // and end the test process.
    void write(Conn& c, const ByteArray& m) {
        auto bytes = framed(m);
        ::send(c.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    devserver::World& world;
    int listenFd = -1;
    // Belongs to the server thread until the destructor has joined it.
    std::vector<Conn> conns;
    std::atomic<bool> stop{false};
    std::thread thread;
    std::mutex mutex;
    std::condition_variable cv;
    uint64_t cycles = 0;
};

// A second role speaking the protocol directly, with bounded blocking reads.
class Peer {
public:
    explicit Peer(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Each recv gives up after two seconds, so a missing answer fails a test instead of
        // hanging it.
        timeval tv{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Peer() { ::close(fd); }
    static ByteArray req(uint16_t id) {
        ByteArray b;
        b.writeShort(id);
        return b;
    }
    void send(const ByteArray& m) {
        auto bytes = framed(m);
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // Reads messages until one of `id` (positioned after the id); empty on time-out.
    std::optional<ByteArray> readUntil(uint16_t id) {
        // Messages with another id are dropped, so a test must ask for ids in the order they
        // arrive. The limit of 200 ends the search if other messages keep coming.
        for (int guard = 0; guard < 200; ++guard) {
            uint8_t head[4];
            if (!readExact(head, 4)) return std::nullopt;
            uint32_t len = head[0] | head[1] << 8 | head[2] << 16 | uint32_t(head[3]) << 24;
            std::vector<uint8_t> body(len);
            if (!readExact(body.data(), len)) return std::nullopt;
            ByteArray m(std::move(body));
            if (m.readUShort() == id) return m;
        }
        return std::nullopt;
    }
    bool connected = false;

private:
    // A stream may deliver fewer bytes than asked for, so this reads on until n are there. It
    // gives false on a close, an error or a time-out, and true at once for an empty body.
    bool readExact(uint8_t* p, size_t n) {
        while (n > 0) {
            ssize_t got = ::recv(fd, p, n, 0);
            if (got <= 0) return false;
            p += got;
            n -= size_t(got);
        }
        return true;
    }
    int fd = -1;
};

class SocialRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The director and the socket manager are singletons that outlive a test, so both are
        // cleared before a new client and scene are set up.
        plat::Director::instance().reset();
        plat::SocketManager::instance().stopSocket();
        app::game = app::Game();
        app::createNetClient();
        plat::Director::instance().runWithScene(plat::Scene::create());
        for (auto [acc, name] : {std::pair{"acc-a", "甲"}, std::pair{"acc-b", "乙"}}) {
            devserver::Role r;
            r.name = name;
            ASSERT_EQ(world.addRole(acc, r), 100);
        }
        // Both roles are in the world before the server thread starts to use it.
        host = std::make_unique<Host>(world);
    }
    void TearDown() override {
        // The client's socket stops first, then the host joins its thread and closes its ends, and
        // the client object goes after that.
        plat::SocketManager::instance().stopSocket();
        host.reset();
        app::destroyNetClient();
        plat::Director::instance().reset();
    }
    // Each frame steps the client once and then lets the server go round, so answers are ready for
    // the next step. The condition is tested before the first step and once more after the last. A
    // condition that is always false simply runs a fixed number of frames.
    bool pump(const std::function<bool()>& cond, int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            if (cond()) return true;
            plat::Director::instance().step(1);
            host->settle();
        }
        return cond();
    }
    // Each answer is awaited before the next request. The server runs on its own thread, so these
    // blocking reads need no frames from the client.
    void enterPeer(Peer& peer) {
        ByteArray auth = Peer::req(msg::cReqAuthenticate);
        auth.writeInt(101);
        auth.writeString("ticket-acc-b");
        peer.send(auth);
        ASSERT_TRUE(peer.readUntil(msg::cResAuthenticate));
        ByteArray enter = Peer::req(msg::cReqEnterGame);
        enter.writeString("乙");
        enter.writeString(world.roles("acc-b")->front().seed);
        peer.send(enter);
        ASSERT_TRUE(peer.readUntil(msg::cNotifyMapEnter));
    }
    void enterClient() {
        app::game.chrName = "甲";
        app::NetClient->connect("127.0.0.1", host->port, 0);
        ASSERT_TRUE(pump([] { return app::NetClient->_connected; }));
        bool entered = false;
        app::NetClient->addEventListener(app::EVENT_RES_ENTER_GAME, [&](const plat::Value&) { entered = true; });
        app::NetClient->Authenticate(101, "ticket-acc-a", 0);
        // Gives the authentication five frames before the request to enter.
        pump([] { return false; }, 5);
        app::NetClient->EnterGame("甲", world.roles("acc-a")->front().seed);
        ASSERT_TRUE(pump([&] { return entered; }));
    }

    // Declared before the host, which keeps a reference to it, so it is destroyed after the host.
    devserver::World world;
    std::unique_ptr<Host> host;
};

TEST_F(SocialRoad, ChatFriendTeamAndTradeBetweenTwoRoles) {
    Peer peer(host->port);
    ASSERT_TRUE(peer.connected);
    enterPeer(peer);
    enterClient();
    auto& c = *app::NetClient;

    // A chat line each way.
    ByteArray line = Peer::req(msg::cReqWorldChat);
    line.writeString("你好");
    peer.send(line);
    // Looks at the sender of the last line, as the history may already hold other lines.
    ASSERT_TRUE(pump([&] { return !c.mChatHistroy.empty() && c.mChatHistroy.back().m_strName == "乙"; }));
    EXPECT_EQ(c.mChatHistroy.back().m_strMsg, "你好");
    c.WorldChat("hi");
    auto heard = peer.readUntil(msg::cNotifyWorldChat);
    ASSERT_TRUE(heard);
    // Skips the number ahead of the sender's name.
    heard->readInt();
    EXPECT_EQ(heard->readString(), "甲");

    // A friend application, agreed on the other side.
    c.FriendChange("乙", 100);
    auto applied = peer.readUntil(msg::cResFriendApply);
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->readString(), "甲");
    ByteArray agree = Peer::req(msg::cReqFriendApplyAgree);
    agree.writeString("甲");
    agree.writeInt(1);
    peer.send(agree);
    // The same 100 that FriendChange asked for must come back as the relation once the other side
    // has answered 1.
    ASSERT_TRUE(pump([&] { return c.getRelation("乙") == 100; }));

    // A team by invitation.
    c.InviteGroup("乙");
    auto invited = peer.readUntil(msg::cNotifyInviteGroupToMember);
    ASSERT_TRUE(invited);
    EXPECT_EQ(invited->readString(), "甲");
    // The team number follows the inviter's name. The peer sends it back to join, and the client
    // must end up with the same number.
    int team = invited->readInt();
    ByteArray join = Peer::req(msg::cReqAgreeInviteGroup);
    join.writeString("甲");
    join.writeInt(team);
    peer.send(join);
    ASSERT_TRUE(pump([&] { return c.isGroupMember("乙"); }));
    EXPECT_EQ(c.mGroupID, team);

    // A trade of one item offered by the other side; its name comes from the definitions
    // the server sent on entering.
    ASSERT_NE(c.mItemDesp.count(10002), 0u);
    ByteArray invite = Peer::req(msg::cReqTradeInvite);
    invite.writeString("甲");
    peer.send(invite);
    ASSERT_TRUE(pump([&] { return c.tipsQueue("tip_trade").size() == 1; }));
    c.AgreeTradeInvite("乙");
    ASSERT_TRUE(pump([&] { return c.mTradeInfo.mTradeTarget == "乙"; }));
    ByteArray add = Peer::req(msg::cReqTradeAddItem);
    // The second number is the item's type, 10002; the item then shows up on the client under key
    // 0 of the partner's offers.
    for (int v : {0, 10002, 0, 0}) add.writeInt(v);
    peer.send(add);
    ASSERT_TRUE(pump([&] { return c.mDesTradeItems.count(0) == 1; }));
    EXPECT_EQ(c.mDesTradeItems.at(0).mTypeID, 10002);
    peer.send(Peer::req(msg::cReqTradeSubmit));
    // Three frames for the peer's submission to arrive, so the client's is the second and closes
    // the trade.
    pump([] { return false; }, 3);
    c.TradeSubmit();
    // Waits for both effects of the finished trade: the record is written and the partner's name
    // is cleared.
    ASSERT_TRUE(pump([&] { return !c.mTradeLocalRecord.empty() && c.mTradeInfo.mTradeTarget.empty(); }));
    // The record must show the item's name with a count of 1, though the peer sent just the type
    // number.
    EXPECT_NE(c.mTradeLocalRecord.front().find("获得:炼狱*1<br>"), std::string::npos);
    EXPECT_NE(c.mTradeLocalRecord.front().find("对象:<font color=#FF0000>乙</font>"), std::string::npos);
}

}  // namespace
