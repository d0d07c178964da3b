// Money arithmetic on amounts from the server: a price times a count, the sum of two
// balances, what a balance buys. Every screen that weighs a price against a balance goes
// through here, so that no product or sum wraps past 64 bits (a huge price times two read
// as a negative total and passed the balance check).
#pragma once

#include <optional>

#include "platform/core/value.h"

namespace app::money {

// An amount from outside (a server field, a dialog's request): a finite number or a
// numeric text, cut to a whole number and saturated to 64 bits; nothing for NaN, an
// infinity or any other value.
std::optional<long long> amountOf(const plat::Value& v);
// A balance the client keeps as a double (gold arrives so): cut and saturated the same
// way; NaN reads as 0, an infinity as the nearer limit.
long long balanceOf(double v);

// `price` times `count`, saturated at the limits of 64 bits instead of wrapping.
long long total(long long price, long long count);
// `a` plus `b`, saturated the same way.
long long sum(long long a, long long b);
// Two balances kept as doubles (gold and bound gold), added without loss past 2^53 and
// saturated.
long long sumOfBalances(double a, double b);

// Whether `count` at `price` stays within `balance`, decided without forming the product;
// a negative price, count or balance never does.
bool affordable(long long price, long long count, long long balance);
// The most whole units at `price` the balance pays for; 0 without a price above 0.
long long mostAffordable(long long price, long long balance);

}  // namespace app::money
