#include "src/app/ui/layout_records.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "platform/core/log.h"
#include "src/app/number_text.h"

namespace app {

namespace {
// Keys are one to a few letters: comparing them inline beats a call to memcmp.
bool sameKey(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
}  // namespace

const plat::Value* WidgetRecord::find(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (sameKey(k, key)) return &v;
    return nullptr;
}

const plat::Value& WidgetRecord::get(std::string_view key) const {
    static const plat::Value kNil;
    const plat::Value* v = find(key);
    return v ? *v : kNil;
}

void WidgetRecord::set(std::string_view key, plat::Value value) {
    for (auto& [k, v] : fields) {
        if (sameKey(k, key)) {
            v = std::move(value);
            return;
        }
    }
    fields.emplace_back(std::string(key), std::move(value));
}

std::string WidgetRecord::str(std::string_view key, const std::string& def) const {
    const auto& v = get(key);
    if (v.isString()) return v.asString();
    if (v.isNumber()) return v.toString();
    return def;
}

double WidgetRecord::num(std::string_view key, double def) const {
    const auto& v = get(key);
    if (v.isNumber()) return v.asNumber();
    if (v.isString()) {
        if (auto n = v.toNumber()) return *n;
    }
    return def;
}

bool WidgetRecord::flag(std::string_view key, bool def) const {
    const auto& v = get(key);
    return v.isBool() ? v.asBool() : def;
}

std::string LayoutParseError::describe() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

namespace {

// A hand-written scanner for exactly the layout form: one assignment, a list of flat
// records, values that are strings, numbers or booleans, and "--" line comments.
class Parser {
public:
    static constexpr size_t kTypicalKeys = 16;

    explicit Parser(std::string_view text) : mText(text) {}

    std::optional<std::vector<WidgetRecord>> run(LayoutParseError* error) {
        std::vector<WidgetRecord> records;
        records.reserve(static_cast<size_t>(std::count(mText.begin(), mText.end(), '\n')) + 1);
        if (parseFile(records)) return records;
        if (error) *error = mError;
        return std::nullopt;
    }

private:
    bool atEnd() const { return mPos >= mText.size(); }
    char peek(size_t ahead = 0) const { return mPos + ahead < mText.size() ? mText[mPos + ahead] : '\0'; }
    void advance() {
        if (atEnd()) return;
        if (mText[mPos] == '\n') {
            ++mLine;
            mLineStart = mPos + 1;
        }
        ++mPos;
    }

    bool fail(std::string message) {
        if (mError.message.empty()) {
            mError.line = mLine;
            mError.column = static_cast<int>(mPos - mLineStart) + 1;
            mError.message = std::move(message);
        }
        return false;
    }

    void skipSpaceAndComments() {
        while (!atEnd()) {
            char c = peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                advance();
            } else if (c == '-' && peek(1) == '-') {
                while (!atEnd() && peek() != '\n') advance();
            } else if (static_cast<unsigned char>(c) == 0xEF && static_cast<unsigned char>(peek(1)) == 0xBB &&
                       static_cast<unsigned char>(peek(2)) == 0xBF && mPos == 0) {
                advance(), advance(), advance();  // a byte-order mark some editors write
            } else {
                break;
            }
        }
    }

    bool expect(char c, const char* what) {
        skipSpaceAndComments();
        if (peek() != c || atEnd()) return fail(std::string("expected ") + what);
        advance();
        return true;
    }

    // ASCII only, as the key and word syntax is; the locale must not change it.
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c); }

    // Identifiers and the rest of a token never hold a line break, so they skip the
    // line bookkeeping of advance().
    std::string_view identifier() {
        size_t start = mPos;
        while (mPos < mText.size() && isIdentChar(mText[mPos])) ++mPos;
        return mText.substr(start, mPos - start);
    }

    bool parseFile(std::vector<WidgetRecord>& records) {
        skipSpaceAndComments();
        if (!isIdentStart(peek()) || identifier() != "LUA_RET") return fail("expected LUA_RET={");
        if (!expect('=', "'=' after LUA_RET")) return false;
        if (!expect('{', "'{' to open the record list")) return false;
        while (true) {
            skipSpaceAndComments();
            if (atEnd()) return fail("record list is not closed");
            if (peek() == '}') {
                advance();
                break;
            }
            WidgetRecord record;
            record.fields.reserve(kTypicalKeys);
            if (!parseRecord(record)) return false;
            records.push_back(std::move(record));
            skipSpaceAndComments();
            if (atEnd()) return fail("record list is not closed");
            if (peek() == ',' || peek() == ';') {
                advance();
            } else if (peek() != '}') {
                return fail("expected ',' or '}' after a record");
            }
        }
        skipSpaceAndComments();
        if (!atEnd()) return fail("unexpected text after the record list");
        return true;
    }

