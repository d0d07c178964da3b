#include "src/app/ui/safe_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace app {
namespace {

// %d takes any server number: fractions are cut towards zero, and values beyond the
// integers' range print as its nearest end instead of an undefined conversion.
TEST(SafeFormat, WholeNumbersOfAnyServerValue) {
    struct Case {
        double value;
        const char* shown;
    } cases[] = {
        {3.7, "3"},
        {-2.5, "-2"},
        {std::nan(""), "0"},
        {std::numeric_limits<double>::infinity(), "9223372036854775807"},
        {2.77448e+180, "9223372036854775807"},
        {9223372036854775808.0, "9223372036854775807"},
        {-1e300, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(safeFormat("%d", {c.value}), c.shown) << c.value;
    EXPECT_EQ(safeFormatValues("%i级", {plat::Value(1e19)}), "9223372036854775807级");
}

}  // namespace
}  // namespace app
