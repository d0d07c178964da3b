/*
 * Tests the life of the client's connection against a local fake server: connecting, the guard
 * against repeated attempts, authentication by connection type, loss of the connection and
 * malformed input. Most tests connect through connectTo(type) and then pump the server until a
 * condition holds or the step limit runs out. The guard is timed by the Director, so tests move it
 * with advance() instead of waiting. The guard and app::game.disEnterButton are separate states,
 * and a failed attempt releases the button first.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/native/net_cc.h"
#include "protocol/message_table.h"
#include "tests/app/net/net_fixture.h"

using app::NetClient;
using plat::ByteArray;

namespace {
// A loopback port with nobody listening.
int deadPort() {
    // The zeroed address asks for port 0, so the system picks a free one, which getsockname reads
    // back. listen() is never called and the socket is closed, so a connection to that port is
    // refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}
}  // namespace

using ConnectionTest = NetTest;

TEST_F(ConnectionTest, PlainConnectRaisesConnectOnAndSendsNothing) {
    record(app::EVENT_CONNECT_ON);
    ASSERT_TRUE(connectTo(0));
    EXPECT_EQ(count(app::EVENT_CONNECT_ON), 1u);
    EXPECT_TRUE(app::game.initTime.has_value());
    EXPECT_TRUE(app::game.disEnterButton);  // until the guard runs out
    // The guard lasts 5 seconds; 5.1 steps just past it.
    plat::Director::instance().advance(5.1);
    EXPECT_FALSE(app::game.disEnterButton);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(ConnectionTest, SecondConnectWithinTheGuardIsIgnoredEvenAfterAFailure) {
    NetClient->connect("127.0.0.1", deadPort(), 0);
    // The failure gives the button back at once, while the guard goes on running. A released
    // button therefore does not mean that a new connect will be accepted.
    ASSERT_TRUE(server.pumpUntil([] { return !app::game.disEnterButton; }, 80));  // failed
    EXPECT_FALSE(NetClient->_connected);
    EXPECT_TRUE(NetClient->connectGuarded());

    server.accept();
    NetClient->connect("127.0.0.1", server.port(), 0);
    // Here the pump is expected to run out: the server is ready, yet the guarded connect must have
    // been dropped, not queued for later.
    EXPECT_FALSE(server.pumpUntil([] { return NetClient->_connected; }, 40));  // 1 s later: still nothing

    plat::Director::instance().advance(5.0);
    EXPECT_FALSE(NetClient->connectGuarded());
    NetClient->connect("127.0.0.1", server.port(), 0);
    EXPECT_TRUE(server.pumpUntil([] { return NetClient->_connected; }));
}

TEST_F(ConnectionTest, DisconnectClearsTheGuardAndReinitKeepsNativeState) {
    NetClient->connect("127.0.0.1", deadPort(), 0);
    // An explicit disconnect lifts the guard at once, so the connect below works without advancing
    // the clock.
    NetClient->disconnect(true);
    EXPECT_FALSE(NetClient->connectGuarded());
    EXPECT_FALSE(app::game.disEnterButton);
    EXPECT_TRUE(connectTo(0));
}

TEST_F(ConnectionTest, CrossServerTypeSendsKuafuAuthInItsFieldOrder) {
    app::KuaFuInfo k{"tk", "login", "hero", "10.0.0.2", "7001", "param", 42, "10.0.0.1", "7000", "pt", "sid", "area"};
    NetClient->kuaFuInfo = k;
    std::vector<uint8_t> got;
    server.expect(msg::cReqKuafuAuth, [&](ByteArray& b) {
        // Strings ticket..localport, kuafuparam, int ticketseed, then the three local ids.
        std::vector<std::string> s;
        for (int i = 0; i < 8; ++i) s.push_back(b.readString());
        EXPECT_EQ(s, (std::vector<std::string>{"tk", "login", "hero", "10.0.0.2", "7001", "10.0.0.1", "7000", "param"}));
        EXPECT_EQ(b.readInt(), 42);
        EXPECT_EQ(b.readString(), "pt");
        EXPECT_EQ(b.readString(), "sid");
        EXPECT_EQ(b.readString(), "area");
        EXPECT_EQ(b.remaining(), 0u);
        EXPECT_FALSE(b.isShort());
    });
    ASSERT_TRUE(connectTo(1));
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
    // Exact bytes: the first string is a 2-byte length then the text.
    auto r = server.received().at(0).payload;
    // The payload starts with the 2-byte message id, so the first string begins at offset 2. Its
    // length is little-endian: 2, 0, then "tk".
    EXPECT_EQ(std::vector<uint8_t>(r.begin() + 2, r.begin() + 6), (std::vector<uint8_t>{2, 0, 't', 'k'}));
}

TEST_F(ConnectionTest, HomeTypeAuthenticatesWithTheAccountKey) {
    app::game.gameKey = "KEY";
    server.expect(msg::cReqAuthenticate, [](ByteArray& b) {
        EXPECT_EQ(b.readInt(), 103);
        EXPECT_EQ(b.readString(), "KEY");
        EXPECT_EQ(b.readInt(), 0);
        // These two values are read only to move past them. The checks that follow still catch a
        // missing field through isShort() and an extra one through remaining().
        b.readInt();     // channel id
        b.readString();  // system code
        EXPECT_FALSE(b.isShort());
        EXPECT_EQ(b.remaining(), 0u);
    });
    ASSERT_TRUE(connectTo(2));
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
}

TEST_F(ConnectionTest, PingCounterKeepsTheOldestUnansweredSend) {
    // mPingDelay holds the tick of the oldest send still without an answer, and 0 means that none
    // is pending. init() seeds it with the current tick, here 10.
    app::game.ClockTick = 10;
    NetClient->init();
    EXPECT_EQ(NetClient->mPingDelay, 10);
    ASSERT_TRUE(connectTo(0));
    // Cleared by hand so that the next send can record its tick. ListCharacter stores 20;
    // DeleteCharacter at tick 25 must not overwrite it, or a slow answer would look faster than it
    // was.
    NetClient->mPingDelay = 0;
    app::game.ClockTick = 20;
    NetClient->ListCharacter();
    app::game.ClockTick = 25;
    NetClient->DeleteCharacter("x");
    EXPECT_EQ(NetClient->mPingDelay, 20);
    // Any incoming message counts as an answer, even one with an id the client does not know.
    server.expect(msg::cReqListCharacter).expect(msg::cReqDeleteCharacter).send(60000);  // unknown id
    ASSERT_TRUE(server.pumpUntil([] { return NetClient->mPingDelay == 0; }));
}

// Hostile servers: the client survives and reports a socket error where the framing breaks.
TEST_F(ConnectionTest, BadServerBytesNeverCrashTheClient) {
    // closes separates two kinds of damage: a bad body inside a sound frame is skipped and the
    // connection stays, while broken framing leaves no way to find the next message and ends it.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool closes;
    };
    auto truncated = test::FakeGameServer::frame({0x01});  // frame shorter than an id
    // The code 100 alone could pass for a successful creation, so the test also checks that no
    // EVENT_CREATECHARACTOR comes out of the incomplete body.
    auto shortMsg = test::FakeGameServer::frame(test::FakeGameServer::message(msg::cResCreateCharacter, [](ByteArray& b) {
        b.writeInt(100);  // the seed name is missing
    }));
    // Read as little-endian this is 0x200001, one above 2 MiB. No body follows, so the announced
    // length alone must cause the refusal.
    std::vector<uint8_t> oversized = {0x01, 0x00, 0x20, 0x00};  // 2 MiB announced
    std::vector<uint8_t> random;
    // A fixed formula rather than a random source, so every run sends the same bytes and a failure
    // can be repeated.
    for (int i = 0; i < 3000; ++i) random.push_back(static_cast<uint8_t>((i * 7919) >> 3));
    std::vector<Case> cases = {
        {"truncated message", shortMsg, false},
        {"unknown id", test::FakeGameServer::frame({0xFF, 0xFF, 1, 2, 3}), false},
        {"frame below the id size", truncated, true},
        {"oversized frame", oversized, true},
        {"random bytes", random, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest calls SetUp and TearDown once per test, not per case, so the loop calls them
        // itself to give each case a new connection. Both also run on top of gtest's own calls and
        // must bear being repeated.
        SetUp();
        record(app::EVENT_SOCKET_ERROR);
        record(app::EVENT_CREATECHARACTOR);
        server.accept();
        ASSERT_TRUE(connectTo(0));
        server.sendRaw(c.bytes);
        // Cases that should stay open always use up their whole limit, so it is kept at 20 instead
        // of 200.
        bool closed = server.pumpUntil([this] { return count(app::EVENT_SOCKET_ERROR) > 0; }, c.closes ? 200 : 20);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(NetClient->_connected, !c.closes);
        EXPECT_EQ(count(app::EVENT_CREATECHARACTOR), 0u);
        if (closed) {
            EXPECT_EQ(last(app::EVENT_SOCKET_ERROR)["code"].asInt(), plat::SOCKET_PROTOCOL_ERROR);
        }
        TearDown();
    }
}

TEST_F(ConnectionTest, ServerClosingRaisesSocketErrorWithoutReconnecting) {
    record(app::EVENT_SOCKET_ERROR);
    ASSERT_TRUE(connectTo(0));
    server.drop();
    ASSERT_TRUE(server.pumpUntil([this] { return count(app::EVENT_SOCKET_ERROR) == 1; }));
    // The code tells an orderly close by the server from a framing error, which reports
    // SOCKET_PROTOCOL_ERROR.
    EXPECT_EQ(last(app::EVENT_SOCKET_ERROR)["code"].asInt(), plat::SOCKET_CLOSED_BY_PEER);
    EXPECT_FALSE(NetClient->_connected);
}

TEST_F(ConnectionTest, WorldMessagesAreForwardedAsRequested) {
    const auto& want = app::forwardedWorldMessages();
    // The exact size pins the list: adding or dropping a forwarded message has to be reflected
    // here.
    ASSERT_EQ(want.size(), 14u);
    for (uint16_t id : want) EXPECT_TRUE(plat::NetCC::instance().isNetMsgListen(id)) << plat::messageName(id);
}

// Ports come from server records as text or numbers; anything but a whole number in
// 1..65535 fails the attempt like an unreachable server.
TEST_F(ConnectionTest, PortsOutsideTheRangeFailTheAttempt) {
    // One value for each way to fail: text above the range, a negative number, text that is no
    // number, a value too large for an int, a fraction and nil.
    const std::vector<plat::Value> bad = {plat::Value("99999"), plat::Value(-1), plat::Value("abc"),
                                          plat::Value(1e12), plat::Value(7001.5), plat::Value()};
    for (const plat::Value& port : bad) {
        NetClient->connect("127.0.0.1", port, 0);
        EXPECT_TRUE(server.pumpUntil([] { return !app::game.disEnterButton; }, 10)) << port.toString();
        EXPECT_FALSE(NetClient->_connected) << port.toString();
        // Lifts the guard left by the attempt. With it in place the next connect would be ignored,
        // and both checks above would pass without the port ever being looked at.
        NetClient->disconnect();
    }
    NetClient->connect("127.0.0.1", plat::Value(std::to_string(server.port())), 0);
    server.accept();
    EXPECT_TRUE(server.pumpUntil([] { return NetClient->_connected; }));
}

TEST_F(ConnectionTest, AReloadDuringAGuardedAttemptReenablesTheEnterButtons) {
    NetClient->connect("127.0.0.1", deadPort(), 0);
    EXPECT_TRUE(app::game.disEnterButton);
    // The button flag lives in app::game, not in the client, so replacing the client halfway
    // through an attempt has to release it; the old attempt can no longer do so.
    app::createNetClient();
    EXPECT_FALSE(app::game.disEnterButton);
    plat::Director::instance().advance(6.0);  // the old guard must not fire into the new client
    EXPECT_FALSE(NetClient->connectGuarded());
}

TEST_F(ConnectionTest, TwoRequestsBuiltAtOnceAreSentIntact) {
    ASSERT_TRUE(connectTo(0));
    server.expect(plat::msg::cReqDeleteCharacter, [](ByteArray& b) { EXPECT_EQ(b.readString(), "first"); })
        .expect(plat::msg::cReqEnterGame, [](ByteArray& b) {
            EXPECT_EQ(b.readString(), "second");
            EXPECT_EQ(b.readString(), "seed");
        });
    // Each builder owns its bytes: filling one never writes into the other.
    auto&& first = app::NetClientImpl::BuildBA(plat::msg::cReqDeleteCharacter);
    // Created before the first builder is filled, which is what would expose a shared buffer.
    // auto&& binds to a returned value as well as to a reference.
    auto&& second = app::NetClientImpl::BuildBA(plat::msg::cReqEnterGame);
    first.writeString("first");
    second.writeString("second");
    second.writeString("seed");
    NetClient->sendMsg(first);
    NetClient->sendMsg(second);
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
}

// A backlog of in-game messages reaching the client at login updates state but answers
// for no game: nothing is sent for it until the game is entered on this connection, while
// the login road keeps answering.
TEST_F(ConnectionTest, InGameMessagesSendNothingUntilTheGameIsEntered) {
    using namespace plat::msg;
    // The same mail notice is sent three times: before any entry, after the refused entry (101)
    // and after the accepted one (100). Only the third may lead to cReqGetMails. The delete answer
    // in between still triggers cReqListCharacter, since that belongs to the login.
    auto mailCount = [](ByteArray& b) { b.writeInt(3); };
    auto result = [](int r) { return [r](ByteArray& b) { b.writeInt(r); }; };
    server.accept()
        .send(cNotifyMailNum, mailCount)
        .send(cResDeleteCharacter, result(100))
        .expect(cReqListCharacter)
        .send(cResEnterGame, result(101))  // a refused entry enters nothing
        .send(cNotifyMailNum, mailCount)
        .send(cResEnterGame, result(100))
        .send(cNotifyMailNum, mailCount)
        .expect(cReqGetMails);
    ASSERT_TRUE(connectTo(0));
    EXPECT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
    // Exactly one request shows that the two earlier notices were not answered late, once the game
    // had been entered.
    EXPECT_EQ(server.receivedCount(cReqGetMails), 1u);
}
