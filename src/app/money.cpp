/*
 * Brings amounts to 64-bit integers first and computes on those: an overflowing sum or product is
 * answered with the nearer limit, and the balance checks divide instead of multiplying.
 */
#include "src/app/money.h"

#include <cmath>
#include <limits>

namespace app::money {

namespace {
constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();
}  // namespace

std::optional<long long> amountOf(const plat::Value& v) {
    const std::optional<double> n = v.toNumber();
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return plat::Value(*n).asInt64();
}

long long balanceOf(double v) {
    if (std::isnan(v)) return 0;
    // asInt64 answers 0 for an infinity; a balance past the limits is at the limit.
    if (std::isinf(v)) return v > 0 ? kMax : kMin;
    return plat::Value(v).asInt64();
}

long long total(long long price, long long count) {
    long long product = 0;
    if (!__builtin_mul_overflow(price, count, &product)) return product;
    // An overflowing product has no zero factor, so the signs alone tell which limit was passed.
    return (price < 0) != (count < 0) ? kMin : kMax;
}

long long sum(long long a, long long b) {
    long long result = 0;
    if (!__builtin_add_overflow(a, b, &result)) return result;
    // Addends of opposite signs cannot overflow, so the sign of `a` is enough.
    return a < 0 ? kMin : kMax;
}

long long sumOfBalances(double a, double b) { return sum(balanceOf(a), balanceOf(b)); }

bool affordable(long long price, long long count, long long balance) {
    if (price < 0 || count < 0 || balance < 0) return false;
    if (price == 0 || count == 0) return true;
    // Price 30 and balance 100 give 3 by whole division: a count of 3 passes, 4 does not.
    return count <= balance / price;
}

long long mostAffordable(long long price, long long balance) {
    return price > 0 && balance > 0 ? balance / price : 0;
}

}  // namespace app::money
