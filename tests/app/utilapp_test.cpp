#include "src/app/utilapp.h"

#include <gtest/gtest.h>

#include "src/app/util_http.h"
#include "src/app/util_text.h"

namespace app {
namespace {

TEST(Split, PlainDelimiter) {
    EXPECT_EQ(*utilapp::split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(*utilapp::split("ab", ","), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(*utilapp::split("a.b", "."), (std::vector<std::string>{"a", "b"}));  // not a pattern
    EXPECT_FALSE(utilapp::split("ab", ""));
}

TEST(UnicodeEscapes, DecodedWithoutCorruptingOtherBytes) {
    struct Case { std::string in, out; };
    // For the surrogate pair, 0x10000 + (0x3d << 10) + 0x200 = 0x1F600, which takes four UTF-8
    // bytes.
    const Case cases[] = {
        {"\\u4e2d", "中"},                    // no trailing NUL
        {"已有中文\\u6587", "已有中文文"},      // UTF-8 bytes pass through unchanged
        {"\\ud83d\\ude00", "\xF0\x9F\x98\x80"}, // surrogate pair combined
        {"a\\\\b", "a\\\\b"},                 // other backslashes kept for the JSON reader
        {"\\u12", "\\u12"},                   // short escape stays as written
        {"\\uzzzz", "\\uzzzz"},
    };
    for (const auto& c : cases) EXPECT_EQ(utilapp::unicode_to_utf8(c.in), c.out) << c.in;
}

TEST(BackendReply, JsonEscapesAreDecodedOnce) {
    // In this raw literal the ticket is a\\b\"c, which one decoding turns into a\b"c. A second
    // pass would read \b as a backspace.
    auto v = util::decode(R"({"error_code":"1","username":"\u5f20\u4e09","ticket":"a\\b\"c"})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->get("username"), plat::Value("张三"));
    EXPECT_EQ(v->get("ticket"), plat::Value("a\\b\"c"));
    EXPECT_FALSE(util::decode("<html>502</html>"));
}

TEST(Query, ValuesArePercentEncoded) {
    EXPECT_EQ(util::buildQuery("http://h/app/rename.php", {{"oldchr", "张三"}, {"newchr", "a&b=c d"}}),
              "http://h/app/rename.php?oldchr=%E5%BC%A0%E4%B8%89&newchr=a%26b%3Dc%20d");
    // The address already has a question mark, so the new pair is joined with an ampersand.
    EXPECT_EQ(util::buildQuery("http://h/x?sku=v", {{"k", "1"}}), "http://h/x?sku=v&k=1");
}

}  // namespace
}  // namespace app
