/*
 * Checks the client's side of logging in: authentication, the character list, creating, deleting
 * and entering with a character, the closed-session notice, and the trip to another server and
 * back. A test either scripts the fake server, connects and pumps until the answers have arrived,
 * or builds a message and hands it straight to ParseMsg, which needs no connection. Scripts are
 * queued before the client sends, and listeners are recorded before the event they wait for.
 * Results are read from the raised events, the state in NetClient and app::game, and the net_host
 * records of what the user was told.
 */
#include <gtest/gtest.h>

#include "src/app/net/host_link.h"
#include "tests/app/net/net_fixture.h"

using app::NetClient;
using plat::ByteArray;

namespace {
struct Entry {
    std::string name;
    int svrid;
};
// Writes the body of a character list: a leading int, the count, then for each entry five ints
// with svrid fourth, the name, the seed name and five more ints. Those last five are 0 to 4, all
// different, so a field read from the wrong place shows up.
void writeList(ByteArray& b, const std::vector<Entry>& entries) {
    b.writeInt(0);
    b.writeInt(static_cast<int>(entries.size()));
    for (const auto& e : entries) {
        for (int v : {30, 100, 200, e.svrid, 0}) b.writeInt(v);
        b.writeString(e.name);
        b.writeString("seed_" + e.name);
        for (int i = 0; i < 5; ++i) b.writeInt(i);
    }
}
ByteArray message(uint16_t id, const test::FakeGameServer::Fill& fill) {
    return ByteArray(test::FakeGameServer::message(id, fill));
}
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& c : NetClient->_netChars) out.push_back(c.mName);
    return out;
}
}  // namespace

using LoginTest = NetTest;

TEST_F(LoginTest, AuthenticateSendsItsFieldsAndRaisesTheResult) {
    record(app::EVENT_AUTHENTICATE);
    server.expect(msg::cReqAuthenticate, [](ByteArray& b) {
        EXPECT_EQ(b.readInt(), 101);
        EXPECT_EQ(b.readString(), "ticket");
        EXPECT_EQ(b.readInt(), 0);
        // The values of the last two fields are left open; they are read so that the isShort check
        // covers them too.
        b.readInt();
        b.readString();
        EXPECT_FALSE(b.isShort());
    }).send(msg::cResAuthenticate, [](ByteArray& b) { b.writeInt(102); })
      .send(msg::cNotifyYouKeSessionID, [](ByteArray& b) { b.writeString("guest-7"); });
    ASSERT_TRUE(connectTo(0));
    NetClient->Authenticate(101, "ticket", 0);
    // The login result and the guest session id raise the same event, so two are awaited. Only the
    // type of "result" tells them apart: a number for the first, a string for the second.
    ASSERT_TRUE(server.pumpUntil([this] { return count(app::EVENT_AUTHENTICATE) == 2; }));
    EXPECT_EQ(events[0]["result"].asInt(), 102);
    EXPECT_TRUE(events[0]["result"].isNumber());
    EXPECT_EQ(events[1]["result"].asString(), "guest-7");
    EXPECT_EQ(server.receivedCount(msg::cReqEnterGame), 0u);
}

TEST_F(LoginTest, CharacterListKeepsTheCurrentServersCharacters) {
    struct Case {
        plat::Value lastSvr;
        std::vector<Entry> entries;
        std::vector<std::string> kept;
    };
    auto svr = [](plat::Value serial) { return plat::Value(plat::ValueMap{{"serial", serial}}); };
    // In the first row the entry with svrid 0 stays beside the match for serial 1. In the second
    // row it does not count as a match by itself, so the whole list stays, the entry of server 5
    // included. The last row shows that a serial given as numeric text works like the number.
    std::vector<Case> cases = {
        {svr(1), {{"a", 1}, {"b", 0}, {"c", 5}}, {"a", "b"}},
        {svr(1), {{"c", 5}, {"b", 0}}, {"c", "b"}},  // none of this server: all
        {{}, {{"a", 1}, {"c", 5}}, {"a"}},            // no server chosen counts as 1
        {svr("x"), {{"b", 0}, {"c", 5}}, {"b", "c"}}, // not a number: 0 never matches
        {svr("5"), {{"a", 1}, {"c", 5}}, {"c"}},
    };
    for (const auto& c : cases) {
        app::game.lastSvr = c.lastSvr;
        record(app::EVENT_LOADCHAR_LIST);
        // Set again for every row, because an accepted list clears the flag and a list that
        // arrives while it is clear is dropped.
        NetClient->_reqChar = true;
        ByteArray m = message(msg::cResListCharacter, [&](ByteArray& b) { writeList(b, c.entries); });
        NetClient->ParseMsg(m);
        EXPECT_EQ(names(), c.kept);
        EXPECT_FALSE(NetClient->_reqChar);
    }
}

