#include "src/app/ui/layout_parser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "src/app/number_text.h"

namespace app {

namespace {

// Indexed by LayoutKey.
constexpr std::string_view kKeyNames[kLayoutKeyCount] = {
    "n",   "id",  "parent", "type", "x",  "y",   "w",     "h",      "ax", "ay",  "v",   "r",
    "c",   "d",   "res",    "sel",  "dis", "ss",  "sx",    "sy",     "sw", "sh",  "fs",  "text",
    "color", "tcolor", "ht", "vt",  "nbf", "nnf", "selstate", "ud",  "fr", "olc", "ols",
};

// Keys are short: up to eight bytes packed into one integer compare at once. Longer
// names (and the empty one) pack to 0, which no known key has.
constexpr uint64_t packKey(std::string_view s) {
    if (s.empty() || s.size() > 8) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < s.size(); ++i) v |= uint64_t(uint8_t(s[i])) << (8 * i);
    return v;
}

// A table from packed name to key with one slot per name: the multiplier is searched
// at compile time so that no two known keys share a slot, and a lookup is one compare.
constexpr size_t kKeySlotBits = 7;
constexpr size_t kKeySlots = size_t(1) << kKeySlotBits;

constexpr size_t keySlotOf(uint64_t packed, uint64_t multiplier) {
    return size_t((packed * multiplier) >> (64 - kKeySlotBits));
}

constexpr bool keysApart(uint64_t multiplier) {
    bool used[kKeySlots] = {};
    for (std::string_view name : kKeyNames) {
        size_t s = keySlotOf(packKey(name), multiplier);
        if (used[s]) return false;
        used[s] = true;
    }
    return true;
}

constexpr uint64_t findKeyMultiplier() {
    for (uint64_t m = 0x9E3779B97F4A7C15ull;; m += 0x2545F4914F6CDD1Dull * 2)
        if (keysApart(m)) return m;
}
constexpr uint64_t kKeyMultiplier = findKeyMultiplier();

struct KeyTable {
    uint64_t packed[kKeySlots] = {};
    uint8_t key[kKeySlots] = {};
};

constexpr KeyTable makeKeyTable() {
    KeyTable t;
    for (size_t s = 0; s < kKeySlots; ++s) t.key[s] = uint8_t(LayoutKey::Count);
    for (size_t k = 0; k < kLayoutKeyCount; ++k) {
        uint64_t p = packKey(kKeyNames[k]);
        size_t s = keySlotOf(p, kKeyMultiplier);
        t.packed[s] = p;
        t.key[s] = uint8_t(k);
    }
    return t;
}
constexpr KeyTable kKeyTable = makeKeyTable();

constexpr bool everyKeyNamedOnce() {
    for (size_t k = 0; k < kLayoutKeyCount; ++k) {
        if (packKey(kKeyNames[k]) == 0) return false;
        for (size_t j = 0; j < k; ++j)
            if (kKeyNames[j] == kKeyNames[k]) return false;
    }
    return true;
}
static_assert(everyKeyNamedOnce(), "every LayoutKey needs its own name of 1 to 8 letters");

// An empty slot answers Count whatever it is asked.
LayoutKey keyOfPacked(uint64_t packed) {
    size_t s = keySlotOf(packed, kKeyMultiplier);
    return kKeyTable.packed[s] == packed ? LayoutKey(kKeyTable.key[s]) : LayoutKey::Count;
}

// Character classes of the syntax, ASCII only: the locale must not change them.
enum : uint8_t {
    kSpace = 1, kIdentStart = 2, kIdentChar = 4, kDigit = 8, kSkipStart = 32,
    kNumberTail = 64,  // what may not follow a short integer: it would be a longer number or a word
};

constexpr std::array<uint8_t, 256> makeClasses() {
    std::array<uint8_t, 256> t{};
    for (unsigned char c : {' ', '\t', '\r', '\f', '\v'}) t[c] |= kSpace;  // '\n' counts lines apart
    for (int c = 'a'; c <= 'z'; ++c) t[c] |= kIdentStart | kIdentChar;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] |= kIdentStart | kIdentChar;
    t['_'] |= kIdentStart | kIdentChar;
    for (int c = '0'; c <= '9'; ++c) t[c] |= kIdentChar | kDigit;
    for (unsigned char c : {' ', '\t', '\r', '\f', '\v', '\n', '-'}) t[c] |= kSkipStart;
    for (int c = 0; c < 256; ++c)
        if (t[c] & kIdentChar) t[c] |= kNumberTail;
    t['.'] |= kNumberTail;
    return t;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();

bool is(char c, uint8_t cls) { return kClasses[uint8_t(c)] & cls; }

// The first eight bytes at `p` as packKey packs them.
uint64_t loadPacked(const char* p) {
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, sizeof v);
    } else {
        for (size_t i = 0; i < 8; ++i) v |= uint64_t(uint8_t(p[i])) << (8 * i);
    }
    return v;
}

