#include "src/app/ui/layout_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace app {
namespace {

TEST(LayoutRecords, ReadsEveryValueFormOfTheFile) {
    const char* text =
        "-- exported layout\n"
        "LUA_RET={\n"
        "{n=\"lbl\",id=3,parent=1,type=3,x=-12.5,y=.5,text=\"竖\\n排\",v=false,ss=true,},\n"
        "--{n=\"gone\",id=4,parent=1,type=1,},\n"
        "{n=\"root\",id=1,parent=0,type=0,w=300,h=4e2,}, -- the root\n"
        "{n='q',id=5,text=\"a\\\"b\\\\c\",ud=\"split\\\nline\",},\n"
        "}\n";
    LayoutParseError err;
    auto records = parseLayoutText(text, &err);
    ASSERT_TRUE(records) << err.describe();
    ASSERT_EQ(records->size(), 3u);
    const auto& lbl = (*records)[0];
    EXPECT_EQ(lbl.str("n"), "lbl");
    EXPECT_EQ(lbl.num("x"), -12.5);
    EXPECT_EQ(lbl.num("y"), 0.5);
    EXPECT_EQ(lbl.str("text"), "竖\n排");
    EXPECT_TRUE(lbl.has("v"));
    EXPECT_FALSE(lbl.flag("v", true));
    EXPECT_TRUE(lbl.flag("ss"));
    EXPECT_EQ(lbl.line, 3);
    EXPECT_EQ((*records)[1].num("h"), 400);
    EXPECT_EQ((*records)[2].str("text"), "a\"b\\c");
    EXPECT_EQ((*records)[2].str("ud"), "split\nline");
}

// An overflowing number ("1e999") is a layout error, not infinity: see the hostile-number rows.
TEST(LayoutRecords, NumbersReadAsTheInterpreterReadsThem) {
    const struct {
        const char* text;
        double want;
    } cases[] = {
        {"7", 7}, {"-.5", -0.5}, {"0.25", 0.25}, {"1E3", 1000}, {"2e-2", 0.02}, {"1e-400", 0},
    };
    for (const auto& c : cases) {
        auto records = parseLayoutText(std::string("LUA_RET={{x=") + c.text + "}}");
        ASSERT_TRUE(records) << c.text;
        EXPECT_EQ((*records)[0].num("x"), c.want) << c.text;
    }
}

TEST(LayoutRecords, EmptyListAndRepeatedKeys) {
    auto empty = parseLayoutText("LUA_RET={}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    auto repeated = parseLayoutText("LUA_RET={{id=1,id=2}}");
    ASSERT_TRUE(repeated);
    EXPECT_EQ((*repeated)[0].num("id"), 2);
}

TEST(LayoutRecords, MalformedTextsAreRefusedWithWhereAndWhy) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"", 1, "expected LUA_RET"},
        {"RET={}", 1, "expected LUA_RET"},
        {"LUA_RET={\n{id=1,\n", 3, "record is not closed"},
        {"LUA_RET={{id=1}", 1, "record list is not closed"},
        {"LUA_RET={{id=}}", 1, "missing value"},
        {"LUA_RET={{id=nil}}", 1, "unknown word"},
        {"LUA_RET={{n=\"open}}", 1, "string is not closed"},
        {"LUA_RET={{n=\"a\nb\"}}", 1, "line break inside a string"},
        {"LUA_RET={{n=\"\\q\"}}", 1, "unknown escape"},
        {"LUA_RET={{x=1.2.3}}", 1, "expected ',' or '}'"},
        {"LUA_RET={{x=-}}", 1, "malformed number"},
        {"LUA_RET={{x=12abc}}", 1, "malformed number"},
        {"LUA_RET={{x=1e999}}", 1, "number out of range"},
        {"LUA_RET={{x 1}}", 1, "expected '='"},
        {"LUA_RET={{x={}}}", 1, "a value must be"},
        {"LUA_RET={{id=1} {id=2}}", 1, "expected ',' or '}' after a record"},
        {"LUA_RET={}\nos.exit()", 2, "unexpected text"},
    };
    for (const auto& c : cases) {
        LayoutParseError err;
        EXPECT_FALSE(parseLayoutText(c.text, &err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_NE(err.message.find(c.message), std::string::npos) << c.text << " -> " << err.message;
    }
}

TEST(LayoutRecords, TypedReadsFallBackToTheirDefaults) {
    auto records = parseLayoutText("LUA_RET={{fs=\"18\",v=1,n=7}}");
    ASSERT_TRUE(records);
    const auto& r = (*records)[0];
    EXPECT_EQ(r.num("fs"), 18);       // numeric text reads as a number
    EXPECT_TRUE(r.flag("v", true));   // a number is not a boolean
    EXPECT_FALSE(r.flag("v", false));
    EXPECT_EQ(r.str("n"), "7");
    EXPECT_EQ(r.num("absent", 20), 20);
}

}  // namespace
}  // namespace app
