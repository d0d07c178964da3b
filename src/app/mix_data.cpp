#include "src/app/mix_data.h"

namespace app::mixData {

namespace {

// Listing fees in gold per duration, the unit-price limits in diamonds and the most
// items one listing may hold. The local test server charges from the same table.
const std::map<int, Entry> kBuiltIn = {
    {kFee12h, {1000}},   {kFee24h, {2000}}, {kFee48h, {4000}},
    {MIN_PRICE, {1}},    {MAX_PRICE, {100000}}, {MAXSELLNUM, {99}},
};

std::map<int, Entry>& current() {
    static std::map<int, Entry> table = kBuiltIn;
    return table;
}

}  // namespace

std::optional<long long> value(int id) {
    const auto& t = current();
    auto it = t.find(id);
    if (it == t.end()) return std::nullopt;
    return it->second.value;
}

const std::map<int, Entry>& builtIn() { return kBuiltIn; }

void setTable(std::map<int, Entry> table) { current() = std::move(table); }

void reset() { current() = kBuiltIn; }

}  // namespace app::mixData
