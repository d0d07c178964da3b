#include "src/app/ui/layout_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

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

// Strings are searched eight bytes at a time: of every length, with the other quote,
// a zero byte or an escape at any place, each reads back whole.
TEST(LayoutRecords, StringsOfEveryLengthReadBackWhole) {
    using namespace std::string_literals;
    const std::string fill = "ab'\0c\"d一二x"s;
    for (char quote : {'"', '\''}) {
        for (size_t length = 0; length <= 20; ++length) {
            std::string want, written;
            for (size_t i = 0; i < length; ++i) {
                char c = fill[i % fill.size()];
                if (c == quote) c = '_';
                want += c;
                written += c;
            }
            written.insert(written.size() / 2, "\\n");  // an escape in the middle
            want.insert(want.size() / 2, "\n");
            auto records = parseLayoutText("LUA_RET={{n="s + quote + written + quote + ",x=1}}");
            ASSERT_TRUE(records) << length;
            EXPECT_EQ((*records)[0].str("n"), want) << quote << length;
            EXPECT_EQ((*records)[0].num("x"), 1) << quote << length;
        }
    }
}

// An overflowing number ("1e999") is a layout error, not infinity: see the hostile-number rows.
TEST(LayoutRecords, NumbersReadAsTheInterpreterReadsThem) {
    const struct {
        const char* text;
        double want;
    } cases[] = {
        {"7", 7}, {"-.5", -0.5}, {"0.25", 0.25}, {"1E3", 1000}, {"2e-2", 0.02}, {"1e-400", 0},
        // Short decimals take a quicker road than long ones; both round as the general reader.
        {"0.1", 0.1}, {"-12.25", -12.25}, {"5.", 5}, {"123456789.123456", 123456789.123456},
        {"1234567890.1234567", 1234567890.1234567}, {"0.30000000000000004", 0.30000000000000004},
        {"9007199254740993", 9007199254740993.0}, {"00012", 12},
        // Integers of up to seven digits are read word-wide; eight take the digit loop.
        {"0", 0}, {"9", 9}, {"-12", -12}, {"450", 450}, {"1234567", 1234567}, {"-9999999", -9999999},
        {"12345678", 12345678}, {"0000000", 0}, {"8 ", 8},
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
    using namespace std::string_view_literals;
    struct Case {
        std::string_view text;
        int line;
        int column;
        const char* message;
    } cases[] = {
        {"", 1, 1, "expected LUA_RET"},
        {"RET={}", 1, 4, "expected LUA_RET"},
        {"LUA_RET={\n{id=1,\n", 3, 1, "record is not closed"},
        {"LUA_RET={{id=1}", 1, 16, "record list is not closed"},
        {"LUA_RET={{id=}}", 1, 14, "missing value"},
        {"LUA_RET={{id=nil}}", 1, 17, "unknown word 'nil'"},
        {"LUA_RET={{n=\"open}}", 1, 20, "string is not closed"},
        {"LUA_RET={{n=\"a\nb\"}}", 1, 15, "line break inside a string"},
        {"LUA_RET={{n=\"\\q\"}}", 1, 15, "unknown escape"},
        {"LUA_RET={{x=1.2.3}}", 1, 16, "expected ',' or '}' after the value of x"},
        {"LUA_RET={{x=-}}", 1, 14, "malformed number"},
        {"LUA_RET={{x=12abc}}", 1, 15, "malformed number"},
        {"LUA_RET={{x=1e999}}", 1, 18, "number out of range"},
        {"LUA_RET={{x 1}}", 1, 13, "expected '='"},
        {"LUA_RET={{x={}}}", 1, 13, "a value must be"},
        {"LUA_RET={{id=1} {id=2}}", 1, 17, "expected ',' or '}' after a record"},
        {"LUA_RET={}\nos.exit()", 2, 1, "unexpected text"},
        // Escapes are resolved over the text as it is read: where comes from the text as written.
        {"LUA_RET={{n=\"a\\\nb\",x=}}", 2, 6, "missing value"},
        {"LUA_RET={{t=\"\\\"q\\\"\" y=1}}", 1, 21, "after the value of t"},
        // A zero byte ends a key as any other character that is not a letter.
        {"LUA_RET={{n\0=1}}"sv, 1, 12, "expected '='"},
    };
    for (const auto& c : cases) {
        LayoutParseError err;
        EXPECT_FALSE(parseLayoutText(c.text, &err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_EQ(err.column, c.column) << c.text;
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

// Fields view the text the records own: a temporary text, a moved result and a text
// short enough to live inside a string object must all still read back.
TEST(LayoutRecords, RecordsOwnTheTextTheyView) {
    std::vector<LayoutRecords> kept;
    for (std::string text : {std::string("LUA_RET={{n=1}}"),
                             std::string("LUA_RET={{n=\"a\\\"b\",text='x\\ny',id=7,}}")}) {
        auto records = parseLayoutText(std::string(text));
        ASSERT_TRUE(records) << text;
        kept.push_back(std::move(*records));
    }
    for (int i = 0; i < 64; ++i) kept.emplace_back();  // the vector moves its elements
    EXPECT_EQ(kept[0][0].str(LayoutKey::n), "1");
    const auto& r = kept[1][0];
    EXPECT_EQ(r.view(LayoutKey::n), "a\"b");
    EXPECT_EQ(r.view(LayoutKey::text), "x\ny");
    EXPECT_EQ(r.num(LayoutKey::id), 7);
    EXPECT_EQ(r.find("text")->key, "text");
}

// Every key the loader reads is found by its kind and by its name; other keys only by
// name. A repeated key, known or not, keeps its last value.
TEST(LayoutRecords, KnownAndOtherKeys) {
    const std::pair<LayoutKey, const char*> known[] = {
        {LayoutKey::n, "n"}, {LayoutKey::id, "id"}, {LayoutKey::parent, "parent"}, {LayoutKey::type, "type"},
        {LayoutKey::x, "x"}, {LayoutKey::y, "y"}, {LayoutKey::w, "w"}, {LayoutKey::h, "h"}, {LayoutKey::ax, "ax"},
        {LayoutKey::ay, "ay"}, {LayoutKey::v, "v"}, {LayoutKey::r, "r"}, {LayoutKey::c, "c"}, {LayoutKey::d, "d"},
        {LayoutKey::res, "res"}, {LayoutKey::sel, "sel"}, {LayoutKey::dis, "dis"}, {LayoutKey::ss, "ss"},
        {LayoutKey::sx, "sx"}, {LayoutKey::sy, "sy"}, {LayoutKey::sw, "sw"}, {LayoutKey::sh, "sh"},
        {LayoutKey::fs, "fs"}, {LayoutKey::text, "text"}, {LayoutKey::color, "color"}, {LayoutKey::tcolor, "tcolor"},
        {LayoutKey::ht, "ht"}, {LayoutKey::vt, "vt"}, {LayoutKey::nbf, "nbf"}, {LayoutKey::nnf, "nnf"},
        {LayoutKey::selstate, "selstate"}, {LayoutKey::ud, "ud"}, {LayoutKey::fr, "fr"}, {LayoutKey::olc, "olc"},
        {LayoutKey::ols, "ols"},
    };
    static_assert(std::size(known) == kLayoutKeyCount);
    std::string text = "LUA_RET={{";
    for (size_t i = 0; i < std::size(known); ++i) text += std::string(known[i].second) + "=" + std::to_string(i) + ",";
    auto all = parseLayoutText(text + "}}");
    ASSERT_TRUE(all);
    for (size_t i = 0; i < std::size(known); ++i) {
        EXPECT_EQ(layoutKeyOf(known[i].second), known[i].first) << known[i].second;
        EXPECT_EQ((*all)[0].num(known[i].first, -1), double(i)) << known[i].second;
    }

    auto records = parseLayoutText(
        "LUA_RET={{n=1,zz=1,n =2,zz=2,nn=3,n_=4,selstatex=5,abcdefghij=6,ids=7,x9=8,selstate = true}}");
    ASSERT_TRUE(records);
    const auto& r = (*records)[0];
    const std::pair<const char*, const char*> byName[] = {
        {"n", "2"}, {"zz", "2"}, {"nn", "3"}, {"n_", "4"}, {"selstatex", "5"}, {"abcdefghij", "6"},
        {"ids", "7"}, {"x9", "8"}, {"id", ""}, {"", ""},
    };
    for (const auto& [name, want] : byName) EXPECT_EQ(r.str(name), want) << name;
    EXPECT_EQ(r.num(LayoutKey::n), 2);
    EXPECT_TRUE(r.flag(LayoutKey::selstate));
    EXPECT_FALSE(r.has(LayoutKey::id));
    for (const char* other : {"zz", "nn", "abcdefghij", "", "selstatex"}) EXPECT_EQ(layoutKeyOf(other), LayoutKey::Count);
}

// A record with more fields than its slots reach (a byte each) still reads every key,
// the last of a repeated one winning, whether it stands before, across or after that edge.
TEST(LayoutRecords, KeysPastTheSlotsReachAreFoundByName) {
    std::string text = "LUA_RET={{y=5,x=1,";
    for (int i = 0; i < 300; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + ",";
    auto records = parseLayoutText(text + "x=2,w=7,h=8,h=9}}");
    ASSERT_TRUE(records);
    const auto& r = (*records)[0];
    EXPECT_EQ(r.num(LayoutKey::y), 5);
    EXPECT_EQ(r.num(LayoutKey::x), 2);
    EXPECT_EQ(r.num(LayoutKey::w), 7);
    EXPECT_EQ(r.num(LayoutKey::h), 9);
    EXPECT_EQ(r.num("k299", -1), 299);
    EXPECT_FALSE(r.has(LayoutKey::n));
}

TEST(LayoutRecords, ATextAboveTheLimitIsRefusedUnread) {
    LayoutParseError err;
    EXPECT_FALSE(parseLayoutText(std::string(kMaxLayoutTextBytes + 1, ' '), &err));
    EXPECT_EQ(err.line, 1);
    EXPECT_NE(err.message.find("too large"), std::string::npos);
}

// Records read again into the same room hold only the new file's fields, whether the
// new text is shorter or longer or does not parse; a room that outgrew its limit is
// given back.
TEST(LayoutRecords, ARoomReusedHoldsOnlyTheLatestFile) {
    auto dir = std::filesystem::temp_directory_path() / ("layout_room_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    std::string longText = "LUA_RET={";
    for (int i = 1; i <= 50; ++i) longText += "{n=\"w" + std::to_string(i) + "\",id=" + std::to_string(i) + ",x=3},";
    longText += "}";
    const struct {
        const char* name;
        std::string text;
        bool parses;
        size_t records;
        std::string firstName;
    } steps[] = {
        {"long", longText, true, 50, "w1"},
        {"short", "LUA_RET={{n=\"only\",y=2}}", true, 1, "only"},
        {"bad", "LUA_RET={{n=}}", false, 0, ""},
        {"short", "LUA_RET={{n=\"only\",y=2}}", true, 1, "only"},
        {"missing", "", false, 0, ""},
        {"again", "LUA_RET={{n='x\\ty'},{id=2}}", true, 2, "x\ty"},
    };
    LayoutRecords room;
    for (const auto& s : steps) {
        std::string path = s.text.empty() ? (dir / s.name).string() : write(s.name, s.text);
        EXPECT_EQ(readLayoutFileInto(path, room), s.parses) << s.name;
        ASSERT_EQ(room.size(), s.records) << s.name;
        if (!s.records) continue;
        EXPECT_EQ(room[0].view(LayoutKey::n), s.firstName) << s.name;
        EXPECT_FALSE(room[0].has(LayoutKey::x) && s.records == 1) << s.name;  // nothing left from the long file
    }
    EXPECT_FALSE(room[1].has(LayoutKey::n));
    EXPECT_EQ(room[1].num(LayoutKey::id), 2);
    room.trimRoom();  // small: kept
    EXPECT_EQ(room.size(), 2u);
    std::string huge = "LUA_RET={{n=\"" + std::string(LayoutRecords::kKeptTextRoom, 'a') + "\"}}";
    ASSERT_TRUE(readLayoutFileInto(write("huge", huge), room));
    room.trimRoom();
    EXPECT_TRUE(room.empty());
    std::filesystem::remove_all(dir);
}

// A file is read without asking its size first: into a room that grows while reads fill
// it. Sizes at the room's edges and at the limit read whole; one past the limit, a
// folder and a missing file are refused.
TEST(LayoutRecords, FilesOfEverySizeUpToTheLimitReadWhole) {
    auto dir = std::filesystem::temp_directory_path() / ("layout_sizes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder.uif");
    // A layout of exactly `size` bytes: one record, its name padded out to the size.
    auto layoutOf = [](size_t size) {
        std::string head = "LUA_RET={{n=\"", tail = "\"}}";
        return head + std::string(size - head.size() - tail.size(), 'a') + tail;
    };
    const struct {
        const char* name;
        size_t size;  // 0: no file of its own
        bool reads;
    } cases[] = {
        {"one below the first room", kFirstTextRoom - 1, true},
        {"the first room", kFirstTextRoom, true},
        {"one above the first room", kFirstTextRoom + 1, true},
        {"twice the first room", 2 * kFirstTextRoom, true},
        {"the limit", kMaxLayoutTextBytes, true},
        {"one above the limit", kMaxLayoutTextBytes + 1, false},
        {"folder.uif", 0, false},
        {"missing.uif", 0, false},
    };
    LayoutRecords room;
    for (const auto& c : cases) {
        std::string path = (dir / c.name).string();
        if (c.size) std::ofstream(path, std::ios::binary) << layoutOf(c.size);
        ASSERT_EQ(readLayoutFileInto(path, room), c.reads) << c.name;
        if (!c.reads) continue;
        ASSERT_EQ(room.size(), 1u) << c.name;
        EXPECT_EQ(room[0].view(LayoutKey::n).size(), c.size - 16) << c.name;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
