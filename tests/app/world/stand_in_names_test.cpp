#include "src/app/world/stand_in_names.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The rolling number rows draw one digit picture per cell: without the art each cell
// still shows its digit, and nothing else is taken for one.
TEST(StandInNames, DigitPicturesShowTheirDigit) {
    const struct {
        const char* image;
        const char* name;
    } cases[] = {
        {"rExp0", "0"}, {"rExp7", "7"}, {"lv9", "9"}, {"rExp", ""}, {"rExp10", ""}, {"lvx", ""}, {"img_lv1", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(iconStandInName(c.image), c.name) << c.image;
}

}  // namespace
}  // namespace app
