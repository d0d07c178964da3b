/*
 * Checks how layout directive strings, the four-part grid form and the line gap are read. Expected
 * values sit beside inputs, and malformed input must give an empty result or a default.
 */
#include "src/app/ui/layout_directives.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using K = LayoutDirective::Kind;

// A known name is not enough: tabh() has no titles and zoomscale(x) no number, so neither yields a
// directive. Empty parts between semicolons and a leading colon do no harm.
TEST(LayoutDirectives, PartsAreReadInOrderAndUnknownOnesIgnored) {
    struct Case {
        const char* ud;
        std::vector<K> kinds;
    } cases[] = {
        {"outline(000000,1);;zoomscale(-0.12)", {K::Outline, K::ZoomScale}},
        {":zoomscale(-0.12)", {K::ZoomScale}},
        {"tab", {}},
        {"tabh()", {}},
        {"outlin(000000,1)", {}},
        {"", {}},
        {";;", {}},
        {"UILoadingBar", {K::LoadingBar}},
        {"tabv(技能,展示);UILoadingBar", {K::TabV, K::LoadingBar}},
        {"underline(18BD0C,1)", {K::Underline}},
        {"zoomscale(x)", {}},
    };
    for (const auto& c : cases) {
        std::vector<K> got;
        for (const auto& d : readDirectives(c.ud)) got.push_back(d.kind);
        EXPECT_EQ(got, c.kinds) << c.ud;
    }
}

TEST(LayoutDirectives, ArgumentsAreRead) {
    auto tabs = readDirectives("tabh(综合,世界,帮会)");
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].titles, (std::vector<std::string>{"综合", "世界", "帮会"}));
    auto outline = readDirectives("outline(0e0600,2)");
    ASSERT_EQ(outline.size(), 1u);
    // The six digits are read as hexadecimal without a prefix.
    EXPECT_EQ(outline[0].color, 0x0e0600u);
    EXPECT_EQ(outline[0].size, 2);
    auto zoom = readDirectives(":zoomscale(-0.12)");
    ASSERT_EQ(zoom.size(), 1u);
    EXPECT_FLOAT_EQ(zoom[0].size, -0.12f);
    auto line = readDirectives("underline(18BD0C,1)");
    EXPECT_EQ(line[0].color, 0x18bd0cu);
}

TEST(LayoutDirectives, GridFormAndLineGap) {
    auto g = readGridForm("4|5|5|6");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->repeatX, 4);
    EXPECT_EQ(g->spaceY, 6);
    // Exactly four numeric parts are required, so three, five, a letter or an empty part each
    // refuse the form.
    for (const char* bad : {"1|4|0", "1|4|0|0|0", "a|4|0|0", "", "asyncPageview", "1|4||0"})
        EXPECT_FALSE(readGridForm(bad)) << bad;
    EXPECT_EQ(readVerticalSpace("verticalSpace(5)"), 5);
    EXPECT_EQ(readVerticalSpace("x;verticalSpace(12.5)"), 12.5f);
    // 8 is the fallback gap, for absent and unreadable values alike.
    EXPECT_EQ(readVerticalSpace(""), 8);
    EXPECT_EQ(readVerticalSpace("verticalSpace(x)"), 8);
}

}  // namespace
}  // namespace app