// Word-wide tests: a one in each byte, and each byte's high bit.
constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;

// The high bit of each byte of `v` that is zero (exact for the first such byte, which is
// all the callers read).
constexpr uint64_t zeroBytes(uint64_t v) { return (v - kOnes) & ~v & kHighs; }

// The bytes of a packed word that a name of each length fills.
constexpr uint64_t kPackMasks[9] = {0, 0xff, 0xffff, 0xffffff, 0xffffffff, 0xffffffffffull, 0xffffffffffffull,
                                    0xffffffffffffffull, ~0ull};

// Powers of ten that a double holds exactly, for decimals of up to 15 digits.
constexpr double kExactTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

LayoutKey layoutKeyOf(std::string_view name) { return keyOfPacked(packKey(name)); }

// A hand-written scanner for exactly the layout form: one assignment, a list of flat
// records, values that are strings, numbers or booleans, and "--" line comments. Keys and
// strings stay views into the text; an escaped string is resolved over its own bytes,
// which are never read again.
class LayoutParser {
public:
    // `text` holds `size` bytes and kLayoutTextPadding zero bytes after them.
    // `out` already holds the text; its field and record lists are refilled, keeping
    // their room from an earlier file.
    LayoutParser(LayoutRecords& out, size_t size)
        : mBegin(out.mText.get()), mEnd(out.mText.get() + size), mOut(out) {
        mPos = mLineStart = mBegin;
        std::memset(mEnd, 0, kLayoutTextPadding);
        mOut.mRecords.clear();
        mOut.mRecords.reserve(size / 96 + 1);
        // Most fields take eight bytes or more: room for an eighth of the text, grown
        // while a denser file needs more; the room stays for the next file.
        if (mOut.mFieldRoom < size / 8 + 1) growFields(0, size / 8 + 1);
        mNextField = mOut.mFields.get();
        mFieldsEnd = mNextField + mOut.mFieldRoom;
    }

    bool run(LayoutParseError* error) {
        if (!parseFile()) {
            if (error) *error = mError;
            mOut.mRecords.clear();
            return false;
        }
        for (auto& r : mOut.mRecords) r.mFields = mOut.mFields.get() + r.mFirst;
        return true;
    }

private:
    bool atEnd() const { return mPos >= mEnd; }

    // The field room made `room` fields large, its first `used` fields kept.
    [[gnu::noinline]] void growFields(size_t used, size_t room) {
        auto larger = std::make_unique_for_overwrite<LayoutField[]>(room);
        std::copy(mOut.mFields.get(), mOut.mFields.get() + used, larger.get());
        mOut.mFields = std::move(larger);
        mOut.mFieldRoom = room;
        mNextField = mOut.mFields.get() + used;
        mFieldsEnd = mOut.mFields.get() + room;
    }

    size_t fieldsUsed(const LayoutField* next) const { return size_t(next - mOut.mFields.get()); }

    // Faults are rare: kept out of line, so the scanning paths stay small.
    [[gnu::cold, gnu::noinline]] bool fail(std::string_view message, std::string_view name = {},
                                           std::string_view after = {}) {
        if (mError.message.empty()) {
            mError.line = mLine;
            mError.column = static_cast<int>(mPos - mLineStart) + 1;
            mError.message.append(message).append(name).append(after);
        }
        return false;
    }

    void passLineBreak() {
        ++mLine;
        mLineStart = ++mPos;
    }

    void skipSpaceAndComments() {
        if (is(*mPos, kSkipStart)) skipSpaceAndCommentsFrom();
    }

    void skipSpaceAndCommentsFrom() {
        while (true) {
            char c = *mPos;
            if (is(c, kSpace)) {
                ++mPos;
            } else if (c == '\n') {
                passLineBreak();
            } else if (c == '-' && mPos[1] == '-') {
                auto* lineEnd = static_cast<char*>(std::memchr(mPos, '\n', size_t(mEnd - mPos)));
                mPos = lineEnd ? lineEnd : mEnd;
            } else {
                return;
            }
        }
    }

