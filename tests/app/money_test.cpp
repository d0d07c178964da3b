/*
 * Checks the integer arithmetic behind prices, balances and purchases at the edges where a long
 * long or a double gives out. Each test walks a table of inputs with the exact results expected,
 * and a trace or message names the row that failed. Two rules recur: a finite result out of range
 * stops at the nearest limit instead of wrapping, and fractions are cut, not rounded.
 */
#include "src/app/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace app::money {
namespace {

constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Cutting goes toward zero, so -3.5 gives -3 and not -4. A finite number out of range is clamped,
// but infinity, NaN, unreadable text, nil and a bool give no amount. The text 1e999 is too large
// for a double and falls in that second group, unlike the number 1e300.
TEST(Money, AmountsFromOutsideAreWholeAndSaturated) {
    const struct {
        plat::Value in;
        std::optional<long long> want;
    } cases[] = {
        {plat::Value(12.9), 12},
        {plat::Value(-3.5), -3},
        {plat::Value("250"), 250},
        {plat::Value(5e18), 5000000000000000000LL},
        {plat::Value(9007199254740993.0), 9007199254740992LL},  // 2^53 + 1 is no double
        {plat::Value(9.2233720368547758e18), kMax},                // 2^63, one past the limit
        {plat::Value(1e300), kMax},
        {plat::Value(-1e300), kMin},
        {plat::Value(std::numeric_limits<double>::max()), kMax},
        {plat::Value(std::numeric_limits<double>::denorm_min()), 0},
        {plat::Value(kNaN), std::nullopt},
        {plat::Value(kInf), std::nullopt},
        {plat::Value(-kInf), std::nullopt},
        {plat::Value("1e999"), std::nullopt},
        {plat::Value("abc"), std::nullopt},
        {plat::Value(), std::nullopt},
        {plat::Value(true), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(amountOf(c.in), c.want) << c.in.toString();
}

// There is no empty result here, so NaN has to become 0, and an infinity clamps to a limit where
// amountOf would return nullopt.
TEST(Money, BalancesKeptAsDoublesSaturateAndNaNIsNothing) {
    const struct {
        double in;
        long long want;
    } cases[] = {
        {100.7, 100}, {-0.0, 0}, {kNaN, 0}, {kInf, kMax}, {-kInf, kMin}, {1e19, kMax}, {-1e19, kMin},
        {9.2233720368547748e18, 9223372036854774784LL},  // the largest double below 2^63
    };
    for (const auto& c : cases) EXPECT_EQ(balanceOf(c.in), c.want) << c.in;
}

// kMax / 2 times 2 is kMax - 1 and still exact; one more in the first factor makes 2^63, which
// clamps. kMin times -1 is also 2^63, so it gives kMax.
TEST(Money, ProductsAndSumsSaturateInsteadOfWrapping) {
    const struct {
        long long a, b, product, added;
    } cases[] = {
        {5000000000000000000LL, 2, kMax, 5000000000000000002LL},
        {kMax, 1, kMax, kMax},
        {kMax, 0, 0, kMax},
        {kMax, kMax, kMax, kMax},
        {kMax / 2, 2, kMax - 1, kMax / 2 + 2},
        {kMax / 2 + 1, 2, kMax, kMax / 2 + 3},
        {3037000500LL, 3037000500LL, kMax, 6074001000LL},  // just past the square root
        {3037000499LL, 3037000499LL, 9223372030926249001LL, 6074000998LL},
        {-5000000000000000000LL, 2, kMin, -4999999999999999998LL},
        {kMin, -1, kMax, kMin},
        {kMin, kMin, kMax, kMin},
        {-7, 6, -42, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(total(c.a, c.b), c.product);
        EXPECT_EQ(total(c.b, c.a), c.product);
        EXPECT_EQ(sum(c.a, c.b), c.added);
        EXPECT_EQ(sum(c.b, c.a), c.added);
    }
    // Gold and bound gold near the top of a double's range still add to the limit.
    EXPECT_EQ(sumOfBalances(9e18, 9e18), kMax);
    EXPECT_EQ(sumOfBalances(kNaN, 30.5), 30);
    // 2^53 + 1 has no double, so adding the two as doubles would give 2^53. The exact result needs
    // each balance turned into an integer before the sum.
    EXPECT_EQ(sumOfBalances(9007199254740992.0, 1.0), 9007199254740993LL);
}

// Three times 3074457345618258602 is kMax - 1 and can be paid; one more item would pass kMax. The
// most that can be bought is balance over price cut down, so 95 at 10 gives 9, and a price of zero
// or below gives 0.
TEST(Money, WhatABalanceBuysIsDecidedWithoutTheProduct) {
    const struct {
        long long price, count, balance;
        bool affordable;
        long long most;
    } cases[] = {
        {5000000000000000000LL, 2, 100, false, 0},  // the wrapped product read negative
        {5000000000000000000LL, 1, kMax, true, 1},
        {kMax, 1, kMax, true, 1},
        {kMax, 2, kMax, false, 1},
        {1, kMax, kMax, true, kMax},
        {3, 3074457345618258602LL, kMax, true, 3074457345618258602LL},
        {3, 3074457345618258603LL, kMax, false, 3074457345618258602LL},
        {10, 9, 95, true, 9},
        {10, 10, 95, false, 9},
        {0, kMax, 0, true, 0},  // free, but no price to divide by
        {10, 0, 0, true, 0},
        {-10, 1, 100, false, 0},
        {10, -1, 100, false, 10},
        {10, 1, -100, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " x " + std::to_string(c.count) + " of " + std::to_string(c.balance));
        EXPECT_EQ(affordable(c.price, c.count, c.balance), c.affordable);
        EXPECT_EQ(mostAffordable(c.price, c.balance), c.most);
    }
}

}  // namespace
}  // namespace app::money
