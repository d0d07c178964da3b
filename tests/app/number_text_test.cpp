/*
 * Tables of text and expected values for the functions that read numbers, hexadecimal digits,
 * colours and number lists. Whole-text readers refuse any leftover character, while the leading
 * ones stop at the first character that does not fit. An empty optional always means that the text
 * was refused, which keeps failure apart from a real zero.
 */
#include "src/app/number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace app::numtext {
namespace {

// Pairs an input with its result; nullopt says that the reader must refuse the text.
template <class T>
struct Case {
    std::string text;
    std::optional<T> want;
};

TEST(NumberText, ReadNumberTakesOnlyAWholeFiniteNumber) {
    // Spaces around the number are allowed but not inside it. 1e999 is refused because it is too
    // large for a double.
    const Case<double> cases[] = {
        {"12", 12},      {" -0.5 ", -0.5}, {"+2", 2},          {"1e3", 1000}, {"", std::nullopt},
        {"  ", std::nullopt}, {"12px", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt}, {"+", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(readNumber(c.text), c.want) << '"' << c.text << '"';
}

TEST(NumberText, IntegersWholeOrLeading) {
    // Here a 0x prefix is read as hexadecimal, but it needs digits directly after it, with no
    // sign. The row of twenty nines exceeds the range of long long and is refused, not cut to the
    // largest value.
    const Case<long long> whole[] = {
        {"42", 42}, {" -7 ", -7}, {"0x1f", 31}, {"0XFF", 255}, {"0x", std::nullopt}, {"0x-1", std::nullopt},
        {"1.5", std::nullopt}, {"99999999999999999999", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& c : whole) EXPECT_EQ(readInteger(c.text), c.want) << '"' << c.text << '"';
    // At least one digit must come first: " 3,4" stops at the comma and gives 3, while px gives
    // nothing.
    const Case<long long> leading[] = {
        {"12px", 12}, {" 3,4", 3}, {"-5x", -5}, {"px", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : leading) EXPECT_EQ(readLeadingInteger(c.text), c.want) << '"' << c.text << '"';
}

TEST(NumberText, HexadecimalForms) {
    const Case<unsigned long long> leading[] = {
        {"ff00zz", 0xff00}, {"0x00ff00", 0xff00}, {" a", 0xa}, {"zz", std::nullopt}, {"-1", std::nullopt},
    };
    for (const auto& c : leading) EXPECT_EQ(readLeadingHex(c.text), c.want) << '"' << c.text << '"';
    // Only bare digits count, with no prefix or sign. The last row has 17 digits, one more than 64
    // bits can hold.
    const Case<unsigned long long> digits[] = {
        {"ff00aa", 0xff00aa}, {"FFFFFFFF", 0xffffffff}, {"", std::nullopt}, {"0xff", std::nullopt},
        {"12g", std::nullopt}, {"+f", std::nullopt}, {"11112222333344445", std::nullopt},
    };
    for (const auto& c : digits) EXPECT_EQ(readHexDigits(c.text), c.want) << '"' << c.text << '"';
}

TEST(NumberText, Colours) {
    // Parts beyond the range are clamped, so 300 becomes 255 and -4 becomes 0. A part such as 3.0
    // passes because its value is whole; 1.5 does not.
    const Case<plat::Color3B> bytes[] = {
        {"253|245|234", plat::Color3B(253, 245, 234)}, {"300|-4|0", plat::Color3B(255, 0, 0)},
        {"1|2", std::nullopt}, {"1|2|3|4", std::nullopt}, {"1|x|3", std::nullopt}, {"1.5|2|3", std::nullopt},
        {"||", std::nullopt},
        // The layouts' bare form and the forms beside it read alike.
        {"0|7|255", plat::Color3B(0, 7, 255)}, {"999|256|0", plat::Color3B(255, 255, 0)},
        {"0255|1|2", plat::Color3B(255, 1, 2)}, {" 1| 2 |3", plat::Color3B(1, 2, 3)},
        {"+1|2|3", plat::Color3B(1, 2, 3)}, {"1|2|3.0", plat::Color3B(1, 2, 3)}, {"1|2|3|", std::nullopt},
        {"1|2|", std::nullopt}, {"|1|2", std::nullopt}, {"1,2,3", std::nullopt},
    };
    for (const auto& c : bytes) EXPECT_EQ(readRgb(c.text, '|'), c.want) << '"' << c.text << '"';
    // Parts are scaled by 255 and rounded: 0.5 gives 127.5, hence 128. Unlike the byte form,
    // values outside 0 to 1 are refused and not clamped.
    const Case<plat::Color3B> unit[] = {
        {"1,0.5,0", plat::Color3B(255, 128, 0)}, {"0,0,0", plat::Color3B(0, 0, 0)},
        {"1.1,0,0", std::nullopt}, {"-0.1,0,0", std::nullopt}, {"1,0", std::nullopt},
    };
    for (const auto& c : unit) EXPECT_EQ(readUnitRgb(c.text, ','), c.want) << '"' << c.text << '"';
}

TEST(NumberText, NumberListNeedsEveryPart) {
    EXPECT_EQ(readNumberList("1,2.5,-3", ','), (std::vector<double>{1, 2.5, -3}));
    EXPECT_EQ(readNumberList("7", ','), (std::vector<double>{7}));
    // One empty part refuses the whole list, and empty text is refused too, not read as a list of
    // no numbers.
    EXPECT_EQ(readNumberList("1,,3", ','), std::nullopt);
    EXPECT_EQ(readNumberList("", ','), std::nullopt);
}

}  // namespace
}  // namespace app::numtext
