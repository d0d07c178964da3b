#include "src/app/world/forge_replies.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "platform/core/director.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "src/app/net/net_client.h"

namespace app::forge {

namespace {

double number(const plat::Value& v) {
    if (!v.isNumber()) return 0;
    const double n = v.asNumber();
    return std::isfinite(n) ? n : 0;
}

std::optional<int> integer(const plat::Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double n = v.asNumber();
    if (!std::isfinite(n) || std::floor(n) != n) return std::nullopt;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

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

// The mark a settled push carries, and the owner it names.
constexpr char kMark[] = "transferOwner";
const char* markOf(std::optional<Sender> who) {
    if (!who) return "none";
    return *who == Sender::Forge ? "forge" : "prompt";
}

struct Outstanding {
    Sender who;
    double sentAt;  // frame clock, ms
};

double now() { return plat::Director::instance().getClock().millis(); }

// The requests still waiting, oldest first. A refused request gets no reply at all, so an
// entry lapses after kAnswerWindowMs: it must not take a later request's success.
std::deque<Outstanding>& order() {
    static std::deque<Outstanding> q;
    const double t = now();
    while (!q.empty() && t - q.front().sentAt > kAnswerWindowMs) q.pop_front();
    return q;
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

void noteTransferSent(Sender who) {
    auto& q = order();
    q.push_back({who, now()});
    if (q.size() > kMaxOutstanding) q.pop_front();
}

void sendTransfer(Sender who, const TransferPair& pair) {
    if (!NetClient) return;
    plat::Value params(plat::ValueMap{{"oldPos", pair.oldPos},
                                      {"oldTypeid", pair.oldTypeid},
                                      {"newPos", pair.newPos},
                                      {"newTypeid", pair.newTypeid}});
    plat::Value request(plat::ValueMap{{"actionid", "startJiCheng"}, {"params", params}});
    NetClient->PushLuaTable(kPath, request.toJson());
    noteTransferSent(who);
}

void dropTransfers(Sender who) {
    auto& q = order();
    q.erase(std::remove_if(q.begin(), q.end(), [who](const Outstanding& o) { return o.who == who; }), q.end());
}

size_t outstandingTransfers(Sender who) {
    const auto& q = order();
    return static_cast<size_t>(std::count_if(q.begin(), q.end(), [who](const Outstanding& o) { return o.who == who; }));
}

bool successIsFor(Sender who, const plat::Value& event) {
    const plat::Value& mark = event[kMark];
    if (mark.isString()) return mark.asString() == markOf(who);
    std::optional<Sender> owner;
    if (!order().empty()) {
        owner = order().front().who;
        dropTransfers(*owner);
    }
    // The record is shared by every listener of this dispatch: the mark reaches them.
    if (event.isMap()) {
        plat::Value shared = event;
        shared.set(kMark, markOf(owner));
    }
    return owner == who;
}

void resetTransfers() { order().clear(); }

}  // namespace app::forge
