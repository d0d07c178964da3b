/*
 * Reads untyped server values into checked numbers, texts and lists, and builds item cells,
 * notices and open requests from them. The readers never fail loudly: a wrong type becomes an
 * empty optional, a fallback or an empty string, so callers choose what to show instead.
 */
#include "src/app/panels/rewards/rewards_kit.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/log.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"

namespace app::rewards {

using plat::Value;

// 1234567 gives "1234567" and 0.5 gives "0.5"; from 1e14 on the exponent form appears, as "1e+14".
std::string numberText(double n) {
    if (std::isnan(n)) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

std::optional<double> number(const Value& v) {
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return std::nullopt;
    return v.asNumber();
}

// Rounds toward zero, so 2.9 gives 2 and -2.9 gives -2. The limits are tested before the cast,
// because casting a double outside int's range is undefined: 3e9 gives 2147483647. Infinity
// saturates too, while number() rejects it.
int intOf(const Value& v, int fallback) {
    if (!v.isNumber() || std::isnan(v.asNumber())) return fallback;
    const double n = std::trunc(v.asNumber());
    if (n >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (n <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(n);
}

std::string text(const Value& v) { return v.isString() ? v.asString() : std::string(); }

std::optional<std::vector<Value>> rows(const Value& v, const char* what) {
    if (!v.isList()) return std::nullopt;
    const auto& list = v.asList();
    // With 620 entries the first 500 are copied and the log line reports the 620.
    std::vector<Value> out(list.begin(), list.begin() + std::ptrdiff_t(std::min(list.size(), kMaxRows)));
    if (list.size() > kMaxRows)
        plat::log::info(std::string(what) + ": " + std::to_string(list.size()) + " entries, the first " +
                        std::to_string(kMaxRows) + " drawn");
    return out;
}

// A field that is missing or not a finite number leaves the parameter at its default, so absent
// stays distinct from 0. A count of 3.7 becomes 3.
UIItem::ItemCellParam cellParamOf(const Value& record, const plat::WidgetPtr& parent) {
    UIItem::ItemCellParam p;
    p.parent = parent;
    if (number(record["typeId"])) p.typeId = intOf(record["typeId"]);
    if (auto n = number(record["num"])) p.num = Value(double(intOf(Value(*n))));
    if (number(record["bind"])) p.bind = intOf(record["bind"]);
    if (number(record["mLevel"])) p.mLevel = intOf(record["mLevel"]);
    if (number(record["mZLevel"])) p.mZLevel = intOf(record["mZLevel"]);
    p.showBg = !record["showBg"].isNil();
    return p;
}

void awardCell(const plat::WidgetPtr& parent, const Value& award) {
    if (!parent) return;
    UIItem::ItemCellParam p;
    p.parent = parent;
    if (number(award["id"])) p.typeId = intOf(award["id"]);
    if (auto n = number(award["num"])) p.num = Value(double(intOf(Value(*n))));
    UIItem::getItem(p);
}

// Does nothing before the net client exists, as does openPanel().
void notice(const std::string& text) {
    if (NetClient) NetClient->alertLocalMsg(text, "alert");
}

void openPanel(const std::string& open, const std::string& from) {
    if (!NetClient) return;
    plat::ValueMap m{{"str", open}};
    if (!from.empty()) m["from"] = from;
    NetClient->dispatchEvent(EVENT_OPEN_PANEL, std::move(m));
}

}  // namespace app::rewards
