/*
 * Checks the dynamic value type by what callers can see: truth, number text, loose comparison,
 * one-based reads, shared tables, JSON, moves, the map write count and integer reads. Most tests
 * hold a local table of cases and run it through one loop, so a new rule usually means a new row,
 * and the failing row is streamed into the message. The tests share no state; each builds the
 * values it needs.
 */
#include "platform/core/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

using plat::Value;

// Zero counts as true, as in Lua, and so does a fresh list or map, so truthy() can't replace a
// comparison with 0.
TEST(Value, TruthinessOnlyNilAndFalseAreFalse) {
    struct Case { Value v; bool truthy; } cases[] = {
        {Value(), false}, {Value(false), false}, {Value(true), true}, {Value(0), true},
        {Value(""), true}, {Value::list(), true}, {Value::map(), true},
    };
    for (auto& c : cases) EXPECT_EQ(c.v.truthy(), c.truthy) << c.v.toString();
}

// Whole numbers print without a decimal point and 0.1 prints as typed, not with the long digits of
// its nearest double. 1e20 takes the exponent form while 10008 keeps its plain digits.
TEST(Value, NumbersPrintShortest) {
    struct Case { double n; const char* text; } cases[] = {
        {7, "7"}, {12.5, "12.5"}, {0.25, "0.25"}, {-3, "-3"}, {0.1, "0.1"}, {1e20, "1e+20"}, {10008, "10008"},
    };
    for (auto& c : cases) EXPECT_EQ(Value(c.n).toString(), c.text);
}

TEST(Value, NumericTextComparesWithNumbers) {
    // "2" is less than 10 because the text is read as a number; compared as text it would sort
    // after "10". "abc" can't be read as one, so against 1 it is neither equal nor less. A leading
    // blank doesn't stop " 7.5" from equalling 7.5.
    struct Case { Value a, b; bool equal, less; } cases[] = {
        {Value(1), Value("1"), true, false},
        {Value("2"), Value(10), false, true},
        {Value("abc"), Value(1), false, false},
        {Value(" 7.5"), Value(7.5), true, false},
        {Value("b"), Value("a"), false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(plat::looseEquals(c.a, c.b), c.equal) << c.a.toString() << " vs " << c.b.toString();
        EXPECT_EQ(plat::looseLess(c.a, c.b), c.less) << c.a.toString() << " vs " << c.b.toString();
    }
}

TEST(Value, ListsReadOneBasedAndOutOfRangeIsNil) {
    Value l(plat::ValueList{Value("a"), Value("b")});
    EXPECT_EQ(l.at1(1).asString(), "a");
    EXPECT_EQ(l.at1(2).asString(), "b");
    // Index 0 and the index one past the end both answer nil instead of failing, so a script may
    // read until it meets nil.
    EXPECT_TRUE(l.at1(0).isNil());
    EXPECT_TRUE(l.at1(3).isNil());
}

TEST(Value, TablesAreSharedByReference) {
    Value a = Value::map();
    // Copying a map value copies a handle to the same table, which is why the write through b
    // below shows up in a.
    Value b = a;
    b.set("k", 3);
    EXPECT_EQ(a["k"].asInt(), 3);
    EXPECT_TRUE(a == b);
}

TEST(Value, JsonRoundTrip) {
    const char* texts[] = {
        R"({"a":1,"b":[1,2.5,"x",true,null],"c":{"d":"\"q\" \\ /"}})",
        R"([])", R"("中文")", R"(-12)",
    };
    for (auto* t : texts) {
        auto v = Value::fromJson(t);
        ASSERT_TRUE(v) << t;
        // The second text is compared with the first, not with the literal, so the check doesn't
        // depend on how the input was spelled.
        auto again = Value::fromJson(v->toJson());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->toJson(), v->toJson());
    }
    auto v = Value::fromJson(R"({"c":{"d":"\"q\" \\ /"}})");
    EXPECT_EQ((*v)["c"]["d"].asString(), "\"q\" \\ /");
    // Malformed text comes back as an empty result, not as an exception.
    EXPECT_FALSE(Value::fromJson("{bad"));
    EXPECT_EQ(Value(3.0).toJson(), "3");
}