TEST_F(LoginTest, CharacterListEndToEndAndUnrequestedAnswersAreDropped) {
    record(app::EVENT_LOADCHAR_LIST);
    server.expect(msg::cReqListCharacter, [](ByteArray& b) { EXPECT_EQ(b.readInt(), 0); })
        .send(msg::cResListCharacter, [](ByteArray& b) { writeList(b, {{"hero", 1}}); })
        .send(msg::cResListCharacter, [](ByteArray& b) { writeList(b, {{"late", 1}}); });
    ASSERT_TRUE(connectTo(0));
    NetClient->ListCharacter();
    ASSERT_TRUE(server.pumpScript());
    // The finished script only means that both lists were sent. The condition is never true, so
    // this just keeps pumping, giving the second list time to arrive and be dropped.
    server.pumpUntil([] { return false; }, 10);
    EXPECT_EQ(count(app::EVENT_LOADCHAR_LIST), 1u);
    ASSERT_EQ(names(), std::vector<std::string>{"hero"});
    EXPECT_EQ(NetClient->_netChars[0].mSeedName, "seed_hero");
    EXPECT_EQ(NetClient->_netChars[0].mWing, 4);
}

TEST_F(LoginTest, CharacterListWithAnAbsurdCountIsDropped) {
    NetClient->_reqChar = true;
    ByteArray m = message(msg::cResListCharacter, [](ByteArray& b) {
        b.writeInt(0);
        b.writeInt(2000000000);
    });
    NetClient->ParseMsg(m);
    // The flag stays set after the refusal, so the client is still waiting and a proper list could
    // be accepted later.
    EXPECT_TRUE(NetClient->_reqChar);
    EXPECT_TRUE(NetClient->_netChars.empty());
}

TEST_F(LoginTest, RefusedNamesSendNothing) {
    ASSERT_TRUE(connectTo(0));
    size_t before = plat::SocketManager::instance().packetsSent();
    // Bytes outside ASCII are not refused as such: the next test creates a character whose name
    // mixes Chinese and Latin letters.
    for (const char* bad : {"a b", "hero!", "\xC3\xA9t\xC3\xA9", "\xE3\x80\x81"}) {
        EXPECT_FALSE(NetClient->CreateCharacter(bad, 100, 200, 1));
    }
    EXPECT_EQ(plat::SocketManager::instance().packetsSent(), before);
    ASSERT_EQ(app::net_host::records().size(), 4u);
    EXPECT_EQ(app::net_host::records()[0].text, "名称中包含非法字符");
    // The player sees the platform alert: empty title, the text, one "确定".
    ASSERT_EQ(plat::NativeAlert::instance().pendingCount(), 4u);
    const auto* alert = plat::NativeAlert::instance().pending();
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->message, "名称中包含非法字符");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
}

