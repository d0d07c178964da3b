/*
 * Converts values to and from text, and measures, checks and marks up strings; a few operations on
 * script-style tables follow. The functions keep no state between calls. The colour-JSON helpers
 * split their input through one parser and fall back to treating the text as plain when it yields
 * no list. Widths, line breaks and character checks work on UTF-8 lead and continuation bytes,
 * without decoding characters.
 */
#include "src/app/util_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/number_text.h"

namespace app::util {

std::string encode(const plat::Value& v) { return v.toJson(); }
std::optional<plat::Value> decode(std::string_view text) { return plat::Value::fromJson(text); }

std::string decimal2Hex(int v) {
    if (v < 0 || v > 15) return "";
    return std::string(1, v < 10 ? char('0' + v) : char('A' + v - 10));
}

std::string getColorHex(long long color) {
    auto c = Game::getColor(color);
    std::string out;
    // Each channel is split into its high and low hex digit, which keeps leading zeros: 171 gives
    // AB and 5 gives 05.
    for (int part : {c.r, c.g, c.b}) out += decimal2Hex(part / 16) + decimal2Hex(part % 16);
    return out;
}

namespace {
int utf8Length(unsigned char b) {
    if (b >= 0xFC) return 6;
    if (b >= 0xF8) return 5;
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

int charCount(std::string_view s) {
    int n = 0;
    for (unsigned char b : s)
        if ((b & 0xC0) != 0x80) ++n;
    return n;
}

// Segments of a colour-JSON text as (text, colour or ""); nothing when it is no list.
std::optional<std::vector<std::pair<std::string, std::string>>> segments(const std::string& text) {
    auto v = decode(text);
    // Valid JSON of another kind is refused as well, so callers keep a text such as 12 as it
    // stands.
    if (!v || !v->isList()) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& seg : v->asList()) {
        if (!seg.isList() || seg.size() == 0) continue;
        std::string colour = seg.size() > 1 && !seg[size_t(1)].isNil() ? seg[size_t(1)].toString() : "";
        out.emplace_back(seg[size_t(0)].toString(), colour);
    }
    return out;
}

}  // namespace

int replaceAll(std::string& text, std::string_view from, std::string_view to, int most) {
    if (from.empty() || most <= 0) return 0;
    size_t at = text.find(from);
    if (at == std::string::npos) return 0;
    // Built anew: replacing in place would move the rest of the text at every match.
    std::string out;
    out.reserve(text.size());
    size_t last = 0;
    int n = 0;
    // The search runs in the old text and resumes behind the match, so a replacement that contains
    // the pattern is not replaced again. analyseColorJson relies on this when it puts a colour
    // into link tags.
    for (; at != std::string::npos && n < most; at = text.find(from, last), ++n) {
        out.append(text, last, at - last);
        out.append(to);
        last = at + from.size();
    }
    out.append(text, last, std::string::npos);
    text = std::move(out);
    return n;
}

std::pair<int, int> getStrLen(std::string_view text) {
    int chars = charCount(text);
    // A three-byte character has two bytes more than its count of one, so half the surplus is the
    // number of wide ones. An a followed by 中 is 4 bytes and 2 characters: one wide, one narrow. A
    // lone two-byte character rounds down to narrow.
    int wide = (static_cast<int>(text.size()) - chars) / 2;
    return {wide, chars - wide};
}

double getColorJsonLength(const std::string& text) {
    auto segs = segments(text);
    if (!segs) segs = std::vector<std::pair<std::string, std::string>>{{text, ""}};
    double width = 0;
    for (const auto& [t, c] : *segs) {
        auto [wide, narrow] = getStrLen(Game::clearHtmlText(t).first);
        width += wide + narrow / 2.0;
    }
    return width;
}

std::string clearJsonColor(const std::string& text) {
    auto segs = segments(text);
    if (!segs) return text;
    std::string out;
    for (const auto& seg : *segs) out += seg.first;
    return out;
}

std::string analyseColorJson(const std::string& text) {
    auto segs = segments(text);
    if (!segs) return text;
    std::string out;
    for (const auto& [t, c] : *segs) {
        // A segment with a link gets its colour inside the link tag instead of a font tag around
        // it. A link that already has a colour, or a segment without one, passes through as it is.
        if (t.find("<a") != std::string::npos) {
            if (t.find("<a color") != std::string::npos || c.empty()) out += t;
            else {
                std::string coloured = t;
                replaceAll(coloured, "<a", "<a color=#" + c);
                out += coloured;
            }
        } else if (c.empty()) {
            out += t;
        } else {
            out += "<font color=#" + c + " >" + t + "</font>";
        }
    }
    return out;
}

bool checkInvalidChar(std::string_view text, bool allowSymbols) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char b = text[i];
        if (b < 192 && !allowSymbols) {
            bool ok = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
            if (!ok) return true;
        } else if (b >= 228 && b < 240) {
            // Lead bytes 228 to 239 start three-byte characters, among them the common Chinese
            // ones (中 is 228, 184, 173). Both following bytes must be present and lie in 128 to
            // 191.
            for (int k = 1; k <= 2; ++k) {
                if (i + k >= text.size()) return true;
                unsigned char c = text[i + k];
                if (c < 128 || c > 191) return true;
            }
            // Steps over the two bytes just checked; on their own they would fail the letter and
            // digit test.
            i += 2;
        } else if (b >= 240) {
            return true;
        }
    }
    return false;
}

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Three bytes become four characters of six bits, and = fills the places a short last group
    // cannot supply. The single byte M (77) gives the indexes 19 and 16, so the result is TQ==.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        size_t have = std::min<size_t>(3, bytes.size() - i);
        if (have > 1) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (have > 2) n |= uint8_t(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += have > 1 ? kAlphabet[(n >> 6) & 63] : '=';
        out += have > 2 ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int data = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            n <<= 6;
            // Padding has already shifted n like a real character, so the data bits stay at the
            // top: TQ== leaves 77 in bits 16 to 23, and with data at 2 one byte comes out.
            if (c == '=') continue;
            // Searching just 64 characters leaves out the array's terminating NUL, so a zero byte
            // is refused instead of being found at index 64.
            const char* p = std::char_traits<char>::find(kAlphabet, 64, c);
            if (!p) return std::nullopt;
            n |= uint32_t(p - kAlphabet);
            ++data;
        }
        if (data >= 2) out += char((n >> 16) & 0xff);
        if (data >= 3) out += char((n >> 8) & 0xff);
        if (data >= 4) out += char(n & 0xff);
    }
    return out;
}