    bool parseRecord(WidgetRecord& record) {
        if (peek() != '{') return fail("expected '{' to open a record");
        record.line = mLine;
        advance();
        while (true) {
            skipSpaceAndComments();
            if (atEnd()) return fail("record is not closed");
            if (peek() == '}') {
                advance();
                return true;
            }
            if (!isIdentStart(peek())) return fail("expected a key");
            std::string_view key = identifier();
            if (!expect('=', "'=' after key")) return false;
            skipSpaceAndComments();
            plat::Value value;
            if (!parseValue(value)) return false;
            record.set(key, std::move(value));
            skipSpaceAndComments();
            if (peek() == ',' || peek() == ';') {
                advance();
            } else if (peek() != '}') {
                return fail("expected ',' or '}' after the value of " + std::string(key));
            }
        }
    }

    bool parseValue(plat::Value& out) {
        char c = peek();
        if (c == '"' || c == '\'') return parseString(out);
        if (c == '-' || c == '.' || isDigit(c)) return parseNumber(out);
        if (isIdentStart(c)) {
            std::string_view word = identifier();
            if (word == "true") return out = plat::Value(true), true;
            if (word == "false") return out = plat::Value(false), true;
            return fail("unknown word '" + std::string(word) + "' as a value");
        }
        if (atEnd() || c == ',' || c == '}') return fail("missing value");
        return fail("a value must be a string, a number, true or false");
    }

    bool parseString(plat::Value& out) {
        char quote = peek();
        advance();
        std::string s;
        while (true) {
            // Copy the run up to the next quote, escape or line break in one go.
            size_t run = mPos;
            while (run < mText.size() && mText[run] != quote && mText[run] != '\\' && mText[run] != '\n') ++run;
            s.append(mText.substr(mPos, run - mPos));
            mPos = run;
            if (atEnd()) return fail("string is not closed");
            char c = peek();
            if (c == quote) {
                advance();
                break;
            }
            if (c == '\n') return fail("line break inside a string (write \\n)");
            if (c == '\\') {
                advance();
                char e = peek();
                switch (e) {
                case 'n': s += '\n'; break;
                case 't': s += '\t'; break;
                case 'r': s += '\r'; break;
                case '\\': s += '\\'; break;
                case '"': s += '"'; break;
                case '\'': s += '\''; break;
                case '\n': s += '\n'; break;  // a backslash before a real line break keeps it
                case '\r':
                    s += '\n';
                    if (peek(1) == '\n') advance();
                    break;
                default: return fail("unknown escape in a string");
                }
                advance();
                continue;
            }
            s += c;
            advance();
        }
        out = plat::Value(std::move(s));
        return true;
    }

    bool parseNumber(plat::Value& out) {
        size_t start = mPos;
        bool negative = peek() == '-';
        if (negative) advance();
        bool digits = false;
        long long whole = 0;
        size_t wholeDigits = 0;
        while (isDigit(peek())) {
            if (wholeDigits < 18) whole = whole * 10 + (peek() - '0');
            ++wholeDigits;
            advance(), digits = true;
        }
        // Most layout numbers are short integers, which a double holds exactly: no need
        // for the general reader.
        if (digits && wholeDigits <= 15 && peek() != '.' && peek() != 'e' && peek() != 'E' && !isIdentChar(peek())) {
            double v = static_cast<double>(whole);
            out = plat::Value(negative ? -v : v);
            return true;
        }
        if (peek() == '.') {
            advance();
            while (isDigit(peek())) advance(), digits = true;
        }
        if (!digits) return fail("malformed number");
        if (peek() == 'e' || peek() == 'E') {
            advance();
            if (peek() == '+' || peek() == '-') advance();
            if (!isDigit(peek())) return fail("malformed number");
            while (isDigit(peek())) advance();
        }
        if (isIdentChar(peek())) return fail("malformed number");
        auto value = numtext::readNumber(mText.substr(start, mPos - start));
        if (!value) return fail("number out of range");
        out = plat::Value(*value);
        return true;
    }

    std::string_view mText;
    size_t mPos = 0;
    size_t mLineStart = 0;
    int mLine = 1;
    LayoutParseError mError;
};

}  // namespace

std::optional<std::vector<WidgetRecord>> parseLayoutText(std::string_view text, LayoutParseError* error) {
    return Parser(text).run(error);
}

std::optional<std::vector<WidgetRecord>> readLayoutFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        plat::log::error("layout " + path + ": file not found");
        return std::nullopt;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<size_t>(in.gcount()));
    }
    LayoutParseError err;
    auto records = parseLayoutText(text, &err);
    if (!records) plat::log::error("layout " + path + ": does not parse: " + err.describe());
    return records;
}

}  // namespace app
