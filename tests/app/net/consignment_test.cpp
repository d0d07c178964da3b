/*
 * Checks the consignment messages in both directions. Server answers are encoded by hand,
 * delivered, and compared with the event and the alerts they produce; requests are captured with
 * sentBy() and their bodies read back field by field. Alerts pile up in
 * NetClient->m_alertListAlert, so tests that loop over result codes empty it before each delivery.
 */
#include <string>
#include <vector>

#include "tests/app/net/social_fixture.h"

using namespace app;

namespace {

class ConsignmentTest : public SocialTest {};

void writeListing(plat::ByteArray& b, int seed) {
    // The order and width of these writes are the wire layout of one listing. A field added here
    // or in the client's reader has to be added in both, or every later field shifts.
    for (int v : {seed, 0, 500, 3600, 77, 10, 9, 1}) b.writeInt(v);
    b.writeShort(3);  // luck
    b.writeInt(2);    // level
    b.writeInt(1);    // number
    // Each short carries its own index, so a shifted read shows up as a wrong number. The last
    // one, 12, is read back as mProtect.
    for (int i = 0; i < 13; ++i) b.writeShort(i);
    for (int v : {5, 1, 0, 0}) b.writeInt(v);
}

TEST_F(ConsignmentTest, ListAnswersEchoTheFilterAndCarryTheListings) {
    record(EVENT_CONSIGN_LIST);
    // The empty answer comes first: it must still raise the event with the filter echoed and an
    // items list of size 0.
    for (int n : {0, 2}) {
        deliver(msg::cResGetConsignableItems, [n](plat::ByteArray& b) {
            for (int v : {1, 101, 2, n}) b.writeInt(v);
            for (int i = 0; i < n; ++i) writeListing(b, 40 + i);
        });
        const plat::Value& p = last(EVENT_CONSIGN_LIST)["param"];
        EXPECT_EQ(p["mType"].asInt(), 1);
        EXPECT_EQ(p["job"].asInt(), 101);
        EXPECT_EQ(p["condition"].asInt(), 2);
        ASSERT_EQ(p["items"].size(), size_t(n));
    }
    // Taken from the second answer, whose seeds are 40 and 41. Looking at the second listing
    // proves that the first was read to its exact end.
    const plat::Value& item = last(EVENT_CONSIGN_LIST)["param"]["items"][1];
    EXPECT_EQ(item["mSeedId"].asInt(), 41);
    EXPECT_EQ(item["mLuck"].asInt(), 3);
    EXPECT_EQ(item["mAddHp"].asInt(), 5);
    EXPECT_EQ(item["mProtect"].asInt(), 12);
    EXPECT_EQ(item["mUpdMaxCount"].asInt(), 5);
}

TEST_F(ConsignmentTest, PurchaseAnswersShowTheirNoticeAndAlwaysRaiseTheResult) {
    record(EVENT_CONSIGN_BUY_RESULT);
    // A null notice means that the code shows no text: 3 raises only the event, while the other
    // codes also add one alert.
    struct Case { int ret; const char* notice; } cases[] = {
        {-1, "该物品不存在"},
        {0, "购买成功"},
        {1, "背包剩余控件不足"},
        {2, "请在商城内购买寄售转换币并使用，才能购买！"},
        {3, nullptr},
    };
    for (const auto& c : cases) {
        NetClient->m_alertListAlert = plat::Value::list();
        deliver(msg::cResBuyConsignableItem, [&](plat::ByteArray& b) {
            b.writeInt(c.ret);
            b.writeInt(9);
        });
        EXPECT_EQ(alerts(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.ret;
        EXPECT_EQ(last(EVENT_CONSIGN_BUY_RESULT)["ret"].asInt(), c.ret);
        EXPECT_EQ(last(EVENT_CONSIGN_BUY_RESULT)["mSeedId"].asInt(), 9);
    }
}

TEST_F(ConsignmentTest, AFailedTakeBackDoesNotLookLikeASuccess) {
    record(EVENT_TAKE_CONSIGN_RESULT);
    // Both codes raise the same event, so a listener has to look at ret. Only -1 adds an alert.
    for (int ret : {0, -1}) {
        NetClient->m_alertListAlert = plat::Value::list();
        deliver(msg::cResTakeBackConsignableItem, [ret](plat::ByteArray& b) {
            b.writeInt(ret);
            b.writeInt(12);
        });
        EXPECT_EQ(last(EVENT_TAKE_CONSIGN_RESULT)["ret"].asInt(), ret);
        EXPECT_EQ(last(EVENT_TAKE_CONSIGN_RESULT)["mSeedId"].asInt(), 12);
        EXPECT_EQ(alerts().size(), ret == -1 ? 1u : 0u);
    }
    // The list was emptied before the last round, so this is the text for -1 alone.
    EXPECT_EQ(alerts(), std::vector<std::string>{"该物品不存在"});
}

TEST_F(ConsignmentTest, OtherAnswersRaiseTheirEvents) {
    record(EVENT_CONSIGN_RESULT);
    record(EVENT_TAKE_VCOIN_RESULT);
    // Both answers consist of a single int, passed on unchanged as ret.
    deliver(msg::cResConsignItem, [](plat::ByteArray& b) { b.writeInt(2); });
    deliver(msg::cResTakeBackVCoin, [](plat::ByteArray& b) { b.writeInt(350); });
    EXPECT_EQ(last(EVENT_CONSIGN_RESULT)["ret"].asInt(), 2);
    EXPECT_EQ(last(EVENT_TAKE_VCOIN_RESULT)["ret"].asInt(), 350);
}

TEST_F(ConsignmentTest, RequestsCarryTheirFields) {
    // sentBy() gives the requests in sending order, so the ids are compared as a sequence before
    // two of the bodies are opened by position.
    auto sent = sentBy([] {
        NetClient->consignItem(3, 2, 900, 24);
        NetClient->reqConsignableItems(5, 0, 0, 0, "");
        NetClient->reqBuyConsignItem(41);
        NetClient->reqTakeBackConsignableItem(41);
        NetClient->reqTakeBackVcoin();
    });
    std::vector<uint16_t> ids;
    for (const auto& r : sent) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<uint16_t>{msg::cReqConsignItem, msg::cReqGetConsignableItems,
                                          msg::cReqBuyConsignableItem, msg::cReqTakeBackConsignableItem,
                                          msg::cReqTakeBackVCoin}));
    plat::ByteArray c = sent[0].body(), l = sent[1].body();
    for (int v : {3, 2, 900, 24}) EXPECT_EQ(c.readInt(), v);
    for (int v : {5, 0, 0, 0}) EXPECT_EQ(l.readInt(), v);
    EXPECT_EQ(l.readString(), "");
    // Confirms that all five fields were in the body and that the reads did not run past its end.
    EXPECT_FALSE(l.isShort());
}

}  // namespace