std::string StrToByte(std::string_view text) {
    std::string out;
    char buf[8];
    // Taken as unsigned, a byte gives exactly three digits, 000 to 255, which lets ByteToStr cut
    // the text without separators: A becomes 065.
    for (unsigned char b : text) {
        std::snprintf(buf, sizeof buf, "%03d", b);
        out += buf;
    }
    return out;
}

std::string ByteToStr(std::string_view text) {
    std::string out;
    for (size_t i = 0; i + 3 <= text.size(); i += 3) {
        auto group = text.substr(i, 3);
        // The digit test comes first, so signs or blanks cannot reach readInteger. A group that
        // fails it, or exceeds 255, is skipped and the rest is still decoded.
        bool digits = std::all_of(group.begin(), group.end(), [](char c) { return c >= '0' && c <= '9'; });
        auto v = digits ? numtext::readInteger(group) : std::nullopt;
        if (v && *v <= 255) out += char(*v);
    }
    return out;
}

std::string stringifyData(const plat::Value& table, const std::vector<std::string>& skip) {
    if (!table.isMap()) return "";
    std::string out;
    // Nothing is escaped, so parseData gives the same entries back only if no key or value holds a
    // comma and no key holds an equals sign.
    for (const auto& [k, v] : table.asMap()) {
        if (std::find(skip.begin(), skip.end(), k) != skip.end()) continue;
        if (!out.empty()) out += ",";
        out += k + "=" + v.toString();
    }
    return out;
}

