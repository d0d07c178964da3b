/*
 * Plays both sides' offers and the server's trade messages into the client, then checks the trade
 * tables, the screen events, the requests sent and the history line written for a completed trade.
 * Offers arrive as item messages, while amounts, partner and result arrive together in an info
 * message, so a trade is played as items first and a series of infos after them. The clock is
 * pinned because its time is part of the history line. CloseTrade resets the table between trades
 * in the tests that play several.
 */
#include <string>
#include <vector>

#include "platform/core/user_default.h"
#include "src/app/net/trade.h"
#include "src/app/util_text.h"
#include "tests/app/net/social_fixture.h"

using namespace app;

namespace {

// One info message's worth of state. Tests name only the fields that differ from the defaults: an
// empty partner closes the screen, and result 1 reports the trade as carried out.
struct TableState {
    int vcoin = 0, desVcoin = 0, result = 0;
    std::string partner = "bob";
};

class TradeTest : public SocialTest {
public:
    // Caches descriptions for three item types, so that the history line can name them, and fixes
    // the clock and its offset so that the line's date is the same on every machine.
    void SetUp() override {
        SocialTest::SetUp();
        // Type 8 stays uncached.
        for (int type : {5, 7, 9}) {
            ItemDef d;
            d.mTypeID = type;
            d.mName = "item" + std::to_string(type);
            NetClient->mItemDesp[type] = d;
        }
        auto& clock = plat::Director::instance().getClock();
        clock.setUtcOffsetSeconds(0);
        clock.pinWallSeconds(1700000000);  // 2023-11-14 22:13 UTC
    }
    // The clock is a shared instance, so a pinned time would carry over into later tests if it
    // were not released here.
    void TearDown() override {
        plat::Director::instance().getClock().unpinWall();
        SocialTest::TearDown();
    }
    // The player's own amount comes before the partner's name and the partner's amount after it.
    // The remaining numbers are fixed because the tests vary only the fields of TableState.
    void info(const TableState& t) {
        deliver(msg::cNotifyTradeInfo, [&](plat::ByteArray& b) {
            b.writeInt(0);
            b.writeInt(t.vcoin);
            b.writeInt(0);
            b.writeString(t.partner);
            b.writeInt(0);
            b.writeInt(t.desVcoin);
            b.writeInt(0);
            b.writeInt(40);
            b.writeInt(t.result);
        });
    }
    // Side 100 is the player's own offer and 101 the partner's. Type 0 empties the slot. The
    // eleven shorts count up from 0 to 10, so that neighbouring fields differ.
    void item(int side, int pos, int type, int number = 1) {
        deliver(msg::cNotifyTradeItemChange, [&](plat::ByteArray& b) {
            b.writeInt(side);
            b.writeInt(pos);
            for (int v : {type, 10, 9, 0, 3, number}) b.writeInt(v);
            for (int i = 0; i < 11; ++i) b.writeShort(i);
            b.writeInt(1);
            for (int i = 0; i < 3; ++i) b.writeShort(0);
            for (int v : {0, 0, 0, 0}) b.writeInt(v);
        });
    }
};

// The opening shared by the expected lines: the pinned time at offset zero, then the default
// partner.
const std::string kHead = "<font color=#00FF00>2023-11-14 22:13</font><br>对象:<font color=#FF0000>bob</font><br>";

TEST_F(TradeTest, TheHistoryLineOfACompletedTrade) {
    struct Case {
        const char* label;
        std::function<void(TradeTest&)> offers;
        // Amounts in the completing message replace the earlier ones only when it names some. With
        // 100 and then a completing 0, the line still says 100; with 5 and then a completing 8, it
        // says 8. A 0 sent before completion is a real withdrawal, so that amount is left out.
        std::vector<TableState> states;  // the last one completes
        std::string line;                // "" when no line is added
        std::vector<int> asked = {};     // uncached types requested while the line is built
    } cases[] = {
        {"items only",
         [](TradeTest& t) {
             t.item(100, 1, 7, 2);
             // Slot 0 is sent after slot 1, yet the line lists item5 before item7: the order
             // follows the slots and not the arrival.
             t.item(100, 0, 5);
             t.item(101, 0, 9);
             t.item(101, 1, 8);  // not cached: left out and asked for
             t.item(101, 2, 0);  // a slot taken back
         },
         {{}, {.result = 1}},
         kHead + "失去:item5*1、item7*2<br>获得:item9*1<br>",
         {8}},
        {"100 diamonds for an item", [](TradeTest& t) { t.item(101, 0, 9); }, {{.vcoin = 100}, {.result = 1}},
         kHead + "失去:100钻石<br>获得:item9*1<br>"},
        {"the partner's amount", [](TradeTest&) {}, {{.desVcoin = 30}, {.result = 1}}, kHead + "获得:30RMB<br>"},
        {"nothing offered", [](TradeTest&) {}, {{}, {.result = 1}}, ""},
        {"an amount taken back to 0", [](TradeTest& t) { t.item(101, 0, 9); },
         {{.vcoin = 100}, {.vcoin = 0}, {.result = 1}}, kHead + "获得:item9*1<br>"},
        {"the completing message names new amounts", [](TradeTest&) {}, {{.vcoin = 5}, {.vcoin = 8, .result = 1}},
         kHead + "失去:8钻石<br>"},
    };
    for (const auto& c : cases) {
        // Resets the table so that a row does not inherit the offers of the row before it.
        sentBy([] { NetClient->CloseTrade(); });
        NetClient->mTradeLocalRecord.clear();
        c.offers(*this);
        // The offers are played outside this capture, so the item requests counted below are only
        // those made while the states are handled and the line is built.
        auto sent = sentBy([&] {
            for (const auto& s : c.states) info(s);
        });
        std::vector<int> asked;
        for (const auto& r : sent)
            if (r.id == msg::cReqGetItemDesp) asked.push_back(r.body().readInt());
        EXPECT_EQ(asked, c.asked) << c.label;
        if (c.line.empty()) {
            EXPECT_TRUE(NetClient->mTradeLocalRecord.empty()) << c.label;
        } else {
            ASSERT_EQ(NetClient->mTradeLocalRecord.size(), 1u) << c.label;
            EXPECT_EQ(NetClient->mTradeLocalRecord.front(), c.line) << c.label;
        }
    }
}

// A server that reports the carried-out trade twice (again as the table closes) gets one
// line; the next trade, even after the screen's local close, gets its own.
TEST_F(TradeTest, OneLinePerTradeWhenTheResultIsReportedTwice) {
    info({.vcoin = 100});
    info({.result = 1});
    // The closing message repeats result 1 with no partner. It must not add a second line.
    info({.result = 1, .partner = ""});
    ASSERT_EQ(NetClient->mTradeLocalRecord.size(), 1u);
    sentBy([] { NetClient->CloseTrade(); });
    info({.vcoin = 7});
    info({.result = 1});
    info({.result = 1, .partner = ""});
    ASSERT_EQ(NetClient->mTradeLocalRecord.size(), 2u);
    // New lines go to the front, so the second trade's amount of 7 is looked for there.
    EXPECT_NE(NetClient->mTradeLocalRecord.front().find("失去:7钻石"), std::string::npos);
}

TEST_F(TradeTest, ThePartnersNameIsEscapedInTheLine) {
    item(101, 0, 9);
    info({.partner = "<img src=x>"});
    // The completing message carries no partner, so the name in the line has to come from the
    // earlier message. Its angle brackets are turned into full-width ones, which keeps the name
    // from acting as a tag inside the line's own markup.
    info({.result = 1, .partner = ""});
    ASSERT_EQ(NetClient->mTradeLocalRecord.size(), 1u);
    EXPECT_NE(NetClient->mTradeLocalRecord.front().find("对象:<font color=#FF0000>＜img src=x＞</font>"), std::string::npos);
}

TEST_F(TradeTest, TheScreenOpensWithAPartnerAndClosesWithout) {
    record(EVENT_OPEN_PANEL);
    record(EVENT_CLOSE_PANEL);
    record(EVENT_TRADE_MONEYCHANGE);
    info({});
    EXPECT_EQ(count(EVENT_OPEN_PANEL), 1u);
    // Marks the screen as open, after which a further message with a partner must not open it
    // again.
    game.panelTradeOpen = true;
    info({});
    EXPECT_EQ(count(EVENT_OPEN_PANEL), 1u);
    info({.partner = ""});
    EXPECT_EQ(last(EVENT_CLOSE_PANEL)["str"].asString(), "panel_trade");
    // The money event follows each of the three messages, whether or not the screen opens or
    // closes.
    EXPECT_EQ(count(EVENT_TRADE_MONEYCHANGE), 3u);
}

TEST_F(TradeTest, InvitationsQueueNewestFirstOrGetTheAutomaticReply) {
    record(EVENT_SHOW_BOTTOM);
    auto invite = [&](const std::string& n) {
        deliver(msg::cNotifyTradeInvite, [&](plat::ByteArray& b) { b.writeString(n); });
    };
    invite("A");
    invite("B");
    const plat::Value& q = NetClient->tipsQueue("tip_trade");
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[size_t(0)].asString(), "B");
    EXPECT_EQ(q[1].asString(), "A");
    EXPECT_EQ(NetClient->mTradeInviter, "B");
    G_.set("CloseTrade", 1);
    // With the setting on, the invitation is answered by a private chat message and is not queued.
    // C still becomes the last inviter, as the request sent on closing shows.
    auto sent = sentBy([&] { invite("C"); });
    EXPECT_EQ(NetClient->tipsQueue("tip_trade").size(), 2u);
    ASSERT_EQ(sent.size(), 1u);
    plat::ByteArray b = sent[0].body();
    EXPECT_EQ(sent[0].id, msg::cReqPrivateChat);
    EXPECT_EQ(b.readString(), "C");
    EXPECT_EQ(b.readString(), "我已关闭交易，请不要再烦我！");
    // Closing sends the last inviter and resets the table but not the result.
    NetClient->mTradeInfo.mTradeResult = 1;
    auto closed = sentBy([] { NetClient->CloseTrade(); });
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].body().readString(), "C");
    EXPECT_EQ(NetClient->mTradeInviter, "");
    EXPECT_EQ(NetClient->mTradeInfo.mTradeResult, 1);
}

