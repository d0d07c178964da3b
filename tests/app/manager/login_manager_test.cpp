/*
 * Checks the login road from the server list to the authenticated game connection. The first
 * tables cover the pure functions that judge a server's status, an authentication result and a
 * ticket reply. The list tests write serverList.json and then build a LoginManager, which reads
 * the file in its constructor, so the file has to be in place first. The road tests run
 * selectServer against a fake backend and a fake game server: connect, fetch the ticket,
 * authenticate, with each stage reported through callbacks.
 */
#include "src/app/manager/login_manager.h"
#include "src/app/manager/platform_center.h"

#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/bus/events.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"
#include "tests/support/app_fixture.h"
#include "tests/support/fake_login_backend.h"

namespace app {
namespace {

using plat::Value;
using plat::ValueMap;

// Whole numbers 1 to 4 connect, also when sent as text. Statuses 0, 6 and 8 refuse with a message,
// and the rest refuse without one. Several rows guard the conversion: 1.5 must not be truncated to
// 1, and 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits and let the player in.
TEST(ServerStatus, ChoosingARecordByStatus) {
    struct Case {
        Value status;
        bool connect;
        // Empty means that no error is reported, which holds for accepted statuses and also for
        // unknown ones that are refused in silence.
        std::optional<double> code;
        const char* text;
    };
    const Case cases[] = {
        {Value(1), true, {}, ""},
        {Value(2), true, {}, ""},
        {Value("3"), true, {}, ""},
        {Value(4), true, {}, ""},
        {Value(0), false, -1, "服务器维护中,请稍后进入"},
        {Value("0"), false, -1, "服务器维护中,请稍后进入"},
        {Value(6), false, -2, "尚未到开区时间,请稍后进入。开服时间为: 2018-01-26 11:00:00"},
        {Value(8), false, -1, "请选择您所在大区,进行玩耍！"},
        {Value(5), false, {}, ""},
        {Value(7), false, {}, ""},
        {Value(1.5), false, {}, ""},
        {Value(), false, {}, ""},
        {Value("open"), false, {}, ""},
        {Value(4294967297.0), false, {}, ""},
        {Value("1e300"), false, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.toString());
        // The opening time is in each record, but only status 6 puts it into its text.
        Value rec(ValueMap{{"status", c.status}, {"openDateTime", "2018-01-26 11:00:00"}});
        StatusOutcome out = serverStatusOutcome(rec);
        EXPECT_EQ(out.connect, c.connect);
        ASSERT_EQ(out.error.has_value(), c.code.has_value());
        if (c.code) {
            EXPECT_EQ(out.error->code.asNumber(), *c.code);
            EXPECT_EQ(out.error->text, c.text);
        }
    }
}

// Only 100 passes, as number or text. Codes without a text of their own, such as 106, keep their
// number and take the system error text, while a result that is no number becomes code 101.
// Wrapping 4294967297 to 1 would wrongly show the ticket text; saturation gives 2147483647
// instead.
TEST(Authentication, ResultTable) {
    struct Case {
        Value result;
        std::optional<int> code;
        const char* text;
    };
    const Case cases[] = {
        {Value(100), {}, ""},
        {Value("100"), {}, ""},
        {Value(101), 101, "验证失败 系统错误"},
        {Value(102), 102, "验证失败 会话编号错误"},
        {Value(103), 103, "验证失败 请求信息错误"},
        {Value(104), 104, "验证失败 认证类型错误"},
        {Value(105), 105, "验证失败 会话过期"},
        {Value(1), 1, "TICKET验证错误"},
        {Value(106), 106, "验证失败 系统错误"},
        {Value("guest-session"), 101, "验证失败 系统错误"},
        // Numbers past an int saturate instead of converting to a garbage code.
        {Value(1e12), 2147483647, "验证失败 系统错误"},
        {Value("-1e12"), -2147483648.0, "验证失败 系统错误"},
        {Value(4294967297.0), 2147483647, "验证失败 系统错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result.toString());
        auto err = authenticationError(c.result);
        ASSERT_EQ(err.has_value(), c.code.has_value());
        if (c.code) {
            EXPECT_EQ(err->code.asNumber(), *c.code);
            EXPECT_EQ(err->text, c.text);
        }
    }
}

// Success needs the string "1"; the number 1 fails. The status is judged before the body, so a 500
// carrying a success code gives -99, and no answer at all gives -99 rather than the -100 of an
// empty body with status 200.
TEST(TicketReply, ReplyTable) {
    struct Case {
        const char* name;
        long status;
        std::string body;
        bool ok;
        Value code;
        const char* text;
    };
    const Case cases[] = {
        {"success", 200, R"({"error_code":"1","username":"u9","ticket":"T"})", true, {}, ""},
        {"number 1 is a failure", 200, R"({"error_code":1,"username":"u9","ticket":"T"})", false, Value(1),
         "登录验证失败"},
        {"no permission", 200, R"({"error_code":"-15"})", false, Value(-15),
         "没有进入改区服的权限,请联系我们添加白名单"},
        {"backend code", 200, R"({"error_code":"0"})", false, Value("0"), "登录验证失败"},
        {"not JSON", 200, "<html>oops</html>", false, Value(), "登录验证失败"},
        {"empty", 200, "", false, Value(-100), "服务器无响应"},
        {"status 500", 500, R"({"error_code":"1"})", false, Value(-99), "连接失败"},
        {"no answer", 0, "", false, Value(-99), "连接失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TicketReply r = parseTicketReply(c.status, c.body);
        EXPECT_EQ(!r.error, c.ok);
        if (c.ok) {
            EXPECT_EQ(r.username, "u9");
            EXPECT_EQ(r.ticket, "T");
        } else {
            ASSERT_TRUE(r.error);
            EXPECT_EQ(r.error->code, c.code);
            // The type counts as well as the value: "0" is passed on as text, whereas "-15" comes
            // out as a number.
            EXPECT_TRUE(r.error->code.type() == c.code.type());
            EXPECT_EQ(r.error->text, c.text);
        }
    }
}

class ServerListTest : public test::AppFixture {
protected:
    void writeList(const std::string& text) {
        ASSERT_TRUE(plat::FileUtils::instance().writeStringToFile(text, writablePath() + "serverList.json"));
    }
};

TEST_F(ServerListTest, ListFileIsReadAsSent) {
    // An escaped quote and an escaped slash in the file must reach the record intact.
    writeList(R"([{"serverId":2,"name":"say \"hi\" a\/b \\ x","socket":"h:1"},)"
              R"({"serverId":7,"name":"\u4fee\u771f"},{"serverId":7,"name":"second"}])");
    LoginManager m(scene());
    // Both records with id 7 are kept; duplicates are not merged.
    ASSERT_EQ(m.getServers().size(), 2u + 1u);
    // at1 counts from 1, so this is the first record in the file.
    EXPECT_EQ(m.getServers().at1(1)["name"], Value("say \"hi\" a/b \\ x"));
    EXPECT_EQ(m.getServers().at1(2)["name"], Value("修真"));
    EXPECT_EQ(m.getRecommendServer(), 2u);
    // The id is a number in the file and text here, and the lookup still matches. An unknown id
    // gives nil.
    EXPECT_EQ(m.getServerById(Value("2"))["socket"], Value("h:1"));
    EXPECT_TRUE(m.getServerById(Value(3)).isNil());
}

TEST_F(ServerListTest, UndecodableOrMissingFiles) {
    writeList("not json");
    EXPECT_EQ(LoginManager(scene()).getServers().size(), 0u);
    // A list larger than any the central login stores would hold the frame to read.
    std::string huge = R"([{"serverId":1,"name":")" + std::string(PlatformCenter::kMaxLoginReplyBytes, 'x') + R"("}])";
    writeList(huge);
    EXPECT_EQ(LoginManager(scene()).getServers().size(), 0u);
    writeList("[]");
    // With no servers there is nothing to recommend, and the result is empty rather than some
    // default position.
    EXPECT_FALSE(LoginManager(scene()).getRecommendServer().has_value());
    // An empty or unreadable file still counts as a file, so it has to be gone before the test
    // list can come in.
    plat::FileUtils::instance().removeFile(writablePath() + "serverList.json");
    // Without the file the desktop takes its test list; a phone has none.
    Value testList = Value::list();
    testList.push(Value(ValueMap{{"serverId", 1}, {"name", "修真"}}));
    loginSettings().testServers = testList;
    EXPECT_EQ(LoginManager(scene()).getServers().size(), 1u);
    // False stands for the phone here: the test list is passed in and still not used.
    EXPECT_EQ(readServerList(false, testList).size(), 0u);
}

// The login road against the fake backend, with the socket going to a fake game server.
class LoginRoadTest : public test::AppFixture {
protected:
    // Server 1 is playable, server 2 is open but has no address, and server 3 is under maintenance
    // although its address works, so only its status can stop it.
    void SetUp() override {
        test::AppFixture::SetUp();
        startNet();
        servers = Value::list();
        servers.push(backend().serverRecord(1, "one", "127.0.0.1", gameServer().port()));
        servers.push(backend().serverRecord(2, "closed", "", 0, 1));
        servers.push(backend().serverRecord(3, "maint", "127.0.0.1", gameServer().port(), 0));
        // Index 1 counts from zero here and means the second record, server 2.
        servers[size_t(1)].set("socket", "");
        // Has to come before the manager is built, because later changes to the file do not reach
        // an existing manager.
        writeServerList(servers);
        manager = std::make_unique<LoginManager>(scene());
    }
    // Records what the three callbacks deliver: errors as code and text in one string, progress
    // texts in order, and a count of successes, so that a doubled callback shows.
    void select(int id) {
        manager->selectServer(
            Value(id), [this](const Value& code, const std::string& text) { errors.push_back(code.toString() + " " + text); },
            [this](int, const std::string& text) { progress.push_back(text); }, [this] { ++successes; });
    }
    Value servers;
    std::unique_ptr<LoginManager> manager;
    std::vector<std::string> errors, progress;
    int successes = 0;
};

TEST_F(LoginRoadTest, ConnectsFetchesTheTicketAndAuthenticates) {
    gameServer().accept().expect(plat::msg::cReqAuthenticate).send(plat::msg::cResAuthenticate, [](plat::ByteArray& b) { b.writeInt(100); });
    game.gameKey = "acc1";
    // The & and the space have to be encoded, or the query would show an additional key in the
    // list below.
    game.loginKey = "key&1 x";
    select(1);
    // Waiting for an error too ends the test quickly on failure instead of running into the time
    // limit.
    ASSERT_TRUE(pumpUntil([&] { return successes > 0 || !errors.empty(); }));
    // The streamed part is evaluated only when the check fails, and then errors has an entry, so
    // front() is valid.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(progress, (std::vector<std::string>{"连接服务器...", "获取用户...", "验证身份..."}));
    EXPECT_EQ(game.zoneId, "1");
    EXPECT_EQ(game.zoneName, "one");
    EXPECT_EQ(game.serverPort, gameServer().port());
    EXPECT_EQ(game.lastSvr["serverId"], Value(1));
    // The choice is kept in the user configuration as well as in game.
    EXPECT_EQ(UserConfig->getConf("LastServerId"), Value(1));
    EXPECT_EQ(game.gameTicket, "ticket-acc1");
    EXPECT_EQ(host().commandNames(), std::vector<std::string>{"submitExtendData"});
    auto tickets = backend().requests(testsupport::FakeLoginBackend::kTicketPath);
    ASSERT_EQ(tickets.size(), 1u);
    std::vector<std::string> keys;
    for (auto& [k, v] : tickets[0].query) keys.push_back(k);
    // The order is checked along with the names.
    EXPECT_EQ(keys, (std::vector<std::string>{"loginKey", "serverId", "platformid", "deviceId", "uname", "tempostime"}));
    EXPECT_EQ(tickets[0].param("platformid"), "888");
    EXPECT_EQ(tickets[0].param("serverId"), "1");
}

TEST_F(LoginRoadTest, ReactsToExactlyOneConnection) {
    gameServer().accept().expect(plat::msg::cReqAuthenticate).send(plat::msg::cResAuthenticate, [](plat::ByteArray& b) { b.writeInt(100); });
    select(1);
    ASSERT_TRUE(pumpUntil([&] { return successes > 0 || !errors.empty(); }));
    ASSERT_EQ(successes, 1);
    // A later connection (a reconnection in play) and a late result reach nothing.
    NetClient->dispatchEvent(EVENT_CONNECT_ON);
    NetClient->dispatchEvent(EVENT_AUTHENTICATE, {{"result", 102}});
    step(5);
    EXPECT_EQ(backend().requestCount(testsupport::FakeLoginBackend::kTicketPath), 1u);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(progress.size(), 3u);
}

TEST_F(LoginRoadTest, AScreenBuiltBeforeAModuleReloadListensOnTheNewBus) {
    gameServer().accept().expect(plat::msg::cReqAuthenticate).send(plat::msg::cResAuthenticate, [](plat::ByteArray& b) { b.writeInt(100); });
    app::createNetClient();  // the modules are re-created while the screen stays
    // The manager was built in SetUp with the former NetClient. It has to attach its listeners to
    // the client current at selection; bound earlier, it would miss the connection and the wait
    // would run out.
    select(1);
    ASSERT_TRUE(pumpUntil([&] { return successes > 0 || !errors.empty(); }));
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LoginRoadTest, SelectionErrorsBeforeAnyConnection) {
    // None of the three needs pumping, since the errors are delivered before selectServer returns.
    // Id 9 is not in the list, 3 fails on its status and 2 on its empty address.
    select(9);
    select(3);
    select(2);
    EXPECT_EQ(errors, (std::vector<std::string>{"-3 未找到该服信息,请重新选服", "-1 服务器维护中,请稍后进入",
                                                "-1 无法连接服务器"}));
    // The server without address was still remembered.
    EXPECT_EQ(game.zoneId, "2");
}

TEST_F(LoginRoadTest, FailedConnectionIsReportedAndRetryable) {
    // Nothing is expected to listen on this local port, so the connection fails.
    servers[size_t(0)].set("socket", "127.0.0.1:1");
    writeServerList(servers);
    manager = std::make_unique<LoginManager>(scene());
    select(1);
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }, 400));
    EXPECT_EQ(errors.back(), "-1 连接服务器失败,请检查您的网络状态");
    EXPECT_FALSE(manager->getConnecteState());
    // The failure has to release the busy state and the enter button, or the player could not try
    // again.
    EXPECT_FALSE(manager->isBusy());
    EXPECT_FALSE(game.disEnterButton);
    select(1);
    EXPECT_EQ(progress.back(), "连接服务器...");
    // The second error proves that the retry really ran and that its listeners were set anew.
    ASSERT_TRUE(pumpUntil([&] { return errors.size() == 2; }, 400));
}

TEST_F(LoginRoadTest, TicketFailureStopsBeforeAuthentication) {
    gameServer().accept();
    backend().setReply(testsupport::FakeLoginBackend::kTicketPath, {200, R"({"error_code":"-15"})"});
    select(1);
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors.back(), "-15 没有进入改区服的权限,请联系我们添加白名单");
    // Leaves time for a wrongly sent authentication to arrive before the count is read.
    step(10);
    EXPECT_EQ(gameServer().receivedCount(plat::msg::cReqAuthenticate), 0u);
}

}  // namespace
}  // namespace app