plat::Value parseData(const std::string& text) {
    plat::Value out = plat::Value::map();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string entry = text.substr(start, end - start);
        size_t eq = entry.find('=');
        if (eq != std::string::npos) {
            std::string key = entry.substr(0, eq), val = entry.substr(eq + 1);
            // The text decides the type: true and false become booleans, what reads as a number
            // becomes one, and the rest stays text. A string of digits therefore does not come
            // back as a string.
            if (val == "true") out.set(key, true);
            else if (val == "false") out.set(key, false);
            else if (auto n = plat::Value(val).toNumber()) out.set(key, *n);
            else out.set(key, val);
        }
        start = end + 1;
    }
    return out;
}

std::string autoNewlineString(std::string_view text, double width, double fontSize) {
    std::string out;
    double run = 0;
    size_t i = 0;
    while (i < text.size()) {
        int len = utf8Length(uint8_t(text[i]));
        size_t take = std::min<size_t>(len, text.size() - i);
        out.append(text.substr(i, take));
        i += take;
        run += len > 1 ? fontSize : fontSize / 2;
        // The break follows the character that reaches the width. With width 20 and fontSize 10 it
        // comes after two multi-byte characters or four ASCII ones.
        if (run >= width) {
            out += "\n";
            run = 0;
        }
    }
    return out;
}

namespace {

// The positional rule below, for whole numbers under 10^12 (its unit table ends there).
std::string chineseBelowTrillion(long long n) {
    static const char* digits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* units[] = {"", "", "十", "百", "千", "万", "十", "百", "千", "亿", "十", "百", "千"};
    std::string text = std::to_string(n);
    std::string out;
    int zeros = 0, group = 0;
    int len = static_cast<int>(text.size());
    for (int p = 1; p <= len; ++p) {
        int d = text[len - p] - '0';
        if (d == 0) {
            ++zeros;
            // A run of zeros writes one 零 at most, and none if it begins at the lowest place of a
            // four-digit group: 1005 reads 一千零五, 10 just 十.
            if (p % 4 != 1 && zeros == 1) out = std::string(digits[0]) + out;
            continue;
        }
        zeros = 0;
        // A one in the tens place is left out, so 12 reads 十二.
        std::string numeral = (p % 4 == 2 && d == 1) ? "" : digits[d];
        numeral += units[p];
        if (p / 4 != group) {
            ++group;
            if (p % 4 == 2 || p % 4 == 3) numeral += units[(p / 4) * 4 + 1];
        }
        out = numeral + out;
    }
    return out;
}

constexpr long long kYi = 100000000, kTrillion = 1000000000000;

}  // namespace

std::string numberToChinese(const plat::Value& number) {
    // Non-finite and out-of-range values cannot be written digit by digit.
    if (!number.isNumber() || !std::isfinite(number.asNumber()) || std::fabs(number.asNumber()) >= 1e18) return "";
    long long n = static_cast<long long>(std::trunc(std::fabs(number.asNumber())));
    // Zero itself reads as nothing, as the rule leaves it.
    if (n == 0) return "";
    if (n < kTrillion) return chineseBelowTrillion(n);
    // From 10^12 up the count of 亿 is itself written out: 10^12 reads 一万亿.
    long long high = n / kYi, low = n % kYi;
    // high stays below 10^10, so it is exact as a double and the recursion goes just one level
    // deep.
    std::string out = numberToChinese(plat::Value(double(high))) + "亿";
    // low fills eight places, and 零 marks an empty top one: 10^12 + 5 reads 一万亿零五.
    if (low > 0 && low < kYi / 10) out += "零";
    return out + chineseBelowTrillion(low);
}