TEST_F(TradeTest, ItemPositionsPickTheTable) {
    record(EVENT_TRADE_ITEMCHANGE);
    // Seven messages give four events. Positions 2 and 11 land in the two trade tables. Position
    // 4003 is a chat item: from side 101 it is only shown, from side 100 it is kept in the chat
    // list. Positions 4010, 12 and -1 fall outside the accepted ranges and are ignored.
    item(100, 2, 5);
    item(101, 11, 6);
    item(101, 4003, 7);
    item(100, 4003, 8);
    item(100, 4010, 9);
    item(100, 12, 9);
    item(100, -1, 9);
    EXPECT_EQ(NetClient->mThisTradeItems.at(2).mTypeID, 5);
    EXPECT_TRUE(NetClient->mThisChangeItems.at(2));
    EXPECT_EQ(NetClient->mDesTradeItems.at(11).mTypeID, 6);
    EXPECT_EQ(NetClient->mChatTradeItemList.size(), 1u);
    EXPECT_EQ(NetClient->mChatTradeItemList.at(4003).mTypeID, 8);
    EXPECT_EQ(count(EVENT_TRADE_ITEMCHANGE), 4u);
    EXPECT_EQ(events[2]["mType"].asString(), "showItemDef");
    EXPECT_EQ(events[2]["nItem"]["mTypeID"].asInt(), 7);
    EXPECT_EQ(events[2]["nItem"]["mLuck"].asInt(), 10);
    EXPECT_EQ(events[3]["mType"].asString(), "chatTrade");
}

