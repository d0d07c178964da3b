/*
 * Turns loosely typed server values into plain numbers with a fallback for bad input, and works on
 * lists of bag positions; `stillPieces` alone reads shared state, the client's items.
 */
#include "src/app/panels/companions/bosspic/bosspic_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "src/app/net/net_client.h"
#include "src/app/world/game_items.h"

namespace app::bosspic {

double entry(const plat::Value& list, size_t i) {
    if (!list.isList() || i < 1 || i > list.size()) return 0;
    const plat::Value& v = list.at1(i);
    return v.isNumber() && std::isfinite(v.asNumber()) ? v.asNumber() : 0;
}

std::vector<double> entries(const plat::Value& list, size_t n) {
    // Slot 0 stays unused so that indexes match the server's count from 1.
    std::vector<double> out(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) out[i] = entry(list, i);
    return out;
}

std::optional<long long> scaled(const plat::Value& figure, long long factor) {
    if (!figure.isNumber() || !std::isfinite(figure.asNumber())) return std::nullopt;
    const long long n = figure.asInt64();
    long long out = 0;
    // An overflow takes the limit on the side of the true product's sign: 10^17 times 100 gives
    // the largest value, -10^17 times 100 the smallest.
    if (__builtin_mul_overflow(n, factor, &out))
        return (n < 0) != (factor < 0) ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return out;
}

double loose(const plat::Value& v) {
    auto n = v.isNumber() || v.isString() ? v.toNumber() : std::nullopt;
    return n && std::isfinite(*n) ? *n : 0;
}

std::optional<long long> level(const plat::Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double n = v.asNumber();
    if (!std::isfinite(n) || n < 0 || n != std::floor(n)) return std::nullopt;
    return v.asInt64();
}

bool move(std::vector<int>& from, std::vector<int>& to, int pos) {
    auto it = std::find(from.begin(), from.end(), pos);
    if (it == from.end()) return false;
    from.erase(it);
    to.push_back(pos);
    return true;
}

std::vector<int> stillPieces(const std::vector<int>& chosen) {
    std::vector<int> out;
    std::set<int> seen;
    // Without a client nothing can be confirmed, so the result is empty and `recycle` sends
    // nothing.
    if (!NetClient) return out;
    for (int pos : chosen) {
        auto it = NetClient->mItems.find(pos);
        if (it == NetClient->mItems.end() || !isPinTu(it->second.mTypeID)) continue;
        // {4, 7, 4} with position 7 now empty becomes {4}.
        if (seen.insert(pos).second) out.push_back(pos);
    }
    return out;
}

}  // namespace app::bosspic
