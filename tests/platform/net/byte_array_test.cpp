#include "platform/net/byte_array.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <set>

#include "protocol/message_table.h"

using plat::ByteArray;

TEST(ByteArray, EveryFieldKindReadsBackWhatWasWritten) {
    ByteArray b;
    b.writeByte(250);
    b.writeShort(-2);
    b.writeInt(-123456);
    b.writeUInt(4000000000u);
    b.writeDouble(12345678901.5);
    b.writeString("战士");
    b.writeInt(1);
    b.writeStringByZip("压缩的文本");
    b.writeInt(0);
    b.writeString("plain");
    b.writeInt(-5);
    b.writeInt(70000);

    ByteArray r(b.bytes());
    EXPECT_EQ(r.readByte(), 250);
    EXPECT_EQ(r.readShort(), -2);
    EXPECT_EQ(r.readInt(), -123456);
    EXPECT_EQ(r.readUInt(), 4000000000u);
    EXPECT_EQ(r.readDouble(), 12345678901.5);
    EXPECT_EQ(r.readString(), "战士");
    int flag = r.readInt();
    EXPECT_EQ(r.readStringByZip(flag), "压缩的文本");
    flag = r.readInt();
    EXPECT_EQ(r.readStringByZip(flag), "plain");  // flag 0: a plain string follows
    int32_t block[2] = {};
    r.readInts(block, 2);
    EXPECT_EQ(block[0], -5);
    EXPECT_EQ(block[1], 70000);
    EXPECT_FALSE(r.isShort());
    EXPECT_EQ(r.remaining(), 0u);

    // A row of mixed fields in one step reads as the same fields one by one.
    ByteArray row(b.bytes());
    uint8_t u8;
    int16_t i16;
    int32_t i32;
    uint32_t u32;
    double d;
    row.readFields(u8, i16, i32, u32, d);
    EXPECT_EQ(u8, 250);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, -123456);
    EXPECT_EQ(u32, 4000000000u);
    EXPECT_EQ(d, 12345678901.5);
    EXPECT_EQ(row.readString(), "战士");
}

TEST(ByteArray, LittleEndianLayout) {
    ByteArray b;
    b.writeShort(0x0102);
    b.writeInt(0x03040506);
    b.writeString("ab");
    EXPECT_EQ(b.bytes(), (std::vector<uint8_t>{0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 2, 0, 'a', 'b'}));
}

TEST(ByteArray, GetValuesReadsByLetters) {
    ByteArray b;
    b.writeInt(7);
    b.writeShort(-3);
    b.writeString("x");
    ByteArray r(b.bytes());
    plat::ValueList v = r.getValues("isz");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].asInt(), 7);
    EXPECT_EQ(v[1].asInt(), -3);
    EXPECT_EQ(v[2].asString(), "x");
    EXPECT_FALSE(r.isShort());

    ByteArray bad(b.bytes());
    plat::ValueList w = bad.getValues("iq");
    EXPECT_TRUE(bad.isShort());
    EXPECT_TRUE(w[1].isNil());
}

