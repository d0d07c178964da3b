/*
 * Checks the gift code and rename requests in two layers. The table tests feed status and body
 * straight into the static functions that turn a reply into a notice or an outcome. The fixture
 * tests send real requests to a fake backend and look at the query it received and at the alert or
 * game server message that follows.
 */
#include "src/app/manager/http_manager.h"

#include <gtest/gtest.h>

#include "platform/core/native_alert.h"
#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "tests/support/app_fixture.h"

namespace app {
namespace {

// Only the number 0 gives the fixed success text; the string "0" shows the service's own message.
// A status other than 200 gives the retry text whatever the body says. The cut counts characters,
// not bytes: 95 letters and the first 5 of 6 Chinese characters make 100, though they take 110
// bytes in UTF-8.
TEST(GiftReply, NoticeTable) {
    struct Case {
        long status;
        std::string body, notice;
    };
    const Case cases[] = {
        {200, R"({"code":0,"message":"x"})", "兑换成功！"},
        {200, R"({"code":"0","message":"已领取"})", "已领取"},
        {200, R"({"code":5,"message":"无效"})", "无效"},
        {200, "plain text answer", "plain text answer"},
        // A web page is no answer of the service: its markup cannot open a tag, and it is cut.
        {200, "<html><b>x</b></html>", "＜html＞＜b＞x＜/b＞＜/html＞"},
        {200, std::string(95, 'a') + "礼包码无效了", std::string(95, 'a') + "礼包码无效"},
        {404, R"({"code":0})", "兑换请求失败,请重试"},
        {0, "", "兑换请求失败,请重试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(HttpManagerImpl::giftNotice(c.status, c.body), c.notice);
    }
}

// ErrorDesc wins over desc and changes the title. The character list is asked for again only when
// status is the string "1", not the number, and this does not depend on whether an alert is shown.
// An unreadable body stays silent, while a failed status brings an alert without a title.
TEST(RenameReply, OutcomeTable) {
    struct Case {
        long status;
        std::string body;
        std::optional<AlertText> alert;
        bool relist;
    };
    const Case cases[] = {
        {200, R"({"ErrorDesc":"重名","desc":"d","status":"1"})", AlertText{"错误", "重名", "知道了"}, true},
        {200, R"({"desc":"已改名"})", AlertText{"提示", "已改名", "知道了"}, false},
        {200, R"({"status":1})", std::nullopt, false},
        {200, R"({"status":"1"})", std::nullopt, true},
        {200, "not json", std::nullopt, false},
        {500, "", AlertText{"", "改名请求失败", "知道了"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        RenameOutcome out = HttpManagerImpl::renameOutcome(c.status, c.body);
        EXPECT_EQ(out.alert, c.alert);
        EXPECT_EQ(out.relist, c.relist);
    }
}

class HttpManagerTest : public test::AppFixture {};

TEST_F(HttpManagerTest, GiftCodeReachesTheServiceAsTyped) {
    startNet();
    game.giftUrl = backend().url(testsupport::FakeLoginBackend::kGiftPath);
    game.chrName = "勇者";
    game.zoneId = "1";
    auto page = plat::Node::create();
    // Unencoded, the & and the = would split the code into further parameters and change the key
    // list checked below.
    HttpManager().requestCDKey("A&B C=1", page);
    // The alert appears after the answer, so the request is surely on record when at(0) reads it.
    ASSERT_TRUE(pumpUntil([&] { return NetClient->m_alertListAlert.size() > 0; }));
    auto req = backend().requests(testsupport::FakeLoginBackend::kGiftPath).at(0);
    EXPECT_EQ(req.param("code"), "A&B C=1");
    EXPECT_EQ(req.param("chrname"), "勇者");
    std::vector<std::string> keys;
    for (auto& [k, v] : req.query) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"sku", "code", "chrname", "ptflag", "pid", "serverId", "serverName",
                                              "roleId", "accountid"}));
    EXPECT_EQ(req.rawQuery.find(' '), std::string::npos);
}

TEST_F(HttpManagerTest, AnswersForAClosedPageAreDropped) {
    startNet();
    game.giftUrl = backend().url(testsupport::FakeLoginBackend::kGiftPath);
    auto page = plat::Node::create();
    HttpManager().requestCDKey("X", page);
    // Drops the test's reference while the request is under way; the manager must not keep the
    // page alive or use it afterwards.
    page.reset();
    pumpUntil([&] { return backend().requestCount(testsupport::FakeLoginBackend::kGiftPath) > 0; });
    // The backend has counted the request, but its answer still needs some frames to come back.
    step(5);
    EXPECT_EQ(NetClient->m_alertListAlert.size(), 0u);
}

TEST_F(HttpManagerTest, EmptyGiftCodeAlertsWithoutARequest) {
    // The refusal comes at once as a native alert, without network or pumping.
    HttpManager().requestCDKey("", scene());
    ASSERT_TRUE(plat::NativeAlert::instance().pending());
    EXPECT_EQ(plat::NativeAlert::instance().pending()->message, "请输入正确的礼包码");
}

TEST_F(HttpManagerTest, RenameSuccessAsksForTheCharacterList) {
    startNet();
    // The script is set before the connection exists; pumpScript succeeds once the list request
    // has arrived.
    gameServer().accept().expect(plat::msg::cReqListCharacter);
    game.renameUrl = backend().url(testsupport::FakeLoginBackend::kRenamePath);
    host().config.set("system_code", "sys 1");
    HttpManager().requestRename("CM1", "新名", scene());
    NetClient->connect(plat::Value("127.0.0.1"), plat::Value(gameServer().port()));
    ASSERT_TRUE(gameServer().pumpScript());
    auto req = backend().requests(testsupport::FakeLoginBackend::kRenamePath).at(0);
    EXPECT_EQ(req.param("newchr"), "新名");
    EXPECT_EQ(req.param("idfa"), "sys 1");
    ASSERT_TRUE(plat::NativeAlert::instance().pending());
    EXPECT_EQ(plat::NativeAlert::instance().pending()->title, "提示");
}

}  // namespace
}  // namespace app