TEST_F(LoginTest, CreateSendsFieldsAndEveryResultCarriesItsText) {
    record(app::EVENT_CREATECHARACTOR);
    server.expect(msg::cReqCreateCharacter, [](ByteArray& b) {
        EXPECT_EQ(b.readString(), "战神abc");
        EXPECT_EQ(b.readInt(), 101);
        EXPECT_EQ(b.readInt(), 201);
        EXPECT_EQ(b.readInt(), 3);
        // The caller passes four values; the client adds this empty string as a fifth field, and
        // nothing may follow it.
        EXPECT_EQ(b.readString(), "");
        EXPECT_EQ(b.remaining(), 0u);
    });
    ASSERT_TRUE(connectTo(0));
    EXPECT_TRUE(NetClient->CreateCharacter("战神abc", 101, 201, 3));
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");

    const std::vector<std::pair<int, std::string>> texts = {
        {100, "角色创建成功"},
        {101, "角色创建失败,系统错误"},
        {102, "角色创建失败,不能创建更多的人物了"},
        {103, "角色创建失败,名称重复"},
        {104, "角色创建失败, 名称中包含非法字符"},
    };
    for (const auto& [code, text] : texts) {
        // Code 100 comes first and sets newRole. Without this reset the flag would still be true
        // for the failure codes, where it must stay false.
        app::game.newRole = false;
        ByteArray m = message(msg::cResCreateCharacter, [&](ByteArray& b) {
            b.writeInt(code);
            b.writeString("seed9");
        });
        NetClient->ParseMsg(m);
        const plat::Value& ev = last(app::EVENT_CREATECHARACTOR);
        EXPECT_EQ(ev["msg"].asString(), text);
        EXPECT_EQ(ev["seedname"].asString(), "seed9");
        EXPECT_EQ(app::game.newRole, code == 100);
    }
}

TEST_F(LoginTest, DeleteSuccessAsksForTheListAgain) {
    server.expect(msg::cReqDeleteCharacter, [](ByteArray& b) { EXPECT_EQ(b.readString(), "old"); })
        .send(msg::cResDeleteCharacter, [](ByteArray& b) { b.writeInt(100); })
        .expect(msg::cReqListCharacter);
    ASSERT_TRUE(connectTo(0));
    NetClient->DeleteCharacter("old");
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
    // The second list request was sent by the client itself and the script leaves it unanswered,
    // so the client is still waiting for a list.
    EXPECT_TRUE(NetClient->_reqChar);
}

TEST_F(LoginTest, EnterGameSendsNameAndSeedAndClearsTheStory) {
    record(app::EVENT_RES_ENTER_GAME);
    app::game.storyIndex = 3;
    server.expect(msg::cReqEnterGame, [](ByteArray& b) {
        EXPECT_EQ(b.readString(), "hero");
        EXPECT_EQ(b.readString(), "seed_hero");
    }).send(msg::cResEnterGame, [](ByteArray& b) { b.writeInt(103); });
    ASSERT_TRUE(connectTo(0));
    NetClient->EnterGame("hero", "seed_hero");
    ASSERT_TRUE(server.pumpUntil([this] { return count(app::EVENT_RES_ENTER_GAME) == 1; }));
    EXPECT_EQ(last(app::EVENT_RES_ENTER_GAME)["result"].asInt(), 103);
    EXPECT_TRUE(app::game.storyIndex.isNil());
}

TEST_F(LoginTest, SessionClosedToastsAfterThreeSeconds) {
    server.send(msg::cNotifySessionClosed, [](ByteArray& b) { b.writeString("账号在别处登录"); });
    ASSERT_TRUE(connectTo(0));
    ASSERT_TRUE(server.pumpScript());
    // Long enough for the notice to reach the client, but short enough that the toast's delay is
    // not over yet.
    server.pumpUntil([] { return false; }, 10);
    auto toasts = [] {
        size_t n = 0;
        for (const auto& r : app::net_host::records()) n += r.kind == "toast";
        return n;
    };
    EXPECT_EQ(toasts(), 0u);
    plat::Director::instance().advance(3.0);
    ASSERT_EQ(toasts(), 1u);
    EXPECT_EQ(app::net_host::records().back().text, "账号在别处登录");
}

