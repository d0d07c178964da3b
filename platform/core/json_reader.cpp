/*
 * Turns JSON text into a Value by recursive descent in a single forward pass. document() starts
 * value(), which picks a method by the first byte, and object() and list() call value() again for
 * what they hold. The methods share one cursor, i, and on success leave it just past what they
 * read. A false result ends the whole parse, so a failing method restores neither the cursor nor
 * its output, and document() drops the partial Value.
 */
#include "platform/core/json_reader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/core/utf8.h"

namespace plat {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : s(text) {}

    std::optional<Value> document() {
        if (s.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
        Value v;
        if (!value(v, 0)) return std::nullopt;
        space();
        if (i != s.size()) return std::nullopt;
        return v;
    }

private:
    void space() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
    }
    bool literal(std::string_view word) {
        if (s.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    }

    bool value(Value& out, int depth) {
        space();
        if (i >= s.size()) return false;
        switch (s[i]) {
        // The depth counts open containers: the outermost gets 1, so 512 nested ones are read and
        // the 513th is refused.
        case '{': return object(out, depth + 1);
        case '[': return list(out, depth + 1);
        case '"': {
            std::string text;
            if (!string(text)) return false;
            out = Value(std::move(text));
            return true;
        }
        case 't': out = Value(true); return literal("true");
        case 'f': out = Value(false); return literal("false");
        case 'n': out = Value(); return literal("null");
        default: return number(out);
        }
    }

    bool object(Value& out, int depth) {
        if (depth > kJsonMaxDepth) return false;
        ++i;  // '{'
        ValueMap map;
        space();
        if (i < s.size() && s[i] == '}') {
            ++i;
            out = Value(std::move(map));
            return true;
        }
        std::string key;
        for (;;) {
            space();
            if (i >= s.size() || s[i] != '"' || !string(key)) return false;
            space();
            if (i >= s.size() || s[i] != ':') return false;
            ++i;
            Value v;
            if (!value(v, depth)) return false;
            map.insert_or_assign(std::move(key), std::move(v));  // a later value of a key wins
            // A moved-from string has no defined content, and string() appends, so the next key
            // must start from a cleared one.
            key.clear();
            space();
            if (i >= s.size()) return false;
            if (s[i] == ',') {
                // The loop then demands a quote, so {"a":1,} fails at the brace.
                ++i;
                continue;
            }
            if (s[i] != '}') return false;
            ++i;
            out = Value(std::move(map));
            return true;
        }
    }

    bool list(Value& out, int depth) {
        if (depth > kJsonMaxDepth) return false;
        ++i;  // '['
        ValueList items;
        space();
        if (i < s.size() && s[i] == ']') {
            ++i;
            out = Value(std::move(items));
            return true;
        }
        for (;;) {
            // The item is parsed in place. Nested lists fill their own vectors, so this reference
            // holds until the next round. After a trailing comma value() meets the ']' and fails
            // in number().
            items.emplace_back();
            if (!value(items.back(), depth)) return false;
            space();
            if (i >= s.size()) return false;
            if (s[i] == ',') {
                ++i;
                continue;
            }
            if (s[i] != ']') return false;
            ++i;
            out = Value(std::move(items));
            return true;
        }
    }

    // JSON's number grammar, read as the nearest double.
    bool number(Value& out) {
        const size_t start = i;
        auto digits = [&] {
            const size_t from = i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
            return i > from;
        };
        if (i < s.size() && s[i] == '-') ++i;
        // A leading zero stands alone: for "01" the number ends after the 0, and the caller then
        // refuses the 1.
        if (i < s.size() && s[i] == '0') ++i;
        else if (!digits()) return false;
        bool integral = true;
        if (i < s.size() && s[i] == '.') {
            ++i;
            integral = false;
            if (!digits()) return false;
        }
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            integral = false;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            if (!digits()) return false;
        }
        // Most numbers from the server are small integers: exact in a double, no parse.
        if (integral && i - start <= 15) {
            // Fifteen characters, the sign included, stay below 2^53, so long long and double both
            // hold them exactly.
            long long whole = 0;
            for (size_t k = start + (s[start] == '-'); k < i; ++k) whole = whole * 10 + (s[k] - '0');
            // Negating after the conversion keeps the sign of "-0"; an integer zero would lose it.
            out = Value(s[start] == '-' ? -double(whole) : double(whole));
            return true;
        }
        double n = 0;
        // The grammar was checked above, so from_chars must use up the whole span; stopping short
        // is a failure.
        auto [end, err] = std::from_chars(s.data() + start, s.data() + i, n);
        if (err == std::errc::result_out_of_range) {
            // Too small for a double reads as the nearest (0 or below the normal range);
            // too large has no value.
            n = std::strtod(std::string(s.substr(start, i - start)).c_str(), nullptr);
            // strtod gives infinity for 1e999, which is refused, and 0 for 1e-999, which is kept.
            if (!std::isfinite(n)) return false;
        } else if (err != std::errc() || end != s.data() + i) {
            return false;
        }
        out = Value(n);
        return true;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool unit(unsigned& u) {  // the four hex digits after "\u"
        if (i + 4 > s.size()) return false;
        u = 0;
        for (int k = 0; k < 4; ++k) {
            int h = hex(s[i + k]);
            if (h < 0) return false;
            // Each digit shifts the earlier ones up four bits: 00e9 goes 0, 0, 0xE, 0xE9.
            u = u << 4 | unsigned(h);
        }
        i += 4;
        return true;
    }
    // Writes a code point as UTF-8, with the lead byte holding the top bits and each later byte
    // six more. U+20AC becomes E2 82 AC. escape() has already ruled out lone surrogates, and a
    // pair reaches at most U+10FFFF, so four bytes are enough.
    static void append(unsigned cp, std::string& out) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6);
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | cp >> 18);
            out += char(0x80 | (cp >> 12 & 0x3F));
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    // Enters with i on the backslash and, on success, leaves it after the whole escape, both
    // halves of a surrogate pair included.
    bool escape(std::string& out) {
        if (++i >= s.size()) return false;  // past the backslash
        const char c = s[i++];
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        unsigned cp = 0;
        if (!unit(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low half alone
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (s.substr(i, 2) != "\\u") return false;
            i += 2;
            if (!unit(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        append(cp, out);
        return true;
    }

    // A string from its opening quote; `out` is appended to.
    bool string(std::string& out) {
        ++i;  // '"'
        size_t run = i;  // the start of the bytes not yet copied
        while (i < s.size()) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                // Non-ASCII bytes are only stepped over here and stay in the run; when the first
                // check answers 0, sequenceAt decides, and its 0 refuses the string.
                const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
                if (size_t common = utf8::commonThreeByteRun(p, s.size() - i)) {
                    i += common;
                    continue;
                }
                const size_t len = utf8::sequenceAt(s, i);
                if (!len) return false;
                i += len;
            } else if (c == '"') {
                out.append(s.substr(run, i - run));
                ++i;
                return true;
            } else if (c == '\\') {
                out.append(s.substr(run, i - run));
                if (!escape(out)) return false;
                // The next run starts after the escape, so its raw characters are not copied as
                // well.
                run = i;
            } else if (c < 0x20) {
                return false;  // a control character must be escaped
            } else {
                ++i;
            }
        }
        return false;
    }

    std::string_view s;
    // Must not pass s.size(): substr throws when its start is beyond the end, so check before
    // stepping.
    size_t i = 0;
};

}  // namespace

std::optional<Value> readJson(std::string_view text) { return Reader(text).document(); }

}  // namespace plat
