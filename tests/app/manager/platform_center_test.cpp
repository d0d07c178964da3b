/*
 * Checks how replies of the central login and order services are taken in and how host messages
 * become requests. A login reply is split into an announcement file, a server list file and the
 * player's login, and each part is handled only if present. Files are written by a background
 * writer, so the tests wait for it before looking at the disk. Login completion is seen through
 * the callback set in SetUp, which counts into logins.
 */
#include "src/app/manager/platform_center.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/core/file_utils.h"
#include "platform/core/file_writer.h"
#include "platform/core/log.h"
#include "src/app/game.h"
#include "src/app/manager/login_manager.h"
#include "tests/support/app_fixture.h"

namespace app {
namespace {

using plat::Value;

class PlatformCenterTest : public test::AppFixture {
protected:
    void SetUp() override {
        test::AppFixture::SetUp();
        bridge().setSDKLoginCallBack([this] { ++logins; });
    }
    // What is on the disk once the writes handed to the file writer are done.
    std::string file(const std::string& name) {
        plat::FileWriter::instance().waitForWrites();
        return plat::FileUtils::readFile(writablePath() + name);
    }
    // Waits first as well, since a write still queued would make the file look absent.
    bool exists(const std::string& name) {
        plat::FileWriter::instance().waitForWrites();
        return plat::FileUtils::instance().isFileExist(writablePath() + name);
    }
    int logins = 0;
};

TEST_F(PlatformCenterTest, LoginReplyKeepsEscapedTextIntact) {
    // Escaped quote, backslash and slash, and a \u escape of a Chinese character.
    std::string body = R"({"code":"0","data":{"anncInfo":{"annc":"T\u516c|||say \"a\\b\" <font>x<\/font>"},)"
                       R"("serverInfo":{"servers":[{"serverId":1,"name":"n \"q\" \\","socket":"h:1","giftUrl":"http:\/\/g\/a"}]},)"
                       R"("player":{"loginKey":"acc|key|more","accountId":42}}})";
    // Shown beforehand, so that the check below proves that the reply took it down.
    bridge().showWaiting(Value(plat::ValueMap{{"msg", "正在登录..."}}));
    PlatformCenter::handleLoginReply(200, body);
    EXPECT_FALSE(bridge().isWaiting());
    EXPECT_EQ(file("annc.json"), "T公|||say \"a\\b\" <font>x</font>");
    LoginManager m(scene());
    ASSERT_EQ(m.getServers().size(), 1u);
    EXPECT_EQ(m.getServers().at1(1)["name"], Value("n \"q\" \\"));
    EXPECT_EQ(m.getServers().at1(1)["giftUrl"], Value("http://g/a"));
    // The id arrives as a number and is stored as text.
    EXPECT_EQ(game.accountId, "42");
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(bridge().getToken(), "acc|key|more");
    // The account is the part before the first bar, while the token keeps the whole key.
    EXPECT_EQ(bridge().getAccount(), "acc");
}