// A full trip: ticket, reconnect with KuafuAuth, enter there, come home, and later logins.
TEST_F(LoginTest, CrossServerTripEndsWithTheReturnHome) {
    int sceneEntered = 0;
    app::kuaFuSceneEntry() = [&] { ++sceneEntered; };
    app::game.chrName = "hero";
    app::game.seedName = "seed_hero";
    app::game.gameKey = "KEY";
    server.send(msg::cNotifyKuafuInfo, [](ByteArray& b) {
        for (const char* s : {"tk", "login", "hero_kf", "127.0.0.1", "7001", "param"}) b.writeString(s);
        b.writeInt(9);
        for (const char* s : {"10.0.0.1", "7000", "pt", "sid", "area"}) b.writeString(s);
    });
    ASSERT_TRUE(connectTo(0));
    ASSERT_TRUE(server.pumpUntil([] { return NetClient->kuaFuState; }));
    EXPECT_EQ(sceneEntered, 1);
    // localArea is the last string of the notice and ticketseed the int between its two groups of
    // strings, so together they show that the whole body was read in step.
    EXPECT_EQ(NetClient->kuaFuInfo->localArea, "area");
    EXPECT_EQ(NetClient->kuaFuInfo->ticketseed, 9);

    // The cross-server scene: disconnect, init, connect with mode 1.
    NetClient->disconnect();
    NetClient->init();
    server.accept()
        .expect(msg::cReqKuafuAuth)
        .send(msg::cResKuafuAuth, [](ByteArray& b) { b.writeInt(100); })
        .expect(msg::cReqEnterGame, [](ByteArray& b) {
            // The name comes from the server's notice, but the seed name is still the one the
            // player had at home in app::game.
            EXPECT_EQ(b.readString(), "hero_kf");
            EXPECT_EQ(b.readString(), "seed_hero");
        });
    // Mode 1 makes the client authenticate and enter by itself; the test makes no further call, so
    // both requests come from the connection and the answer to it.
    NetClient->connect("127.0.0.1", server.port(), 1);
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");

    // Home again with mode 2: the type-103 answer enters by itself, once.
    NetClient->disconnect();
    server.accept()
        .expect(msg::cReqAuthenticate)
        .send(msg::cResAuthenticate, [](ByteArray& b) { b.writeInt(100); })
        .expect(msg::cReqEnterGame);
    // The trip data must survive until this login succeeds, since it is what turns the answer into
    // an enter-game request. After that both the data and the flag are cleared, which ends the
    // trip.
    NetClient->connect("127.0.0.1", server.port(), 2);
    ASSERT_TRUE(server.pumpScript());
    EXPECT_EQ(server.failure(), "");
    EXPECT_FALSE(NetClient->kuaFuInfo.has_value());
    EXPECT_FALSE(NetClient->kuaFuState);

    // A later login's success no longer sends an enter-game of its own.
    size_t enters = server.receivedCount(msg::cReqEnterGame);
    server.expect(msg::cReqAuthenticate).send(msg::cResAuthenticate, [](ByteArray& b) { b.writeInt(100); });
    record(app::EVENT_AUTHENTICATE);
    // Uses type 103 again, the type of the login that came home, so it is the ended trip and not a
    // different login type that keeps the enter-game request from going out.
    NetClient->Authenticate(103, "KEY", 0);
    ASSERT_TRUE(server.pumpUntil([this] { return count(app::EVENT_AUTHENTICATE) == 1; }));
    // The event alone does not prove that nothing else was sent, so a stray request gets time to
    // reach the server before the counts are compared.
    server.pumpUntil([] { return false; }, 10);
    EXPECT_EQ(server.receivedCount(msg::cReqEnterGame), enters);
    // The hook refers to the local counter sceneEntered, so it is emptied before the test body
    // ends.
    app::kuaFuSceneEntry() = nullptr;
}

TEST_F(LoginTest, AFreshLoginEndsAnUnfinishedTrip) {
    NetClient->kuaFuInfo = app::KuaFuInfo{};
    NetClient->kuaFuState = true;
    NetClient->Authenticate(101, "ticket", 0);  // relogin, reselect or reconnection
    EXPECT_FALSE(NetClient->kuaFuState);
    ByteArray m = message(msg::cResAuthenticate, [](ByteArray& b) { b.writeInt(100); });
    // Counted after Authenticate, so that only packets sent in reply to the success answer could
    // change the number.
    size_t before = plat::SocketManager::instance().packetsSent();
    NetClient->ParseMsg(m);
    EXPECT_EQ(plat::SocketManager::instance().packetsSent(), before);
}

TEST_F(LoginTest, KuafuReturnNoticeRaisesItsEvent) {
    record(app::EVENT_KUAFU_ENTER_MAIN_SERVER);
    ByteArray m = message(msg::cNotifyKuafuEnterMainServer, [](ByteArray& b) {
        b.writeString("t");
        b.writeString("ok");
    });
    NetClient->ParseMsg(m);
    EXPECT_EQ(last(app::EVENT_KUAFU_ENTER_MAIN_SERVER)["data"]["result"].asString(), "ok");
}

