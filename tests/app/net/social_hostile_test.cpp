// Hostile input to the social handlers: counts the message cannot hold, negative
// counts and cut messages change nothing and raise nothing.
#include <string>
#include <vector>

#include "tests/app/net/social_fixture.h"

using namespace app;

namespace {

// Adds nothing to SocialTest; it gives these tests a suite name of their own.
class SocialHostileTest : public SocialTest {};

TEST_F(SocialHostileTest, CountsTheMessageCannotHoldAreDropped) {
    struct Case {
        const char* label;
        uint16_t id;
        std::function<void(plat::ByteArray&)> head;  // the fields before the count
        std::string event;
    } cases[] = {
        {"mails", msg::cResGetMails, [](plat::ByteArray&) {}, EVENT_GET_MAILS},
        {"team members", msg::cNotifyGroupInfoChange,
         [](plat::ByteArray& b) { b.writeInt(1); b.writeInt(0); b.writeString("t"); b.writeString("l"); },
         EVENT_GROUP_LIST_CHANGED},
        {"team states", msg::cNotifyGroupState, [](plat::ByteArray& b) { b.writeInt(1); }, EVENT_GROUP_LIST_CHANGED},
        {"consignment", msg::cResGetConsignableItems,
         [](plat::ByteArray& b) { b.writeInt(0); b.writeInt(0); b.writeInt(0); }, EVENT_CONSIGN_LIST},
        {"guild list", msg::cResListGuild, [](plat::ByteArray&) {}, ""},
        {"guild members", msg::cResListGuildMember, [](plat::ByteArray& b) { b.writeString("g"); b.writeInt(101); },
         EVENT_GUILD_MEMBER},
        {"depot", msg::cResListGuildDepot, [](plat::ByteArray&) {}, EVENT_GUILD_REPERTORY},
        {"red packets", msg::cResGuildRedPacketLog, [](plat::ByteArray&) {}, EVENT_GUILD_HONGBAO_LOGS},
        {"item log", msg::cResGuildItemLog, [](plat::ByteArray&) {}, EVENT_GUILD_ITEM_LOGS},
        {"ranking", msg::cResGetChartInfo, [](plat::ByteArray& b) { b.writeInt(3); b.writeInt(1); }, EVENT_REQCHART_LIST},
        {"escort", msg::cNotifyListChargeDart, [](plat::ByteArray&) {}, EVENT_PUSH_DART_DATA},
    };
    for (const auto& c : cases) {
        // The three counts fail in different ways: -1 is negative, 1 << 30 is far too large, and 3
        // looks plausible but only four bytes follow it. A handler that checks just the range
        // would accept the 3, so the count has to be held against the bytes that are left.
        for (int bad : {-1, 1 << 30, 3}) {
            events.clear();
            if (!c.event.empty()) record(c.event);
            deliver(c.id, [&](plat::ByteArray& b) {
                c.head(b);
                b.writeInt(bad);
                b.writeInt(0);  // far fewer bytes than `bad` entries need
            });
            if (!c.event.empty()) { EXPECT_EQ(count(c.event), 0u) << c.label << " " << bad; }
            // Drops the listener of this round; otherwise the next record() for the same event
            // would add a second one and each event would be logged twice.
            NetClient->removeAllEventListeners();
        }
    }
    EXPECT_TRUE(NetClient->mails.empty());
    EXPECT_TRUE(NetClient->mGroupMembers.empty());
    EXPECT_TRUE(NetClient->mGuildList.empty());
    EXPECT_TRUE(NetClient->mChartData.empty());
}

TEST_F(SocialHostileTest, CutMessagesChangeNothing) {
    record(EVENT_CHAT_MSG);
    record(EVENT_SHOW_BOTTOM);
    auto privateLine = [](plat::ByteArray& b) {
        b.writeInt(3);
        b.writeString("bob");
        for (int v : {1, 2, 3, 4}) b.writeInt(v);
        b.writeString("g");
        b.writeString("hello");
    };
    // Cuts 1, 5, 9 and so on up to 29 bytes, so that the message ends inside different fields,
    // from the closing text back to the earlier ones.
    for (size_t cut = 1; cut < 30; cut += 4) deliverCut(msg::cNotifyPrivateChat, privateLine, cut);
    auto tradeInfo = [](plat::ByteArray& b) {
        for (int v : {1, 2, 3}) b.writeInt(v);
        b.writeString("bob");
        for (int v : {4, 5, 6, 7, 1}) b.writeInt(v);
    };
    // Two bytes less leave half of the last int. The name "bob" still arrives complete, so the
    // empty trade target below shows that nothing is stored before the whole message has been
    // read.
    deliverCut(msg::cNotifyTradeInfo, tradeInfo, 2);
    EXPECT_TRUE(NetClient->mChatHistroy.empty());
    EXPECT_TRUE(NetClient->mFriends.empty());
    EXPECT_EQ(NetClient->mTradeInfo.mTradeTarget, "");
    EXPECT_TRUE(events.empty());
}

TEST_F(SocialHostileTest, AFloodOfRequestsKeepsEachQueueCapped) {
    for (int i = 0; i < 300; ++i)
        deliver(msg::cNotifyTradeInvite, [i](plat::ByteArray& b) { b.writeString("p" + std::to_string(i)); });
    const plat::Value& q = NetClient->tipsQueue("tip_trade");
    // All 300 names differ, so the queue has to discard old entries to stay at the cap. The newest
    // is kept at index 0, which is why p299 is found there.
    ASSERT_EQ(q.size(), social_caps::kTipsPerKey);
    EXPECT_EQ(q[size_t(0)].asString(), "p299");  // the newest stay
    for (int i = 0; i < 300; ++i) NetClient->addTipsMsg("pushed", plat::Value("id" + std::to_string(i % 150)));
    EXPECT_EQ(NetClient->tipsQueue("pushed").size(), social_caps::kTipsPerKey);
}

}  // namespace
