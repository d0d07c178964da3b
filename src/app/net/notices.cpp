/*
 * Turns three server messages into what the player is shown and what the chat history keeps. The
 * alert and blackboard handlers read their fields in wire order and leave before touching any
 * state when the message was short. An alert's level is taken apart into decimal digits, each
 * switching one placement on, and its tens digit also sends the text through alertChatLine into
 * the history. noticesGroup ties the handlers to their message ids.
 */
#include "src/app/net/notices.h"

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"

namespace app {

namespace {

// Placements of the level digits, ones digit first; the tens digit is the chat line.
struct DigitPlacement {
    int divisor;
    const char* placement;
};
constexpr DigitPlacement kPlacements[] = {
    {1, "alert"}, {100, "mid"}, {1000, "bottom"}, {10000, "post"}, {100000, "right"},
};

// Floor modulo, so a negative level reads digits as the server's script does.
int digitOf(int lv, int divisor) {
    // C++ division truncates toward zero, so a negative remainder means the quotient must drop by
    // one. With lv = -1 and divisor 10, q goes from 0 to -1 and the digit becomes 9; with lv =
    // 1101 and divisor 100, q = 11 gives 1.
    long long q = static_cast<long long>(lv) / divisor;
    if (static_cast<long long>(lv) % divisor < 0) --q;
    long long d = q % 10;
    return static_cast<int>(d < 0 ? d + 10 : d);
}

// A bare JSON number or string does not count, so such text is still wrapped by asSegments.
bool isNoticeObject(const std::string& text) {
    auto v = plat::Value::fromJson(text);
    return v && (v->isMap() || v->isList());
}

// The gains list shows segment lists only.
std::string asSegments(const std::string& text) {
    if (isNoticeObject(text)) return text;
    plat::Value segment(plat::ValueList{plat::Value(text), plat::Value("30FF00")});
    return plat::Value(plat::ValueList{segment}).toJson();
}

void addChatLine(NetClientImpl& c, const std::string& msg) {
    AlertChatLine line = alertChatLine(msg);
    NetChat record;
    record.m_uSrcId = 0;
    record.m_strType = std::move(line.label);
    record.m_strMsg = std::move(line.text);
    c.addToMsgHistory(std::move(record));
}

// Fields: int lv; int flags; string msg.
void on_cNotifyAlert(NetClientImpl& c, ByteArray& msg) {
    int lv = msg.readInt();
    int flags = msg.readInt();
    std::string text = msg.readString();
    if (msg.isShort()) return;
    ++c.mServerNotices;
    // Compares the whole text, and comes after the count, so a swallowed notice is still in
    // mServerNotices.
    if (c.mTradeInfo.mTradeResult == 1 && text == "交易取消") return;
    plat::Value firstInQueue;
    if (flags % 10 == 1) firstInQueue = true;
    // Tests the whole number, not a digit: 12 does not unwrap. Text that does not parse, or has no
    // string "notice", is shown as it came.
    if (flags == 2) {
        auto decoded = plat::Value::fromJson(text);
        if (decoded && decoded->isMap() && decoded->get("notice").isString()) text = decoded->get("notice").asString();
    }
    // Placements are independent: lv = 1011 shows the text in "alert" and "bottom" and adds the
    // chat line.
    for (const auto& [divisor, placement] : kPlacements) {
        if (digitOf(lv, divisor) != 1) continue;
        std::string shown = std::string(placement) == "right" ? asSegments(text) : text;
        c.alertLocalMsg(shown, placement, {}, firstInQueue);
    }
    if (digitOf(lv, 10) == 1) addChatLine(c, text);
}

// Fields: int flags; string title; string text.
void on_cNotifyBlackBoard(NetClientImpl& c, ByteArray& msg) {
    int flags = msg.readInt();
    std::string title = msg.readString();
    std::string text = msg.readString();
    if (msg.isShort()) return;
    c.mBlackBoardFlags = flags;
    c.mBlackBoardTitle = std::move(title);
    c.mBlackBoardMsg = std::move(text);
    // Raised after the three fields are stored, so a listener reads the new board.
    c.dispatchEvent(EVENT_LABEL_ZC);
}

// Fields: int id; string info. Nothing in the client shows it.
void on_cNotifyLableInfo(NetClientImpl&, ByteArray& msg) {
    msg.readInt();
    msg.readString();
}

}  // namespace

AlertChatLine alertChatLine(const std::string& msg) {
    static const std::pair<const char*, const char*> kChannels[] = {
        {"system", Const::str_chat_system}, {"world", Const::str_chat_world},    {"guild", Const::str_chat_guild},
        {"group", Const::str_chat_group},   {"near", Const::str_chat_near},      {"private", Const::str_chat_private},
    };
    if (msg.empty() || msg[0] != '[') return {Const::str_chat_system, msg};
    size_t close = msg.find(']');
    size_t nested = msg.find('[', 1);
    // npos is the largest size_t, so without a second "[" the comparison is false. In "[a[b]c"
    // nested is 2 and close is 4, so the text stays whole.
    if (close == std::string::npos || nested < close) return {Const::str_chat_system, msg};
    std::string tag = msg.substr(1, close - 1);
    std::string rest = msg.substr(close + 1);
    for (const auto& [name, label] : kChannels)
        if (tag == name) return {label, rest};
    return {Const::str_chat_system, rest};
}

const MessageGroup& noticesGroup() {
    static const MessageGroup group{"notices",
                                    {
                                        {plat::msg::cNotifyAlert, on_cNotifyAlert},
                                        {plat::msg::cNotifyBlackBoard, on_cNotifyBlackBoard},
                                        {plat::msg::cNotifyLableInfo, on_cNotifyLableInfo},
                                    }};
    return group;
}

}  // namespace app