TEST_F(TradeTest, StoringTheHistoryNeedsANameAndReadsBack) {
    auto& store = plat::UserDefault::instance();
    // The store outlives a run, so an old value under this key could hide a failed write.
    store.deleteValueForKey("tradeRecordseed-me");
    NetClient->mTradeLocalRecord = {"line <b>2</b>", "line 1"};
    EXPECT_FALSE(NetClient->storeTradeRecord());  // no avatar yet
    EXPECT_EQ(store.getStringForKey("tradeRecordseed-me"), "");
    showSelf();
    EXPECT_TRUE(NetClient->storeTradeRecord());
    store.reload();
    // The stored value is a JSON list in Base64. The text must come back in the same order and
    // with its tags intact.
    auto json = util::FromBase64(store.getStringForKey("tradeRecordseed-me"));
    ASSERT_TRUE(json);
    auto lines = plat::Value::fromJson(*json);
    ASSERT_TRUE(lines && lines->isList());
    EXPECT_EQ((*lines)[size_t(0)].asString(), "line <b>2</b>");
    EXPECT_EQ((*lines)[1].asString(), "line 1");
    // A name passed in takes the place of the avatar's name in the key.
    EXPECT_TRUE(NetClient->storeTradeRecord("other"));
    EXPECT_NE(store.getStringForKey("tradeRecordother"), "");
    // Both keys are removed and the removal flushed, so that nothing is left for other tests or
    // later runs.
    store.deleteValueForKey("tradeRecordother");
    store.deleteValueForKey("tradeRecordseed-me");
    store.flush();
}

TEST_F(TradeTest, RequestsCarryTheirFields) {
    auto sent = sentBy([] {
        NetClient->TradeInvite("bob");
        NetClient->TradeSubItem(4, 77);
        NetClient->TradeBuyItem("amy", 4001, 88, 1, 2);
        NetClient->TradeAddVcoin(50);
    });
    ASSERT_EQ(sent.size(), 4u);
    // The bodies are kept in variables because each read moves on to the next field.
    plat::ByteArray add = sent[1].body(), buy = sent[2].body();
    EXPECT_EQ(sent[1].id, msg::cReqTradeAddItem);
    // The caller gives only 4 and 77; the client adds the 0 and the 2 itself.
    for (int v : {4, 77, 0, 2}) EXPECT_EQ(add.readInt(), v);
    EXPECT_EQ(buy.readString(), "amy");
    for (int v : {4001, 88, 1, 2}) EXPECT_EQ(buy.readInt(), v);
    EXPECT_EQ(sent[3].body().readInt(), 50);
}

}  // namespace