// Failures split into two kinds. A bad status or code shows a toast and ends the waiting display.
// A body that is no JSON object shows nothing and leaves the display up.
TEST_F(PlatformCenterTest, LoginReplyFailures) {
    struct Case {
        const char* name;
        long status;
        std::string body;
        std::vector<std::string> toasts;
        bool stillWaiting;
    };
    const Case cases[] = {
        {"status 500", 500, "", {"其他错误，请联系客服"}, false},
        {"code not 0", 200, R"({"code":3,"message":"账号被封"})", {"账号被封"}, false},
        {"not JSON", 200, "<html>", {}, true},
        {"a list", 200, "[1]", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unreadable replies leave the display up and earlier toasts would add up, so each
        // case starts from a clean state.
        bridge().hideWaiting();
        host().clear();
        bridge().showWaiting(Value(plat::ValueMap{{"delay", 0}}));
        PlatformCenter::handleLoginReply(c.status, c.body);
        EXPECT_EQ(host().toasts(), c.toasts);
        EXPECT_EQ(bridge().isWaiting(), c.stillWaiting);
        EXPECT_EQ(logins, 0);
    }
}

TEST_F(PlatformCenterTest, OnlyThePartsPresentAreWritten) {
    plat::FileUtils::instance().writeStringToFile("old annc", writablePath() + "annc.json");
    PlatformCenter::handleLoginReply(200, R"({"code":0,"data":{"player":{"loginKey":"k","accountId":"a"}}})");
    EXPECT_EQ(file("annc.json"), "old annc");
    // A missing part creates no file, just as it leaves an existing one untouched.
    EXPECT_FALSE(exists("serverList.json"));
    EXPECT_EQ(logins, 1);
    PlatformCenter::handleLoginReply(200, R"({"code":0,"data":{"anncInfo":{"annc":"new"}}})");
    EXPECT_EQ(file("annc.json"), "new");
    // Still 1: a reply without a player updates the announcement but does not log in.
    EXPECT_EQ(logins, 1);
}

// The reply's frame syncs no file; the server list is read right after it all the same.
TEST_F(PlatformCenterTest, TheLoginReplyWritesOffTheFrameAndTheListReadsAtOnce) {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> syncs;
    plat::FileUtils::instance().setObserver([&](plat::FileOp op, const std::string& path) {
        // The observer is called on the writer's thread while the test runs on its own, so the
        // list needs the lock.
        std::lock_guard lock(mutex);
        if (op == plat::FileOp::Sync) syncs.emplace_back(path, std::this_thread::get_id());
    });
    PlatformCenter::handleLoginReply(
        200, R"({"code":0,"data":{"anncInfo":{"annc":"A|||a"},"serverInfo":{"servers":[{"serverId":7,"name":"七"}]}}})");
    // Deliberately without waiting for the writer: the list has to be available even if its file
    // is not yet written.
    LoginManager m(scene());
    ASSERT_EQ(m.getServers().size(), 1u);
    EXPECT_EQ(m.getServers().at1(1)["name"], Value("七"));
    // file() waits for the writer, so the syncs are recorded before the observer is removed.
    EXPECT_EQ(file("annc.json"), "A|||a");
    plat::FileUtils::instance().setObserver(nullptr);
    std::lock_guard lock(mutex);
    // At least one sync for each of the two files.
    EXPECT_GE(syncs.size(), 2u);
    for (const auto& [path, thread] : syncs) EXPECT_NE(thread, std::this_thread::get_id()) << path;
}

// A reply past its bound is refused unread, as one that is no JSON; an announcement text
// past its own bound is refused whole while the login goes on. Each says so in one line.
TEST_F(PlatformCenterTest, BigRepliesAndAnnouncementsAreRefusedWithOneLine) {
    struct Case {
        const char* what;
        size_t anncBytes;
        bool stored;
        int logins;
        const char* line;
    } cases[] = {
        {"a 5 MB reply", 5 * 1024 * 1024, false, 0, "bytes refused (at most 262144)"},
        {"an announcement past its bound", PlatformCenter::kMaxAnnouncementBytes + 1, false, 1,
         "65537 bytes refused (at most 65536)"},
        {"an announcement at its bound", PlatformCenter::kMaxAnnouncementBytes, true, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logins = 0;
        // A write left from the previous case could otherwise land after the old text is put back.
        plat::FileWriter::instance().waitForWrites();
        plat::FileUtils::instance().writeStringToFile("old annc", writablePath() + "annc.json");
        std::vector<std::string> lines;
        plat::log::setSink([&](std::string_view line) { lines.emplace_back(line); });
        const std::string annc(c.anncBytes, 'x');
        PlatformCenter::handleLoginReply(200, R"({"code":0,"data":{"anncInfo":{"annc":")" + annc +
                                                  R"("},"player":{"loginKey":"k","accountId":"a"}}})");
        // The sink refers to lines, which ends with this pass of the loop, so it has to be removed
        // before that.
        plat::log::setSink(nullptr);
        EXPECT_EQ(file("annc.json"), c.stored ? annc : "old annc");
        EXPECT_EQ(logins, c.logins);
        // Stops here on a wrong count, which keeps lines[0] below valid.
        ASSERT_EQ(lines.size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        }
    }
}

TEST_F(PlatformCenterTest, HostMessagesPostToTheBackend) {
    PlatformCenter::install();
    backend().setAnnc("A|||a");
    game.loginKey = "lk";
    // A message is an event name, a JSON text and a URL, joined by bars. The login text is posted
    // unchanged.
    bridge().platform_listener("onLoginZk|{\"channel\":\"x\"}|" + backend().url(testsupport::FakeLoginBackend::kLoginPath));
    // The key in the order is replaced by the current game.loginKey, and the other fields are
    // kept.
    bridge().platform_listener("onPayStart|{\"order\":7,\"loginkey\":\"old\"}|" +
                               backend().url(testsupport::FakeLoginBackend::kOrderPath));
    // Neither this list nor the next message, which has no URL, may lead to a request; the counts
    // below would show one.
    bridge().platform_listener("onPayStart|[1]|" + backend().url(testsupport::FakeLoginBackend::kOrderPath));
    bridge().platform_listener("onLoginZk|{}");
    ASSERT_TRUE(pumpUntil([&] { return logins == 1 && backend().requestCount(testsupport::FakeLoginBackend::kOrderPath) == 1; }));
    auto login = backend().requests(testsupport::FakeLoginBackend::kLoginPath);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].body, "{\"channel\":\"x\"}");
    EXPECT_EQ(login[0].headers["Content-Type"], "application/json");
    auto order = Value::fromJson(backend().requests(testsupport::FakeLoginBackend::kOrderPath)[0].body);
    ASSERT_TRUE(order);
    EXPECT_EQ((*order)["loginkey"], Value("lk"));
    EXPECT_EQ((*order)["order"], Value(7));
    EXPECT_EQ(file("annc.json"), "A|||a");
}

TEST(PlatformCenterOrder, OrderStatusTable) {
    // There is no fixture here, so the test sets up the director and the bridge itself and clears
    // the bridge at the end, so that it does not reach later tests.
    plat::Director::instance().reset();
    auto host = std::make_shared<RecordingHost>();
    PlatformTool = std::make_shared<HostBridge>(host);
    PlatformCenter::handleOrderReply(500, "");
    PlatformCenter::handleOrderReply(200, R"({"code":"0"})");
    PlatformCenter::handleOrderReply(200, R"({"code":1,"message":"失败"})");
    PlatformCenter::handleOrderReply(200, "nope");
    // Four replies give two toasts: success stays quiet, and so does a body that cannot be read.
    EXPECT_EQ(host->toasts(), (std::vector<std::string>{"其他错误!", "失败"}));
    PlatformTool.reset();
}

}  // namespace
}  // namespace app