    bool expect(char c, const char* what) {
        skipSpaceAndComments();
        if (*mPos != c || atEnd()) return fail("expected ", what);
        ++mPos;
        return true;
    }

    // At a letter or '_': the identifier that starts there.
    std::string_view identifier() {
        char* start = mPos;
        char* end = start + 1;
        while (is(*end, kIdentChar)) ++end;
        mPos = end;
        return std::string_view(start, size_t(end - start));
    }

    bool parseFile() {
        if (uint8_t(mPos[0]) == 0xEF && uint8_t(mPos[1]) == 0xBB && uint8_t(mPos[2]) == 0xBF)
            mPos += 3;  // a byte-order mark some editors write
        skipSpaceAndComments();
        if (!is(*mPos, kIdentStart) || identifier() != "LUA_RET") return fail("expected LUA_RET={");
        if (!expect('=', "'=' after LUA_RET")) return false;
        if (!expect('{', "'{' to open the record list")) return false;
        while (true) {
            skipSpaceAndComments();
            if (atEnd()) return fail("record list is not closed");
            if (*mPos == '}') {
                ++mPos;
                break;
            }
            if (!parseRecord()) return false;
            skipSpaceAndComments();
            if (atEnd()) return fail("record list is not closed");
            if (*mPos == ',' || *mPos == ';') {
                ++mPos;
            } else if (*mPos != '}') {
                return fail("expected ',' or '}' after a record");
            }
        }
        skipSpaceAndComments();
        if (!atEnd()) return fail("unexpected text after the record list");
        return true;
    }

    // The scanning position stays in `p` while the usual forms are read in line; mPos is
    // brought up to date around every call to a slower path and before a fault.
    bool parseRecord() {
        if (*mPos != '{') return fail("expected '{' to open a record");
        WidgetRecord& record = mOut.mRecords.emplace_back();
        record.line = mLine;
        LayoutField* next = mNextField;  // in a register while the record is read
        record.mFirst = uint32_t(fieldsUsed(next));
        uint32_t count = 0;  // fields of this record so far
        char* p = mPos + 1;
        // Blanks and comments are skipped only where the next token is not already there.
        while (true) {
            if (!is(*p, kIdentStart)) {
                mPos = p;
                skipSpaceAndComments();
                p = mPos;
                if (!is(*p, kIdentStart)) {
                    if (atEnd()) return fail("record is not closed");
                    if (*p != '}') return fail("expected a key");
                    ++p;
                    break;
                }
            }
            if (next == mFieldsEnd) {
                growFields(fieldsUsed(next), mOut.mFieldRoom * 2);
                next = mNextField;
            }
            LayoutField& field = *next++;
            ++count;
            LayoutKey known = readKey(p, field.key);
            if (*p == '=') {  // the usual case: no blank before '='
                ++p;
            } else {
                mPos = p;
                if (!expect('=', "'=' after key")) return false;
                p = mPos;
            }
            if (!readInLine(p, field)) {
                mPos = p;
                if (!parseValue(field)) return false;
                p = mPos;
            }
            // Another key lands in the spare slot; a field past the slots' reach is marked
            // as such and found by its name.
            record.mSlots[size_t(known)] = uint8_t(std::min(count, uint32_t(WidgetRecord::kSlotPastReach)));
            char c = *p;
            if (c != ',' && c != ';' && c != '}') {
                mPos = p;
                skipSpaceAndComments();
                p = mPos;
                c = *p;
            }
            if (c == ',' || c == ';') {
                ++p;
            } else if (c != '}') {
                mPos = p;
                return fail("expected ',' or '}' after the value of ", field.key);
            }
        }
        mPos = p;
        mNextField = next;
        record.mCount = count;
        return true;
    }

    // At a letter or '_': the key that starts there, and which known key it is.
    static LayoutKey readKey(char*& p, std::string_view& key) {
        const char* start = p;
        uint64_t word = loadPacked(p);
        ++p;
        while (is(*p, kIdentChar)) ++p;
        size_t length = size_t(p - start);
        key = std::string_view(start, length);
        return keyOfPacked(length <= 8 ? word & kPackMasks[length] : 0);
    }

    // The usual forms, told apart by their first byte; false (nothing read) for any other.
    bool readInLine(char*& p, LayoutField& out) const {
        switch (*p) {
        case '"':
        case '\'': return readPlainString(p, out);
        case 't':
        case 'f': return readBoolean(p, out);
        default: return readShortNumber(p, out);
        }
    }