// Truncated and malformed inputs: every later read is zero/empty and the flag sticks.
TEST(ByteArray, ShortReadsAreStickyAndZero) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::function<void(ByteArray&)> read;
    };
    std::vector<Case> cases = {
        {"int from 3 bytes", {1, 2, 3}, [](ByteArray& r) { EXPECT_EQ(r.readInt(), 0); }},
        {"double from 7 bytes", {1, 2, 3, 4, 5, 6, 7}, [](ByteArray& r) { EXPECT_EQ(r.readDouble(), 0); }},
        {"string longer than the rest", {10, 0, 'a', 'b'}, [](ByteArray& r) { EXPECT_EQ(r.readString(), ""); }},
        {"string length cut", {1}, [](ByteArray& r) { EXPECT_EQ(r.readString(), ""); }},
        {"packed length beyond the rest", {100, 0, 0, 0, 1}, [](ByteArray& r) { EXPECT_EQ(r.readStringByZip(1), ""); }},
        {"packed bytes not a zlib stream", {3, 0, 0, 0, 1, 2, 3}, [](ByteArray& r) { EXPECT_EQ(r.readStringByZip(1), ""); }},
        {"empty buffer", {}, [](ByteArray& r) { EXPECT_EQ(r.readByte(), 0); }},
        {"int block beyond the rest", {1, 0, 0, 0, 2}, [](ByteArray& r) {
             int32_t v[2] = {7, 7};
             r.readInts(v, 2);
             EXPECT_EQ(v[0], 0);
             EXPECT_EQ(v[1], 0);
         }},
        {"field row beyond the rest", {1, 0, 0, 0, 2, 0, 0, 0, 3}, [](ByteArray& r) {
             int32_t i = 7;
             double d = 7;
             r.readFields(i, d);
             EXPECT_EQ(i, 0);
             EXPECT_EQ(d, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ByteArray r(c.bytes);
        c.read(r);
        EXPECT_TRUE(r.isShort());
        // Sticky: even bytes that are present are no longer read.
        EXPECT_EQ(r.readByte(), 0);
        EXPECT_EQ(r.readString(), "");
    }
}

// Borrowed bytes are read where they lie; every way of keeping or changing them leaves
// the array holding a copy of its own, so the source may change afterwards.
TEST(ByteArray, BorrowedBytesAreCopiedBeforeTheyAreKeptOrWritten) {
    struct Case {
        const char* name;
        std::function<ByteArray(ByteArray&)> take;
        std::vector<uint8_t> expected;
    };
    const std::vector<uint8_t> source = {7, 0, 1, 2, 3};
    const Case cases[] = {
        {"copied", [](ByteArray& b) { return ByteArray(b); }, source},
        {"moved", [](ByteArray& b) { return ByteArray(std::move(b)); }, source},
        {"copy-assigned", [](ByteArray& b) { ByteArray out; out = b; return out; }, source},
        {"move-assigned", [](ByteArray& b) { ByteArray out; out = std::move(b); return out; }, source},
        {"kept", [](ByteArray& b) { b.keepOwnCopy(); return std::move(b); }, source},
        {"asked for as a vector", [](ByteArray& b) { return ByteArray(b.bytes()); }, source},
        {"written", [](ByteArray& b) { b.writeByte(9); return std::move(b); }, {7, 0, 1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = source;
        ByteArray b;
        b.writeInt(5);  // a room of its own, kept while it borrows
        b.borrow(bytes.data(), bytes.size());
        EXPECT_TRUE(b.isBorrowed());
        EXPECT_EQ(b.data(), bytes.data());
        EXPECT_EQ(b.readShort(), 7);
        ByteArray kept = c.take(b);
        bytes.assign(bytes.size(), 0xEE);
        EXPECT_FALSE(kept.isBorrowed());
        EXPECT_EQ(kept.bytes(), c.expected);
    }
    // A copy keeps the read position; the bytes left read as they were.
    std::vector<uint8_t> bytes = source;
    ByteArray b;
    b.borrow(bytes.data(), bytes.size());
    b.readShort();
    b.keepOwnCopy();
    bytes.assign(bytes.size(), 0xEE);
    EXPECT_EQ(b.remaining(), 3u);
    EXPECT_EQ(b.readByte(), 1);
    // Bytes assigned after borrowing are the array's own again.
    b.borrow(bytes.data(), bytes.size());
    b.assign(source.data(), source.size());
    EXPECT_FALSE(b.isBorrowed());
    EXPECT_NE(b.data(), source.data());
    EXPECT_EQ(b.readShort(), 7);
}

// The socket hands every frame on through one kept buffer: each frame reads as itself
// from its start, however long the frames before it were.
TEST(ByteArray, AKeptBufferHoldsExactlyEachFrameHandedOn) {
    ByteArray room;
    uint8_t fill = 0;
    for (size_t size : {6u, 3u, 3u, 0u, 5u, 300u, 1u, 300u, 2u}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> frame(size);
        for (auto& b : frame) b = ++fill;
        room.markShort();  // as when the last frame was read past its end
        room.assign(frame.data(), frame.size());
        EXPECT_EQ(room.bytes(), frame);
        EXPECT_FALSE(room.isShort());
        EXPECT_EQ(room.readByte(), size ? frame[0] : 0);
        EXPECT_EQ(room.isShort(), size == 0);
    }
}

TEST(ByteArray, PackedStringAboveTheCapIsRefused) {
    std::string big(ByteArray::kMaxInflated + 10, 'a');
    ByteArray b;
    b.writeStringByZip(big);
    ByteArray r(b.bytes());
    EXPECT_EQ(r.readStringByZip(1), "");
    EXPECT_TRUE(r.isShort());
}

TEST(ByteArray, InvalidUtf8IsReplaced) {
    struct Case {
        std::string in, out;
    };
    const std::string R = "\xEF\xBF\xBD";
    std::vector<Case> cases = {
        {"ok", "ok"},
        {"\xE6\x88\x98", "\xE6\x88\x98"},  // one Chinese character
        {"a\xFF" "b", "a" + R + "b"},
        {"\xE6\x88", R + R},               // cut three-byte sequence
        {"\xC0\xAF", R + R},               // overlong form
        {"\xED\xA0\x80", R + R + R},       // surrogate
        // Three-byte leads whose second byte has a narrower range.
        {"\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF", "\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF"},
        {"\xE0\x9F\xBF", R + R + R},       // overlong three-byte form
        // Runs of characters, checked two at a time: a cut one, a surrogate, an overlong
        // form and a lone continuation byte inside the run.
        {"\xE6\x88\x98\xE6\x88\x98\xE6\x88\x98\xE6\x88" "a\xE6\x88\x98", "\xE6\x88\x98\xE6\x88\x98\xE6\x88\x98" + R + R + "a\xE6\x88\x98"},
        {"\xE6\x88\x98\xE6\x88\x98\xED\xA0\x80\xE6\x88\x98", "\xE6\x88\x98\xE6\x88\x98" + R + R + R + "\xE6\x88\x98"},
        {"\xE6\x88\x98\xE0\x80\x80\xE6\x88\x98\xE6\x88\x98", "\xE6\x88\x98" + R + R + R + "\xE6\x88\x98\xE6\x88\x98"},
        {"\xE6\x88\x98\xE6\x88\x98\x88\xE6\x88\x98", "\xE6\x88\x98\xE6\x88\x98" + R + "\xE6\x88\x98"},
        // Long runs, checked a word at a time: the bad byte at a word's end, after a
        // character, twice in a row, last.
        {"abcdefg\xFFhijklmnopq", "abcdefg" + R + "hijklmnopq"},
        {"seed_0123456789\xE6\x88\x98_abcdefgh\x80", "seed_0123456789\xE6\x88\x98_abcdefgh" + R},
        {"\xE6\x88\x98" "abcdefghij\xFF\xFEklmnopqrs", "\xE6\x88\x98" "abcdefghij" + R + R + "klmnopqrs"},
        {"\xF0\x9F\x98\x80 0123456789 \xF4\x90\x80\x80", "\xF0\x9F\x98\x80 0123456789 " + R + R + R + R},
        // The last part word, read overlapping the word before: bad in it, a character
        // just before it, eight and nine bytes.
        {"seed_abcdef\xFF", "seed_abcdef" + R},
        {"seed_abcdefgh\x80ij", "seed_abcdefgh" + R + "ij"},
        {"\xE6\x88\x98seed_abc", "\xE6\x88\x98seed_abc"},
        {"abcdefg\xFF", "abcdefg" + R},
        {"abcdefgh\xFF", "abcdefgh" + R},
    };
    for (const auto& c : cases) {
        ByteArray b;
        b.writeString(c.in);
        ByteArray r(b.bytes());
        EXPECT_EQ(r.readString(), c.out);
    }
}

// Short texts are checked and copied by whole words: every length up to past the word
// sizes, a high byte at each place or none, read into a string that held a longer or a
// shorter text (its room is reused) or nothing.
TEST(ByteArray, ShortTextsReadIntoAnyStringAsTheyWereWritten) {
    for (size_t n = 0; n <= 20; ++n) {
        for (size_t bad = 0; bad <= n; ++bad) {
            std::string in;
            for (size_t i = 0; i < n; ++i) in += static_cast<char>('a' + i);
            if (bad < n) in[bad] = '\xFF';
            for (const std::string before : {"", "xy", "0123456789abcdefghijklmnopqrstuvwxyz"}) {
                ByteArray b;
                b.writeString(in);
                b.writeInt(7);
                ByteArray r(b.bytes());
                std::string out = before;
                r.readString(out);
                EXPECT_EQ(out, plat::sanitizeUtf8(in)) << n << " " << bad << " " << before;
                EXPECT_EQ(r.readInt(), 7);
            }
        }
    }
}

TEST(ByteArray, OverlongWriteIsCutAtACharacterBoundary) {
    std::string s;
    while (s.size() < 70000) s += "战";
    ByteArray b;
    b.writeString(s);
    ByteArray r(b.bytes());
    std::string back = r.readString();
    EXPECT_LE(back.size(), 65535u);
    EXPECT_EQ(back.size() % 3, 0u);
    EXPECT_EQ(back.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(MessageTable, IdsAndNamesAreUniqueAndPrefixesMatchDirection) {
    std::set<uint16_t> ids;
    std::set<std::string_view> names;
    for (const auto& k : plat::messageKinds()) {
        EXPECT_TRUE(ids.insert(k.id).second) << "duplicate id " << k.id;
        EXPECT_TRUE(names.insert(k.name).second) << "duplicate name " << k.name;
        bool request = k.name.starts_with("cReq") || k.name == "cCountDownFinish";
        EXPECT_EQ(k.dir == plat::MsgDir::ToServer, request) << k.name;
        EXPECT_EQ(plat::findMessage(k.id), &k);
        EXPECT_EQ(plat::findMessage(k.name), &k);
    }
    EXPECT_EQ(plat::findMessage(uint16_t{0}), nullptr);
    EXPECT_EQ(plat::messageName(0), "?");
}