// The text toJson writes is the JSON library's own, byte for byte: escapes, UTF-8 passed
// through, integral numbers, key order, nested tables; text that is not UTF-8 is refused
// by the library as before.
TEST(Value, JsonTextIsTheLibrarysText) {
    // Parses the text and lets the library write it again: the two match only if toJson already
    // used the library's spelling. Infinity has no JSON form, so its text must still be something
    // the parser accepts.
    auto ref = [](const Value& v) { return nlohmann::json::parse(v.toJson()).dump(); };
    // The keys are listed out of order on purpose: the library's default object sorts them, so
    // toJson has to write "a" before "b" to match.
    plat::ValueMap nested{{"b", Value(plat::ValueList{Value(1), Value(-0.0), Value(2.5), Value()})},
                          {"a", Value(std::string("q\"\\/\b\f\n\r\t\x01\x1f\x7f"))},
                          {"中", Value(true)}};
    const Value cases[] = {
        Value(), Value(false), Value(-12), Value(9007199254740991.0), Value(1e300), Value(0.1),
        Value(std::numeric_limits<double>::infinity()), Value("获得经验:12"), Value("\xF0\x9F\x98\x80 \xEF\xBF\xBD"),
        Value("角色名字角色名字\xE0\xA0\x80\xED\x9F\xBF角色"),
        Value(nested), Value(plat::ValueList{Value(plat::ValueList{Value("text"), Value("30FF00")})}),
        Value(plat::Callback{}),
    };
    for (const auto& v : cases) EXPECT_EQ(v.toJson(), ref(v)) << v.toJson();
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8",
                            "\xE6\x88\x98\xE6\x88\x98\xED\xA0\x80\xE6\x88\x98", "\xE6\x88\x98\xE6\x88\x98\x88\x98\xE6\x88\x98"})
        EXPECT_ANY_THROW(Value(std::string(bad)).toJson()) << bad;
}

// Moving a value over another of each kind leaves exactly the moved value, whether the
// two kinds match (the direct store) or not.
TEST(Value, MoveAssignmentOverEveryKindLeavesTheNewValue) {
    // Forty characters exceed the in-place buffer of the common string implementations, so a
    // heap-held string is moved as well as the short "ab".
    const std::string longText(40, 'x');
    // Builds new values on each call. Tables are shared by reference and a move uses up its
    // source, so one pair's assignment must not reach the next pair or the expected set.
    auto kinds = [&] {
        return std::vector<Value>{Value(), Value(true), Value(7), Value("ab"), Value(longText),
                                  Value(plat::ValueList{Value(1)}), Value(plat::ValueMap{{"k", Value(2)}})};
    };
    const auto expected = kinds();
    for (size_t to = 0; to < expected.size(); ++to) {
        for (size_t from = 0; from < expected.size(); ++from) {
            auto slots = kinds();
            auto sources = kinds();
            slots[to] = std::move(sources[from]);
            EXPECT_EQ(slots[to].type(), expected[from].type()) << to << " <- " << from;
            EXPECT_EQ(slots[to].toJson(), expected[from].toJson()) << to << " <- " << from;
        }
    }
    // The move goes through a second reference because compilers may warn about a plain self-move.
    // Only the kind is checked afterwards, not the text.
    Value self(longText);
    Value& alias = self;
    self = std::move(alias);
    EXPECT_TRUE(self.isString());
}

// A holder that saw a map's write count knows its keys are unchanged while the count
// stands: every way to change the map through any handle moves it; reads and the
// keys-kept access do not.
TEST(Value, MapWriteCountMovesWithEveryWriteThroughAnyHandle) {
    struct Case {
        const char* what;
        std::function<void(Value&)> touch;
        bool counts;
    };
    // std::as_const selects the reading overload of asMap(). The "keys kept" row changes a stored
    // value without moving the count, so an unmoved count says nothing about values, and the copy
    // row counts although it only overwrites the existing key "a".
    const std::vector<Case> cases = {
        {"get", [](Value& v) { (void)std::as_const(v).get("a"); }, false},
        {"const map", [](Value& v) { (void)std::as_const(v).asMap().size(); }, false},
        {"has", [](Value& v) { (void)v.has("a"); }, false},
        {"keys kept", [](Value& v) { v.mapKeepingKeys().begin()->second = 5; }, false},
        {"set", [](Value& v) { v.set("b", 1); }, true},
        {"erase", [](Value& v) { v.erase("a"); }, true},
        {"map for writing", [](Value& v) { v.asMap().clear(); }, true},
        {"through a copy", [](Value& v) { Value copy = v; copy.set("a", 2); }, true},
    };
    for (const auto& c : cases) {
        Value v(plat::ValueMap{{"a", Value(1)}});
        const uint64_t before = v.mapWrites();
        c.touch(v);
        EXPECT_EQ(v.mapWrites() != before, c.counts) << c.what;
    }
    // A value that isn't a map reports a count of 0.
    EXPECT_EQ(Value(3).mapWrites(), 0u);
}

TEST(Value, IntegerReadsSaturateOutsideTheirRange) {
    // Converting an out-of-range double to an integer is undefined in C++, so the reads clamp to
    // the nearest limit; NaN reads as 0 and 12.9 loses its fraction. The int minimum is written as
    // a subtraction because 2147483648 doesn't fit an int.
    struct Case { double n; int asInt; long long asInt64; } cases[] = {
        {1e300, 2147483647, std::numeric_limits<long long>::max()},
        {-1e300, -2147483647 - 1, std::numeric_limits<long long>::min()},
        {12.9, 12, 12},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Value(c.n).asInt(), c.asInt) << c.n;
        EXPECT_EQ(Value(c.n).asInt64(), c.asInt64) << c.n;
    }
}