    // Most values are short integers or decimals ("750", "-12", "0.5"): read in line. Up
    // to 15 digits, the digits and the power of ten they are divided by are exact in a
    // double, so one division rounds as the general reader does. False (nothing read)
    // for any other value.
    static bool readShortNumber(char*& p, LayoutField& out) {
        const bool negative = *p == '-';
        char* digits = p + (negative ? 1 : 0);
        {
            // Up to seven digits, told and valued word-wide without a branch on each.
            uint64_t word = loadPacked(digits);
            uint64_t above = word + kOnes * (0x7f - '9');
            uint64_t below = word - kOnes * '0';
            uint64_t nonDigits = (above | below | word) & kHighs;
            size_t n = nonDigits ? size_t(std::countr_zero(nonDigits)) / 8 : 8;
            // The byte after the digits, from the word already read (no second load on
            // the way to the branch).
            const char after = char(word >> ((8 * n) & 63));
            if (n >= 1 && n <= 7 && !is(after, kNumberTail)) {
                uint64_t v = (word - kOnes * '0') << (8 * (8 - n));
                v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
                v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
                v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
                double d = double(int64_t(v));
                out.kind = LayoutField::Kind::Number;
                out.number = negative ? -d : d;
                p = digits + n;
                return true;
            }
        }
        unsigned d = unsigned(uint8_t(*digits)) - '0';
        if (d > 9) return false;
        uint64_t value = d;  // wraps past 15 digits, where it is not used
        char* end = digits + 1;
        while ((d = unsigned(uint8_t(*end)) - '0') <= 9) value = value * 10 + d, ++end;
        size_t count = size_t(end - digits);
        size_t fraction = 0;
        if (*end == '.') {
            char* from = end + 1;
            for (end = from; (d = unsigned(uint8_t(*end)) - '0') <= 9; ++end) value = value * 10 + d;
            fraction = size_t(end - from);
            if (fraction == 0) return false;
            count += fraction;
        }
        if (count > 15 || is(*end, kNumberTail)) return false;
        double v = double(int64_t(value));
        if (fraction) v /= kExactTens[fraction];  // most are integers: no division
        out.kind = LayoutField::Kind::Number;
        out.number = negative ? -v : v;
        p = end;
        return true;
    }

    // `true` or `false`, read in line; false (nothing read) for any other value.
    static bool readBoolean(char*& p, LayoutField& out) {
        constexpr uint64_t kTrue = packKey("true"), kFalse = packKey("false");
        uint64_t word = loadPacked(p);
        size_t length = (word & kPackMasks[4]) == kTrue ? 4 : (word & kPackMasks[5]) == kFalse ? 5 : 0;
        if (length == 0 || is(p[length], kIdentChar)) return false;
        out.kind = LayoutField::Kind::Bool;
        out.flag = length == 4;
        p += length;
        return true;
    }

    // A string without escapes, read in line; false (nothing read) for any other value.
    bool readPlainString(char*& p, LayoutField& out) const {
        const char quote = *p;
        if (quote != '"' && quote != '\'') return false;
        char* end = stringRunEnd(p + 1, quote);
        if (*end != quote || end >= mEnd) return false;
        out.kind = LayoutField::Kind::String;
        out.text = std::string_view(p + 1, size_t(end - p - 1));
        p = end + 1;
        return true;
    }

    bool parseValue(LayoutField& out) {
        const char c = *mPos;
        if (is(c, kDigit) || (c == '-' && is(mPos[1], kDigit))) return parseNumber(out);
        if (c == '"' || c == '\'') return parseString(out);
        if (is(c, kSkipStart)) {  // blanks or a comment before the value
            const char* before = mPos;
            skipSpaceAndCommentsFrom();
            if (mPos != before) return parseValue(out);
        }
        if (c == '-' || c == '.') return parseNumber(out);
        if (is(c, kIdentStart)) {
            std::string_view word = identifier();
            out.kind = LayoutField::Kind::Bool;
            if (word == "true") return out.flag = true, true;
            if (word == "false") return out.flag = false, true;
            return fail("unknown word '", word, "' as a value");
        }
        if (atEnd() || c == ',' || c == '}') return fail("missing value");
        return fail("a value must be a string, a number, true or false");
    }