std::optional<std::string> SkadaFormatNumber(const plat::Value& number) {
    if (!number.isNumber()) return std::nullopt;
    double v = number.asNumber();
    if (std::isnan(v)) v = 0;
    // A value that truncates to zero gets no sign, so -0.4 reads 0 and not -0.
    const char* sign = v < 0 && std::trunc(std::fabs(v)) > 0 ? "-" : "";
    // The largest amount the 亿 form writes; a score beyond it (or infinite) shows as it.
    const double yi = std::min(std::fabs(v) / 100000000, 99999999.99);
    const double a = std::fabs(v);
    char buf[64];
    // Both limits are exclusive: 100000 is still written in full, 129999 reads 12万 because the
    // cast cuts, and 123456789 reads 1.23亿, rounded to two places.
    if (a > 100000000) std::snprintf(buf, sizeof buf, "%s%02.2f亿", sign, yi);
    else if (a > 100000) std::snprintf(buf, sizeof buf, "%s%d万", sign, int(a / 10000));
    else std::snprintf(buf, sizeof buf, "%s%.0f", sign, std::trunc(a));  // small scores read in full
    return std::string(buf);
}

std::optional<std::string> getJobName(const plat::Value& job) {
    std::string j = job.toString();
    if (j == "warrior" || j == "100") return "战士";
    if (j == "wizard" || j == "101") return "法师";
    if (j == "taoist" || j == "102") return "道士";
    return std::nullopt;
}

// If the limits are crossed, low wins; a NaN value also comes out as low.
double bound(double low, double value, double high) { return std::max(low, std::min(value, high)); }

int getDigitCapacity(double number) {
    if (number == 0 || !std::isfinite(number)) return 1;
    return static_cast<int>(std::ceil(std::log10(std::fabs(number))));
}

plat::Value slice(const plat::Value& list, int first, std::optional<int> last) {
    if (!list.isList()) return list;
    int n = static_cast<int>(list.size());
    int hi = std::clamp(last.value_or(n), 0, n);
    int lo = std::clamp(first, 0, n);
    plat::Value out = plat::Value::list();
    // at1 counts from 1, so a first of 0 or below begins at entry 1. Of four entries, 2 to 3 gives
    // a new list of two.
    for (int i = std::max(lo, 1); i <= hi; ++i) out.push(list.at1(i));
    return out;
}

bool isSame(const plat::Value& a, const plat::Value& b) {
    if (a.type() != b.type()) return false;
    if (a.isMap()) {
        // Just the keys of a are walked, so swapping the arguments can change the answer, and an
        // empty map matches any map.
        for (const auto& [k, v] : a.asMap())
            if (!isSame(v, b.get(k))) return false;
        return true;
    }
    if (a.isList()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (i >= b.size() || !isSame(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

plat::Value half(const plat::Value& v) {
    if (v.isNumber()) return v.asNumber() / 2;
    // Tables are halved entry by entry into a new one, so the source stays as it was. An entry
    // that is neither number nor table is halved to an empty Value.
    if (v.isMap()) {
        plat::Value out = plat::Value::map();
        for (const auto& [k, x] : v.asMap()) out.set(k, half(x));
        return out;
    }
    if (v.isList()) {
        plat::Value out = plat::Value::list();
        for (const auto& x : v.asList()) out.push(half(x));
        return out;
    }
    return {};
}

int checkMailPriority(const plat::Value& mail) {
    const auto& open = mail.get("isOpen");
    return open.isNumber() && open.asNumber() == 0 ? 1 : 0;
}

}  // namespace app::util

namespace app::util {

bool isType(const plat::Value& v, std::string_view typeName) {
    if (typeName == "string") return v.isString();
    if (typeName == "number") return v.isNumber();
    if (typeName == "table") return v.isList() || v.isMap();
    if (typeName == "function") return v.isCallback();
    if (typeName == "userdata") return v.isNodeRef();
    if (typeName == "boolean") return v.isBool();
    return false;
}

}  // namespace app::util

namespace app::util {

std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is enough, since in UTF-8 an ASCII bracket is never part of a longer
    // character.
    for (char ch : text) {
        if (ch == '<') out += "\xEF\xBC\x9C";       // U+FF1C
        else if (ch == '>') out += "\xEF\xBC\x9E";  // U+FF1E
        else out += ch;
    }
    return out;
}

}  // namespace app::util
