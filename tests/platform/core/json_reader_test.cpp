#include "platform/core/json_reader.h"

#include <gtest/gtest.h>

#include <string>

using plat::Value;

namespace {

std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) out += char(c);
        else out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    }
    return out;
}

// The fast reader must take and refuse what the library's reader does, and give the
// same Value (maps and lists compare by handle, so by their JSON text).
TEST(JsonReader, ReadsWhatTheLibraryReads) {
    const std::string texts[] = {
        // taken
        "{}", "[]", " \r\n\t{\"a\":1} \n", R"({"cmd":"fresh","list":[{"id":3,"ok":true},{"id":1,"n":null}]})",
        R"("text")", "0", "-0", "7", "-12.5", "1.5e3", "1E-2", "2e+2", "12345678901234567890", "9007199254740993",
        "1e-400", "true", "false", "null", R"([1,[2,[3,[]]],{}])", R"({"a":1,"a":2})",
        R"("\u00e9\ud83d\ude00\u4e2d")", "\"强化石\xF0\x9F\x98\x80é\"", R"("\"\\\/\b\f\n\r\t")",
        "\xEF\xBB\xBF{\"bom\":1}", R"({"":""})", R"({"k" : [ 1 , 2 ] })",
        // refused
        "", " ", "{", "}", "[1,]", R"({"a":1,})", R"({"a"})", R"({"a" 1})", R"({1:2})", "[1 2]", "01", "1.", ".5",
        "+1", "-", "1e", "1e+", "--1", "tru", "nul", "NaN", "Infinity", "1e400", "-1e400", "{} x", "[] []",
        R"("\x")", R"("\u12")", R"("\u12G4")", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", "\"a",
        "\"a\nb\"", "\"\x01\"", "\"\xff\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"", "\"\xe4\xb8\"", "'a'",
    };
    for (const auto& t : texts) {
        auto fast = plat::readJson(t);
        auto library = Value::fromJson(t);
        EXPECT_EQ(fast.has_value(), library.has_value()) << printable(t);
        if (!fast) continue;
        EXPECT_EQ(fast->toJson(), library->toJson()) << printable(t);
    }
}

TEST(JsonReader, DeepNestingIsRefusedNotFollowed) {
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    std::string objects;
    for (int i = 0; i <= plat::kJsonMaxDepth; ++i) objects += "{\"a\":";
    objects += "1" + std::string(size_t(plat::kJsonMaxDepth + 1), '}');
    // The library's reader refuses the same: the walk over its tree must not follow a
    // server text of 100 000 levels either.
    using Read = std::optional<Value> (*)(std::string_view);
    const Read readers[] = {[](std::string_view t) { return plat::readJson(t); },
                            [](std::string_view t) { return Value::fromJson(t); }};
    for (Read read : readers) {
        EXPECT_TRUE(read(nested(plat::kJsonMaxDepth)));
        EXPECT_FALSE(read(nested(plat::kJsonMaxDepth + 1)));
        EXPECT_FALSE(read(nested(100000)));
        EXPECT_FALSE(read(std::string(1000000, '[')));  // no stack to exhaust
        EXPECT_FALSE(read(objects));
    }
}

}  // namespace