TEST_F(LoginTest, CharacterEntriesWithEmptyNamesFitTheByteBound) {
    NetClient->_reqChar = true;
    ByteArray m = message(msg::cResListCharacter, [](ByteArray& b) {
        b.writeInt(0);
        b.writeInt(1);
        // This is the smallest entry there can be: ten ints and two empty strings. The check of
        // the count against the bytes left must not ask for more than that per entry, or a valid
        // list would be dropped.
        for (int i = 0; i < 5; ++i) b.writeInt(1);
        b.writeString("");
        b.writeString("");
        for (int i = 0; i < 5; ++i) b.writeInt(0);
    });
    NetClient->ParseMsg(m);
    EXPECT_FALSE(NetClient->_reqChar);
    EXPECT_EQ(NetClient->_netChars.size(), 1u);
}

// The server's order to go home ends a trip under way: the cross-server scene runs again
// in its return mode (flag clear, ticket kept for the type-103 enter-game).
TEST_F(LoginTest, KuafuReturnNoticeSendsATripHomeOnce) {
    struct Case {
        bool onTrip;
        int scenesEntered;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        int entered = 0;
        app::kuaFuSceneEntry() = [&] {
            ++entered;
            // The flag must already be clear when the hook runs, not just after it returns,
            // because the scene reads it while starting.
            EXPECT_FALSE(NetClient->kuaFuState);  // the scene picks the return mode
        };
        NetClient->kuaFuState = c.onTrip;
        if (c.onTrip) NetClient->kuaFuInfo = app::KuaFuInfo{};
        else NetClient->kuaFuInfo.reset();
        record(app::EVENT_KUAFU_ENTER_MAIN_SERVER);
        // The first notice clears kuaFuState, so the second finds no trip under way and does not
        // enter the scene again. Off a trip, neither notice enters it.
        for (int i = 0; i < 2; ++i) {  // a repeated notice while returning changes nothing
            ByteArray m = message(msg::cNotifyKuafuEnterMainServer, [](ByteArray& b) {
                b.writeString("t");
                b.writeString("1");
            });
            NetClient->ParseMsg(m);
        }
        EXPECT_EQ(entered, c.scenesEntered);
        EXPECT_FALSE(NetClient->kuaFuState);
        // On a trip the data outlives the notice, because the login at home still needs it; off a
        // trip the notice must not create any.
        EXPECT_EQ(NetClient->kuaFuInfo.has_value(), c.onTrip);
        app::kuaFuSceneEntry() = nullptr;
    }
}

TEST_F(LoginTest, SessionClosedKeepsItsDelayWithoutARunningScene) {
    // Leaves the director without a scene, so the delay cannot depend on a timer owned by one. The
    // empty records before the advance show that the text is not shown at once instead.
    plat::Director::instance().reset();
    ASSERT_FALSE(plat::Director::instance().getRunningScene());
    ByteArray m = message(msg::cNotifySessionClosed, [](ByteArray& b) { b.writeString("维护中"); });
    NetClient->ParseMsg(m);
    EXPECT_TRUE(app::net_host::records().empty());
    plat::Director::instance().advance(3.1);
    ASSERT_EQ(app::net_host::records().size(), 1u);
    EXPECT_EQ(app::net_host::records()[0].text, "维护中");
}

TEST_F(LoginTest, TheRecordOfWhatTheUserWasToldKeepsOnlyTheLatest) {
    for (int i = 0; i < 1000; ++i) app::net_host::showMsg("toast " + std::to_string(i));
    app::net_host::showAlert("title", "last", "ok");
    const auto& r = app::net_host::records();
    ASSERT_EQ(r.size(), app::net_host::kRecordsKept);
    EXPECT_EQ(r.back().text, "last");
    // 1001 records were made, toasts 0 to 999 and then the alert. If 100 were kept, they would be
    // the alert and toasts 901 to 999, so the front would be 1000 - 100 + 1 = 901.
    EXPECT_EQ(r.front().text, "toast " + std::to_string(1000 - app::net_host::kRecordsKept + 1));
}
