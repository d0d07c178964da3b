/*
 * Turns text into numbers and colours on top of std::from_chars, answering nullopt for text that
 * does not fit. The integer and hexadecimal readers go through parsePrefix, which reports how many
 * characters it took; readInteger compares that count with the text length, while the leading
 * readers ignore it. The colour readers take their parts from readNumberList, except that readRgb
 * first tries a shorter path for the plain form. No state is kept between calls.
 */
#include "src/app/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <cstdlib>
#include <cmath>

namespace app::numtext {

namespace {

// Only spaces and tabs count as blanks. The result is a view into the caller's text, so it must
// not outlive that text.
std::string_view trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string_view skipBlanks(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    return b == std::string_view::npos ? std::string_view{} : s.substr(b);
}

// At least one character must follow the prefix. A bare "0x" therefore counts as none: readInteger
// rejects it, while readLeadingHex reads its leading 0.
bool hasHexPrefix(std::string_view s) { return s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'); }

// Parses `s` from its start; `used` is how many characters the number took (0: none).
template <class T>
std::optional<T> parsePrefix(std::string_view s, int base, size_t& used) {
    used = 0;
    // from_chars takes no "+"; the texts we read sometimes carry one.
    size_t sign = !s.empty() && s[0] == '+' ? 1 : 0;
    T v{};
    auto [end, ec] = std::from_chars(s.data() + sign, s.data() + s.size(), v, base);
    // No digits, a lone sign or a value outside the range of T all end here, with `used` still 0.
    if (ec != std::errc() || end == s.data() + sign) return std::nullopt;
    used = static_cast<size_t>(end - s.data());
    return v;
}

}  // namespace

std::optional<double> readNumber(std::string_view text) {
    std::string_view s = trimmed(text);
    size_t sign = !s.empty() && s[0] == '+' ? 1 : 0;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data() + sign, s.data() + s.size(), v);
    // The size test catches an empty text and a lone "+". from_chars stops at the first character
    // it cannot use, so "12px" fails the end test.
    if (s.size() == sign || end != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too small a magnitude reads as (nearly) zero, as the interpreter reads it; too
        // large is out of range.
        v = std::strtod(std::string(s.substr(sign)).c_str(), nullptr);
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    // from_chars accepts "inf" and "nan", and strtod answers infinity for "1e999"; all three are
    // refused here.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> readInteger(std::string_view text) {
    std::string_view s = trimmed(text);
    size_t used = 0;
    if (hasHexPrefix(s)) {
        auto v = parsePrefix<long long>(s.substr(2), 16, used);
        // The count must cover everything after the prefix, so "0x1g" fails. The sign tests refuse
        // "0x+1" and "0x-1", which parsePrefix alone would accept.
        if (!v || used != s.size() - 2 || s[2] == '+' || s[2] == '-') return std::nullopt;
        return v;
    }
    auto v = parsePrefix<long long>(s, 10, used);
    if (!v || used != s.size()) return std::nullopt;
    return v;
}

std::optional<long long> readLeadingInteger(std::string_view text) {
    size_t used = 0;
    return parsePrefix<long long>(skipBlanks(text), 10, used);
}

std::optional<unsigned long long> readLeadingHex(std::string_view text) {
    std::string_view s = skipBlanks(text);
    if (hasHexPrefix(s)) s.remove_prefix(2);
    if (s.empty() || s[0] == '+' || s[0] == '-') return std::nullopt;
    size_t used = 0;
    return parsePrefix<unsigned long long>(s, 16, used);
}

std::optional<unsigned long long> readHexDigits(std::string_view text) {
    // Sixteen digits fill 64 bits exactly, so the parse below cannot overflow.
    if (text.empty() || text.size() > 16) return std::nullopt;
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (!std::all_of(text.begin(), text.end(), isHex)) return std::nullopt;
    size_t used = 0;
    return parsePrefix<unsigned long long>(text, 16, used);
}

std::optional<std::vector<double>> readNumberList(std::string_view text, char sep) {
    std::vector<double> out;
    size_t from = 0;
    while (true) {
        size_t at = text.find(sep, from);
        // An empty part is no number, so "1||2", a trailing separator and an empty text all give
        // nullopt.
        auto n = readNumber(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (!n) return std::nullopt;
        out.push_back(*n);
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

namespace {

// Three bare decimals of up to three digits, the form every layout writes its colours in,
// read without the general reader's list and conversions: a layout holds a thousand.
// Nullopt when the text is of any other form (the general reader decides those).
std::optional<plat::Color3B> plainRgb(std::string_view text, char sep) {
    uint8_t c[3];
    size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (at >= text.size() || text[at] != sep) return std::nullopt;
            ++at;
        }
        int value = 0;
        size_t digits = 0;
        // Stopping after three digits keeps the value at 999 or less. In "1000|0|0" the fourth
        // digit then fails the separator test, and readRgb's general path clamps the part to 255.
        for (; at < text.size() && digits < 3 && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            value = value * 10 + (text[at] - '0');
        if (digits == 0) return std::nullopt;
        c[k] = static_cast<uint8_t>(std::min(value, 255));
    }
    if (at != text.size()) return std::nullopt;
    return plat::Color3B(c[0], c[1], c[2]);
}

}  // namespace

std::optional<plat::Color3B> readRgb(std::string_view text, char sep) {
    if (auto plain = plainRgb(text, sep)) return plain;
    auto parts = readNumberList(text, sep);
    if (!parts || parts->size() != 3) return std::nullopt;
    uint8_t c[3];
    for (size_t i = 0; i < 3; ++i) {
        double v = (*parts)[i];
        // Any notation of a whole value passes, so "1e2" gives 100, while "1.5" refuses the whole
        // colour.
        if (v != std::floor(v)) return std::nullopt;
        c[i] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
    }
    return plat::Color3B(c[0], c[1], c[2]);
}

std::optional<plat::Color3B> readUnitRgb(std::string_view text, char sep) {
    auto parts = readNumberList(text, sep);
    if (!parts || parts->size() != 3) return std::nullopt;
    uint8_t c[3];
    for (size_t i = 0; i < 3; ++i) {
        double v = (*parts)[i];
        if (!(v >= 0 && v <= 1)) return std::nullopt;
        // Adding 0.5 before the cut rounds to the nearest step: 0.5 becomes 128, and 1 becomes
        // 255.5, cut to 255.
        c[i] = static_cast<uint8_t>(v * 255 + 0.5);
    }
    return plat::Color3B(c[0], c[1], c[2]);
}

}  // namespace app::numtext
