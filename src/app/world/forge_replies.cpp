/*
 * Turns the forge's loosely typed server replies into plain structs and matches transfer successes
 * to the sender that asked. The readers never fail on a bad field: it falls back to 0, an absent
 * value or an empty text. Transfers live in one static record, a queue in send order, which is
 * brought up to date from the network client's notice count before it is used. A success takes the
 * front of that queue, and the answer is then written onto the event for its later listeners.
 */
#include "src/app/world/forge_replies.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "src/app/net/net_client.h"

namespace app::forge {

namespace {

// NaN and infinities read as 0 too, so the sums and comparisons built on these fields stay finite.
double number(const plat::Value& v) {
    if (!v.isNumber()) return 0;
    const double n = v.asNumber();
    return std::isfinite(n) ? n : 0;
}

// Accepts whole numbers within int only: 3.0 gives 3, while 3.5 and 3e10 give nothing.
std::optional<int> integer(const plat::Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double n = v.asNumber();
    if (!std::isfinite(n) || std::floor(n) != n) return std::nullopt;
    // Must come before the cast, since converting an out-of-range double to int is undefined.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

// Entries keep their places: ["5%", null, 12] gives "5%", absent, "12". Entries past the third are
// ignored.
ValueTexts texts(const plat::Value& list) {
    ValueTexts out;
    if (!list.isList()) return out;
    for (size_t i = 0; i < kValueTexts && i < list.size(); ++i) {
        const plat::Value& e = list[i];
        if (e.isString()) out[i] = e.asString();
        else if (e.isNumber()) out[i] = amountText(e.asNumber());
    }
    return out;
}

// The mark a settled push carries: the answered transfer, or nothing for nobody's.
constexpr char kMark[] = "transferAnswer";

// Belongs to the whole program, not to a screen, so it outlives the pages until resetTransfers
// clears it.
struct Transfers {
    std::deque<Answered> waiting;      // oldest first, all of one sender
    std::optional<Answered> refused;   // the last one a notice cleared, until the next send
    uint64_t noticesSeen = 0;          // the network client's server notices counted so far
};
Transfers& transfers() {
    static Transfers t;
    return t;
}

// Server notices that came since the last look refuse the oldest waiting transfers. They
// are counted, not heard, so the order of notices and successes is the order of looks:
// every send and every success looks first.
void takeRefusals() {
    Transfers& t = transfers();
    if (!NetClient) return;
    const uint64_t count = NetClient->mServerNotices;
    // Without this the unsigned subtraction below would wrap to a huge count and refuse everything
    // waiting.
    if (count < t.noticesSeen) t.noticesSeen = count;  // a new network client
    // With 5 seen, 7 counted and three transfers waiting, the two oldest leave the queue and the
    // second of them stays in `refused`.
    for (uint64_t fresh = count - t.noticesSeen; fresh > 0 && !t.waiting.empty(); --fresh) {
        t.refused = t.waiting.front();
        t.waiting.pop_front();
    }
    // Taken over even when nothing was waiting, so old notices cannot refuse a transfer sent
    // later.
    t.noticesSeen = count;
}

const char* nameOf(Sender who) { return who == Sender::Forge ? "forge" : "prompt"; }

// Nobody's push still gets a map, with who = "none". successOf takes any map as settled, so a
// later listener does not claim another transfer for the same push.
plat::Value markOf(const std::optional<Answered>& a) {
    if (!a) return plat::Value(plat::ValueMap{{"who", "none"}});
    const TransferPair& p = a->pair;
    return plat::Value(plat::ValueMap{{"who", nameOf(a->who)},
                                      {"oldPos", p.oldPos},
                                      {"oldTypeid", p.oldTypeid},
                                      {"newPos", p.newPos},
                                      {"newTypeid", p.newTypeid}});
}

// The reverse of markOf: "none" or an unknown sender gives no answer.
std::optional<Answered> answerOf(const plat::Value& mark) {
    const std::string who = mark["who"].isString() ? mark["who"].asString() : "none";
    if (who != "forge" && who != "prompt") return std::nullopt;
    return Answered{who == "forge" ? Sender::Forge : Sender::Prompt,
                    {mark["oldPos"].asInt(), mark["oldTypeid"].asInt(), mark["newPos"].asInt(),
                     mark["newTypeid"].asInt()}};
}

}  // namespace

std::optional<QiangHuaData> readQiangHua(const plat::Value& data) {
    const plat::Value& t = data["dataTable"];
    if (!t.isMap()) return std::nullopt;
    QiangHuaData d;
    d.level = number(t["level"]);
    d.chipTypeId = integer(t["chipTypeId"]);
    d.chipNum = number(t["chipNum"]);
    d.ownNum = number(t["ownNum"]);
    d.needMoney = number(t["needMoney"]);
    d.needVcion = number(t["needVcion"]);
    // The finite check inside number() runs first, so NaN never reaches the clamp.
    d.winPro = std::clamp(number(t["winPro"]), 0.0, 1.0);
    d.curValues = texts(t["curValues"]);
    d.nextValues = texts(t["nextValues"]);
    return d;
}

std::optional<TransferData> readTransfer(const plat::Value& data) {
    const plat::Value& t = data["dataTable"];
    if (!t.isMap()) return std::nullopt;
    TransferData d;
    d.needMoney = number(t["needMoney"]);
    d.needVcion = number(t["needVcion"]);
    d.vcion = number(t["vcion"]);
    d.oldValues = texts(t["oldValues"]);
    return d;
}

ValueTexts readNewValues(const plat::Value& data) { return texts(data["newTable"]); }

std::vector<ShopRow> readShopRows(const plat::Value& data) {
    std::vector<ShopRow> rows;
    const plat::Value& list = data["data"];
    if (!list.isList()) return rows;
    // A malformed row is kept with default fields instead of being skipped, so row i still stands
    // for entry i of the reply.
    for (size_t i = 0; i < list.size() && rows.size() < kMaxShopRows; ++i) {
        const plat::Value& r = list[i];
        ShopRow row;
        if (r["name"].isString()) row.name = r["name"].asString();
        row.vcion = number(r["vcion"]);
        row.id = integer(r["id"]);
        row.moneyKind = r["MoneyKind"].isNumber() ? r["MoneyKind"] : plat::Value();
        rows.push_back(std::move(row));
    }
    return rows;
}

// The bound lies just under the largest 64-bit integer (about 9.223e18), which keeps the cast
// defined. 1500.0 prints as "1500"; fractions, larger values and non-finite ones go to
// formatNumber.
std::string amountText(double n) {
    if (std::isfinite(n) && std::floor(n) == n && std::fabs(n) < 9.2e18)
        return std::to_string(static_cast<long long>(n));
    return plat::formatNumber(n);
}

std::optional<plat::Value> readReply(const plat::Value& event) {
    const plat::Value& type = event["type"];
    if (!type.isString() || type.asString() != kReplyType) return std::nullopt;
    const plat::Value& raw = event["data"];
    plat::Value data;
    // The data may come as JSON text or already decoded. Text that fails to parse leaves `data`
    // unset, so it is dropped by the same map test as any other wrong type.
    if (raw.isString()) {
        if (auto decoded = plat::readJson(raw.asString())) data = std::move(*decoded);
    } else {
        data = raw;
    }
    if (!data.isMap()) {
        plat::log::debug(std::string("reply ") + kReplyType + ": data is not a JSON object, dropped");
        return std::nullopt;
    }
    return data;
}

bool sendTransfer(Sender who, const TransferPair& pair) {
    if (!NetClient) return false;
    // Looking first does two things: a refusal already received frees the queue for the other
    // sender, and notices older than this send are not held against it.
    takeRefusals();
    Transfers& t = transfers();
    // The front is enough to check, because the queue only ever holds one sender's transfers.
    if (!t.waiting.empty() && t.waiting.front().who != who) {
        NetClient->alertLocalMsg(kWaitNotice, "alert");
        return false;
    }
    plat::Value params(plat::ValueMap{{"oldPos", pair.oldPos},
                                      {"oldTypeid", pair.oldTypeid},
                                      {"newPos", pair.newPos},
                                      {"newTypeid", pair.newTypeid}});
    plat::Value request(plat::ValueMap{{"actionid", "startJiCheng"}, {"params", params}});
    NetClient->PushLuaTable(kPath, request.toJson());
    // From here on a success belongs to the waiting queue, not to an earlier transfer taken for
    // refused.
    t.refused.reset();
    t.waiting.push_back({who, pair});
    // The 33rd waiting transfer pushes out the first.
    if (t.waiting.size() > kMaxOutstanding) t.waiting.pop_front();
    return true;
}

// Not a plain read: it settles new notices first, so the count can drop between two calls. It is
// the whole queue for its sender and 0 for the other.
size_t outstandingTransfers(Sender who) {
    takeRefusals();
    const auto& q = transfers().waiting;
    return static_cast<size_t>(std::count_if(q.begin(), q.end(), [who](const Answered& a) { return a.who == who; }));
}

std::optional<Answered> successOf(const plat::Value& event) {
    const plat::Value& mark = event[kMark];
    // Tested before anything is taken from the queue; otherwise a second listener of one push
    // would consume the next transfer's answer.
    if (mark.isMap()) return answerOf(mark);
    takeRefusals();
    Transfers& t = transfers();
    std::optional<Answered> answered;
    if (!t.waiting.empty()) {
        answered = t.waiting.front();
        t.waiting.pop_front();
    } else if (t.refused) {
        answered = t.refused;
        t.refused.reset();
    }
    // The record is shared by every listener of this dispatch: the mark reaches them.
    if (event.isMap()) {
        plat::Value shared = event;
        shared.set(kMark, markOf(answered));
    }
    return answered;
}

void resetTransfers() {
    transfers() = Transfers{};
    // Starts from the present count, so notices from before the reset refuse nothing afterwards.
    if (NetClient) transfers().noticesSeen = NetClient->mServerNotices;
}

}  // namespace app::forge
