// Server alerts: which placements a level's digits choose, the chat line of the tens
// digit and its channel tag, the flags, the dropped trade text; the blackboard.
#include "src/app/const.h"
#include "src/app/net/notices.h"
#include "tests/app/net/script_fixture.h"

using namespace app;
using plat::Value;

namespace {

// Level and flags are separate numbers: the level's digits pick where the text appears, the flags
// how it is queued or unpacked. The bytes are copied into a second array, which the parser then
// reads from its start.
void alertMsg(int lv, int flags, const std::string& text) {
    plat::ByteArray b;
    b.writeShort(msg::cNotifyAlert);
    b.writeInt(lv);
    b.writeInt(flags);
    b.writeString(text);
    plat::ByteArray in(b.bytes());
    NetClient->ParseMsg(in);
}

// Joins the placement types in the order they were raised, with a space after each, so expected
// strings end in a space and also check the order.
std::string placements(const std::vector<Value>& events) {
    std::string out;
    for (const auto& e : events)
        if (e["name"].asString() == EVENT_ADD_ALERT) out += e["type"].asString() + " ";
    return out;
}

TEST_F(ScriptTest, TheLevelDigitsChooseThePlacements) {
    // A placement is used when its digit is exactly 1, so 2 shows nothing while 100001 gives the
    // ones digit's alert and the top digit's right. Digits of negative levels come from floor
    // division: for -90, floor(-90 / 10) is -9, and -9 modulo 10 is 1. The last row is written as
    // a subtraction because 2147483648 does not fit an int.
    struct Case { int lv; const char* shown; size_t chatLines; } cases[] = {
        {0, "", 0},
        {2, "", 0},
        {10, "", 1},
        {11, "alert ", 1},
        {100001, "alert right ", 0},
        {111111, "alert mid bottom post right ", 1},
        {-1, "", 0},           // floor modulo: the ones digit of -1 is 9
        {-9, "alert ", 0},     // ... and of -9 is 1
        {-90, "", 1},          // tens digit of -90 is 1
        {2147483647, "", 0},
        {-2147483647 - 1, "post ", 0},  // floor(lv / 10000) ends in ...749: its floor digit is 1
    };
    for (const auto& c : cases) {
        events.clear();
        alertMsg(c.lv, 0, "欢迎");
        EXPECT_EQ(placements(events), c.shown) << c.lv;
        EXPECT_EQ(count(EVENT_CHAT_MSG), c.chatLines) << c.lv;
    }
    // Clearing events does not empty this list, so index 0 still holds the first right-hand
    // notice, from level 100001. It is stored as JSON text of segments, not as the plain message.
    EXPECT_EQ(NetClient->m_alertListRight[size_t{0}].asString(), R"([["欢迎","30FF00"]])");
}

TEST_F(ScriptTest, TheTensDigitWritesAChatLineOfTheTaggedChannel) {
    // A closed tag is removed even when its name is unknown, as with [moon], which falls back to
    // the system channel. An unclosed tag or a second bracket inside one leaves the whole text as
    // it came. The percent signs must pass through untouched, so the text may not be used as a
    // format string.
    struct Case { const char* text; const char* label; const char* rest; } cases[] = {
        {"[guild]集合", Const::str_chat_guild, "集合"},
        {"[world]开服", Const::str_chat_world, "开服"},
        {"[near]有人", Const::str_chat_near, "有人"},
        {"[moon]月亮", Const::str_chat_system, "月亮"},
        {"没有标签", Const::str_chat_system, "没有标签"},
        {"[guild 没关", Const::str_chat_system, "[guild 没关"},
        {"[gu[ild]x", Const::str_chat_system, "[gu[ild]x"},
        {"%s%d%n", Const::str_chat_system, "%s%d%n"},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that the size of 1 and back() both refer to the line just
        // written.
        NetClient->mChatHistroy.clear();
        alertMsg(10, 0, c.text);
        ASSERT_EQ(NetClient->mChatHistroy.size(), 1u) << c.text;
        const NetChat& line = NetClient->mChatHistroy.back();
        EXPECT_EQ(line.m_strType, c.label) << c.text;
        EXPECT_EQ(line.m_strMsg, c.rest) << c.text;
        // The fallback of -1 tells a missing source id from the expected 0.
        EXPECT_EQ(line.m_uSrcId.value_or(-1), 0) << c.text;
        EXPECT_FALSE(line.m_strName.has_value()) << c.text;
    }
}

TEST_F(ScriptTest, TheFlagsPutTheNoticeFirstOrTakeItsNoticeField) {
    // Flag -9 does not put the notice first, although a level of -9 has a ones digit of 1: the
    // floor rule for levels does not carry over to flags. An empty shown text means the message is
    // not compared, only its placements and queue order.
    struct Case { int flags; const char* text; const char* shown; bool first; } cases[] = {
        {11, "先", "先", true},
        {1, "先", "先", true},
        {2, R"({"notice":"通告"})", "通告", false},
        {2, R"({"other":1})", "", false},  // no notice field: the object as a notice (its param)
        {12, R"({"notice":"通告"})", "", false},
        {-9, "负", "负", false},
    };
    // Both copies jump their queues: the centre one with a table param, the gains-list one
    // whose param is a segment list.
    for (const auto& c : cases) {
        events.clear();
        alertMsg(100001, c.flags, c.text);
        ASSERT_EQ(placements(events), "alert right ") << c.flags;
        // The placement check above fixes the order, so the first event is the centre notice; it
        // also guards this index.
        const Value& centre = events[0];
        if (*c.shown) { EXPECT_EQ(centre["msg"].asString(), c.shown) << c.flags; }
        EXPECT_EQ(centre["param"]["firstInQueue"].truthy(), c.first) << c.flags;
        for (const Value& ev : events) EXPECT_EQ(ev["firstInQueue"].truthy(), c.first) << c.flags << ev["type"].asString();
    }
}

TEST_F(ScriptTest, TheTradeCancelTextIsDroppedRightAfterATrade) {
    // Both conditions are needed for the drop: this exact text and a trade result of 1. Another
    // text passes with the result still set, and the same text passes once it is 0.
    NetClient->mTradeInfo.mTradeResult = 1;
    alertMsg(1, 0, "交易取消");
    EXPECT_EQ(count(EVENT_ADD_ALERT), 0u);
    alertMsg(1, 0, "交易完成");
    EXPECT_EQ(count(EVENT_ADD_ALERT), 1u);
    NetClient->mTradeInfo.mTradeResult = 0;
    alertMsg(1, 0, "交易取消");
    EXPECT_EQ(count(EVENT_ADD_ALERT), 2u);
}

TEST_F(ScriptTest, NoticeQueuesKeepTheNewestWhileNothingDrainsThem) {
    for (int i = 0; i < 1000; ++i) alertMsg(1, 0, "n" + std::to_string(i));
    const Value& queue = NetClient->m_alertListAlert;
    // The queue has to stop at its cap and still end with the last text sent, so being full must
    // not turn new notices away.
    ASSERT_EQ(queue.size(), script_caps::kMaxAlertsPerQueue);
    EXPECT_EQ(queue[queue.size() - 1].asString(), "n999");
}

TEST_F(ScriptTest, TheBlackboardOutlivesInitAndTheLabelInfoIsRead) {
    plat::ByteArray b;
    b.writeShort(msg::cNotifyBlackBoard);
    b.writeInt(3);
    b.writeString("公告");
    b.writeString("今晚维护");
    deliver(b);
    EXPECT_EQ(count(EVENT_LABEL_ZC), 1u);
    NetClient->init();
    EXPECT_EQ(NetClient->mBlackBoardFlags.value_or(0), 3);
    EXPECT_EQ(NetClient->mBlackBoardTitle.value_or(""), "公告");
    EXPECT_EQ(NetClient->mBlackBoardMsg.value_or(""), "今晚维护");
    // This message ends after the flags. The stored 3 must survive, so the handler may not store
    // the new 4 before the title and text have been read too.
    plat::ByteArray cut;
    cut.writeShort(msg::cNotifyBlackBoard);
    cut.writeInt(4);
    deliver(cut);
    EXPECT_EQ(NetClient->mBlackBoardFlags.value_or(0), 3);
    plat::ByteArray label;
    label.writeShort(msg::cNotifyLableInfo);
    label.writeInt(1);
    label.writeString("x");
    deliver(label);
}

}  // namespace