    // Up to the next quote of this kind, escape, line break or the end of the text,
    // eight bytes a step: strings are of every length, and a walk a byte at a time
    // ends where the processor guessed it would not. The padding after the text is
    // zeros, which stop the search too.
    char* stringRunEnd(char* from, char quote) const {
        const uint64_t quotes = kOnes * uint8_t(quote);
        while (true) {
            uint64_t w = loadPacked(from);
            uint64_t stops = zeroBytes(w ^ quotes) | zeroBytes(w ^ (kOnes * '\\')) | zeroBytes(w ^ (kOnes * '\n')) |
                             zeroBytes(w);
            if (!stops) {
                from += 8;
                continue;
            }
            from += std::countr_zero(stops) / 8;
            if (*from != 0 || from >= mEnd) return from;
            ++from;  // a zero byte inside the text is part of the string
        }
    }

    bool parseString(LayoutField& out) {
        const char quote = *mPos++;
        char* const start = mPos;
        char* write = nullptr;  // where resolved bytes go once an escape was seen
        while (true) {
            char* run = stringRunEnd(mPos, quote);
            if (write) {
                std::memmove(write, mPos, size_t(run - mPos));
                write += run - mPos;
            }
            mPos = run;
            if (atEnd()) return fail("string is not closed");
            char c = *mPos;
            if (c == quote) break;
            if (c == '\n') return fail("line break inside a string (write \\n)");
            if (!write) write = mPos;
            ++mPos;  // the backslash
            switch (*mPos) {
            case 'n': *write++ = '\n'; break;
            case 't': *write++ = '\t'; break;
            case 'r': *write++ = '\r'; break;
            case '\\': *write++ = '\\'; break;
            case '"': *write++ = '"'; break;
            case '\'': *write++ = '\''; break;
            case '\n':  // a backslash before a real line break keeps it
                *write++ = '\n';
                passLineBreak();
                continue;
            case '\r':
                *write++ = '\n';
                if (mPos[1] == '\n') {
                    ++mPos;
                    passLineBreak();
                    continue;
                }
                break;
            default: return fail("unknown escape in a string");
            }
            ++mPos;
        }
        out.kind = LayoutField::Kind::String;
        out.text = std::string_view(start, size_t((write ? write : mPos) - start));
        ++mPos;  // the closing quote
        return true;
    }

    bool parseNumber(LayoutField& out) {
        char* start = mPos;
        bool negative = *mPos == '-';
        if (negative) ++mPos;
        bool digits = false;
        long long whole = 0;
        size_t wholeDigits = 0;
        while (is(*mPos, kDigit)) {
            if (wholeDigits < 18) whole = whole * 10 + (*mPos - '0');
            ++wholeDigits;
            ++mPos, digits = true;
        }
        out.kind = LayoutField::Kind::Number;
        if (digits && wholeDigits <= 15 && !is(*mPos, kNumberTail)) {  // an integer after blanks
            double v = double(whole);
            out.number = negative ? -v : v;
            return true;
        }
        if (*mPos == '.') {
            ++mPos;
            char* fraction = mPos;
            uint64_t scaled = uint64_t(whole);
            while (is(*mPos, kDigit)) {
                if (wholeDigits + size_t(mPos - fraction) < 18) scaled = scaled * 10 + uint64_t(*mPos - '0');
                ++mPos, digits = true;
            }
            // A short decimal ("0.5", "-12.25") is its digits over a power of ten, both
            // exact in a double: one division rounds as the general reader does.
            size_t fractionDigits = size_t(mPos - fraction);
            if (fractionDigits > 0 && wholeDigits + fractionDigits <= 15 && !is(*mPos, kIdentChar)) {
                double v = double(scaled) / kExactTens[fractionDigits];
                out.number = negative ? -v : v;
                return true;
            }
        }
        if (!digits) return fail("malformed number");
        if (*mPos == 'e' || *mPos == 'E') {
            ++mPos;
            if (*mPos == '+' || *mPos == '-') ++mPos;
            if (!is(*mPos, kDigit)) return fail("malformed number");
            while (is(*mPos, kDigit)) ++mPos;
        }
        if (is(*mPos, kIdentChar)) return fail("malformed number");
        auto value = numtext::readNumber(std::string_view(start, size_t(mPos - start)));
        if (!value) return fail("number out of range");
        out.number = *value;
        return true;
    }

    char* const mBegin;
    char* const mEnd;
    char* mPos;
    char* mLineStart;
    LayoutField* mNextField = nullptr;  // the next free field of the room
    LayoutField* mFieldsEnd = nullptr;
    int mLine = 1;
    LayoutParseError mError;
    LayoutRecords& mOut;
};

bool parseLayoutInPlace(LayoutRecords& records, size_t size, LayoutParseError* error) {
    return LayoutParser(records, size).run(error);
}

}  // namespace app
