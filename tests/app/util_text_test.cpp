/*
 * Feeds strings, numbers and tables through the text helpers and compares exact results. Most
 * tests are tables of cases run through a single function, and none needs the app or a scene. Two
 * concerns recur: text is UTF-8, where wide characters count double and a character may be cut
 * short, and numbers may be NaN, infinite or huge. Helpers given input they cannot use return it
 * unchanged, an empty string or no value, depending on the function.
 */
#include "src/app/util_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app::util {
namespace {

using plat::Value;

TEST(CheckInvalidChar, NamesAndChatTexts) {
    struct Case { std::string text; bool symbols; bool invalid; };
    // Without `symbols`, spaces and ASCII punctuation are refused; with it they pass. Emoji and a
    // character missing its last byte are refused even when symbols are allowed.
    const Case cases[] = {
        {"战士abc12", false, false},
        {"战 士", false, true},
        {"a_b", false, true},
        {"张、三", false, true},          // ideographic comma: below U+4000
        {"张\xF0\x9F\x98\x80", false, true},  // emoji
        {"张，三", false, false},          // full-width comma U+FF0C passes
        {"hello, world!", true, false},
        {"hi \xF0\x9F\x98\x80", true, true},
        {"\xE4\xB8", true, true},          // broken three-byte character
        {"", false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(checkInvalidChar(c.text, c.symbols), c.invalid) << c.text;
}

TEST(TextWidth, WideAndNarrowCharacters) {
    // The pair holds the wide count first, then the narrow one. `getColorJsonLength` weighs a
    // narrow character as half a wide one: 2 + 3 * 0.5 = 3.5.
    EXPECT_EQ(getStrLen("中文abc"), std::make_pair(2, 3));
    EXPECT_DOUBLE_EQ(getColorJsonLength(R"([["中文abc","30FF00"]])"), 3.5);
    EXPECT_DOUBLE_EQ(getColorJsonLength("中文abc"), 3.5);  // plain text is one segment
    // Only the visible character counts; the link tag around it adds no width.
    EXPECT_DOUBLE_EQ(getColorJsonLength(R"([["<a href='x'>中</a>"]])"), 1);
}

TEST(ColorJson, MarkupFromSegments) {
    EXPECT_EQ(analyseColorJson(R"([["获得","30FF00"],["屠龙刀","00BFFF"]])"),
              "<font color=#30FF00 >获得</font><font color=#00BFFF >屠龙刀</font>");
    // A segment that is already a link gets the colour put inside its own tag instead of a font
    // tag around it. If the link has a colour, as in the next case, that one wins, and a segment
    // without a colour stays bare.
    EXPECT_EQ(analyseColorJson(R"([["<a href='x'>go</a>","FF0000"]])"), "<a color=#FF0000 href='x'>go</a>");
    EXPECT_EQ(analyseColorJson(R"([["<a color=#111111>go</a>","FF0000"],["x"]])"), "<a color=#111111>go</a>x");
    EXPECT_EQ(analyseColorJson("plain"), "plain");
    // Valid JSON that is not a list of segments is treated like plain text and comes back
    // unchanged.
    EXPECT_EQ(analyseColorJson(R"({"a":1})"), R"({"a":1})");
    EXPECT_EQ(clearJsonColor(R"([["a","FF0000"],["b"]])"), "ab");
    EXPECT_EQ(clearJsonColor("not json"), "not json");
    EXPECT_EQ(getColorHex(0x30ff0a), "30FF0A");
}

TEST(ReplaceAll, LeftToRightAndNeverInsideWhatWasPutIn) {
    struct Case { std::string text, from, to, out; int count; };
    // The search resumes after the inserted text, so "aaa" with "a" to "aa" ends at six letters.
    // In "###" the first two signs match and the third is left over. An empty search string
    // matches nothing.
    const Case cases[] = {
        {"a##b##", "##", "", "ab", 2},
        {"aaa", "a", "aa", "aaaaaa", 3},
        {"###", "##", "-", "-#", 1},
        {"/01/0/01", "/01", "<pic/>", "<pic/>/0<pic/>", 2},
        {"none", "x", "y", "none", 0},
        {"keep", "", "y", "keep", 0},
    };
    // The case is copied because `replaceAll` edits the text in place and returns only the number
    // of replacements.
    for (auto c : cases) {
        EXPECT_EQ(replaceAll(c.text, c.from, c.to), c.count) << c.out;
        EXPECT_EQ(c.text, c.out);
    }
}

TEST(Base64, RoundTripsAndRefusesMalformedText) {
    EXPECT_EQ(ToBase64("abc"), "YWJj");
    EXPECT_EQ(ToBase64("a"), "YQ==");
    EXPECT_EQ(FromBase64(ToBase64("a")), "a");
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once. Seven bytes stop inside the last character, which does no harm because the encoding
    // works on bytes, not characters.
    const std::string bytes("\x00\xff\x80zh中", 7);
    EXPECT_EQ(FromBase64(ToBase64(bytes)), bytes);
    // Refused for a length that is no multiple of four, for a character outside the alphabet, and
    // for data after the padding.
    for (const char* bad : {"YWJ", "YW*j", "YQ=!"}) EXPECT_FALSE(FromBase64(bad)) << bad;
    EXPECT_EQ(FromBase64(""), "");
}

TEST(ByteCodes, RoundTrip) {
    // Each byte becomes three decimal digits: "A" is 65, written "065". Decoding reads groups of
    // three, so "065x12066" splits into 065, x12 and 066.
    EXPECT_EQ(StrToByte("A"), "065");
    EXPECT_EQ(ByteToStr(StrToByte("Hi中")), "Hi中");
    EXPECT_EQ(ByteToStr("065x12066"), "AB");  // a group that is no number is skipped
}

TEST(KeyValueText, ParsesTypes) {
    auto t = parseData("a=1,b=true,c=hello,d=false");
    EXPECT_EQ(t.get("a"), Value(1));
    EXPECT_EQ(t.get("b"), Value(true));
    EXPECT_EQ(t.get("c"), Value("hello"));
    EXPECT_EQ(t.get("d"), Value(false));
    // The second argument lists keys to leave out, so "b" does not appear.
    EXPECT_EQ(stringifyData(Value(plat::ValueMap{{"a", 1}, {"b", "x"}}), {"b"}), "a=1");
}

TEST(ChineseNumerals, Positions) {
    struct Case { double n; const char* text; };
    // Zero gives an empty text, fractions are cut off, and a leading ten is written without a one:
    // 12 is 十二. Skipped positions give a single 零, as in 1001. For 1e17 the count of 亿 is 10^9,
    // itself ten 亿, hence 十亿亿.
    const Case cases[] = {{0, ""},          {12, "十二"},      {20, "二十"},      {101, "一百零一"},
                          {1001, "一千零一"}, {10000, "一万"}, {110, "一百十"},   {100000, "十万"},
                          {7, "七"},          {12.9, "十二"},
                          // From 10^12 the count of 亿 is written out in full.
                          {999999999999, "九千九百九十九亿九千九百九十九万九千九百九十九"},
                          {1e12, "一万亿"},   {1e12 + 5, "一万亿零五"}, {1.2e13 + 3e5, "十二万亿零三十万"},
                          {1e17, "十亿亿"}};
    for (const auto& c : cases) EXPECT_EQ(numberToChinese(c.n), c.text) << c.n;
    EXPECT_EQ(numberToChinese("12"), "");
}

TEST(NumberAbbreviation, Ranges) {
    struct Case { double n; const char* text; };
    // From the 万 range the rest is cut off, so 123456 gives 12万, while 亿 keeps two decimals. -0.5
    // loses its fraction and its sign, giving "0".
    const Case cases[] = {
        {123456, "12万"}, {2.5 * 100000000, "2.50亿"}, {999, "999"},
        // Negative amounts take the form of their size; the largest ones stay one short
        // text with their unit.
        {-2e8, "-2.00亿"}, {-123456, "-12万"}, {-0.5, "0"},
        {1e300, "99999999.99亿"}, {INFINITY, "99999999.99亿"}, {-INFINITY, "-99999999.99亿"}, {std::nan(""), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(SkadaFormatNumber(c.n).value_or("<none>"), c.text) << c.n;
    // A nil value gives no text at all, unlike NaN, which reads as "0".
    EXPECT_FALSE(SkadaFormatNumber(Value()));
}

// Numbers from the server may be anything a double holds; none may crash a formatter.
TEST(NumberFormatters, NonFiniteAndHugeValuesAreHarmless) {
    const double bad[] = {std::nan(""), INFINITY, -INFINITY, 1e30, -1e30};
    for (double v : bad) {
        SCOPED_TRACE(v);
        EXPECT_EQ(numberToChinese(v), "");
        // The sign is ignored, so -1e30 also gives 30; non-finite values give 1.
        EXPECT_EQ(getDigitCapacity(v), std::isfinite(v) ? 30 : 1);
        EXPECT_TRUE(SkadaFormatNumber(v).has_value());
    }
    EXPECT_EQ(SkadaFormatNumber(-5), "-5");
}

TEST(LineBreaking, WidthInFontUnits) {
    // The second argument is the line width and the third the font size. A wide character takes 20
    // and a narrow one 10, so width 40 holds two wide ones. A line that fills up gets its break
    // even at the end of the text, while a shorter last line gets none.
    EXPECT_EQ(autoNewlineString("中文中文", 40, 20), "中文\n中文\n");
    EXPECT_EQ(autoNewlineString("abcd", 20, 20), "ab\ncd\n");
    EXPECT_EQ(autoNewlineString("a中", 100, 20), "a中");
    EXPECT_EQ(autoNewlineString("\xE4\xB8", 100, 20), "\xE4\xB8");  // cut short, no overrun
}

TEST(Tables, SliceSameHalfAndDigits) {
    Value list(plat::ValueList{1, 2, 3, 4, 5});
    // Positions start at 1 and both ends are included. The end 9 is cut to the length, so 2 to 5
    // gives four items; a start of 0 is moved up to 1.
    auto s = slice(list, 2, 9);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s.at1(1), Value(2));
    EXPECT_EQ(slice(list, 0, 1).size(), 1u);
    EXPECT_EQ(slice(Value("x"), 1), Value("x"));
    Value a(plat::ValueMap{{"k", 1}});
    Value b(plat::ValueMap{{"k", 1}, {"extra", 2}});
    // The comparison runs one way: all that `a` holds must match in `b`, but extra keys in `b` are
    // not noticed. Swapping the arguments therefore changes the answer.
    EXPECT_TRUE(isSame(a, b));
    EXPECT_FALSE(isSame(b, a));
    EXPECT_EQ(half(Value(plat::ValueMap{{"hp", 10}})).get("hp"), Value(5));
    EXPECT_TRUE(half(Value("x")).isNil());
    EXPECT_EQ(getDigitCapacity(0), 1);
    EXPECT_EQ(getDigitCapacity(5), 1);
    // Exact powers of ten stay with the smaller count: 10 gives 1, and 11 is the first value to
    // give 2.
    EXPECT_EQ(getDigitCapacity(10), 1);
    EXPECT_EQ(getDigitCapacity(11), 2);
    EXPECT_EQ(getJobName("wizard"), "法师");
    EXPECT_EQ(getJobName(102), "道士");
    EXPECT_FALSE(getJobName(103));
    EXPECT_EQ(checkMailPriority(Value(plat::ValueMap{{"isOpen", 0}})), 1);
    EXPECT_EQ(checkMailPriority(Value(plat::ValueMap{{"isOpen", 1}})), 0);
    EXPECT_TRUE(decode("{bad").has_value() == false);
}

}  // namespace
}  // namespace app::util
