#include "src/app/utilapp.h"

#include "platform/ui/text_metrics.h"
#include "src/app/util_text.h"

namespace app::utilapp {

// "a,,b" split at "," gives "a", "" and "b"; an empty text gives one empty part.
std::optional<std::vector<std::string>> split(const std::string& text, const std::string& delimiter) {
    if (delimiter.empty()) return std::nullopt;
    std::vector<std::string> out;
    size_t start = 0, pos;
    while ((pos = text.find(delimiter, start)) != std::string::npos) {
        out.push_back(text.substr(start, pos - start));
        start = pos + delimiter.size();
    }
    out.push_back(text.substr(start));
    return out;
}

std::optional<plat::Value> decode(std::string_view text) { return util::decode(text); }
std::string encode(const plat::Value& v) { return util::encode(v); }

namespace {
// Empty when fewer than four characters remain or one is no hex digit, so the result is at most
// 0xFFFF.
std::optional<unsigned> hex4(std::string_view s, size_t at) {
    if (at + 4 > s.size()) return std::nullopt;
    unsigned v = 0;
    for (size_t i = at; i < at + 4; ++i) {
        char c = s[i];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= c - '0';
        else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
        else return std::nullopt;
    }
    return v;
}

void appendUtf8(std::string& out, unsigned cp) { out += plat::encodeUtf8(static_cast<char32_t>(cp)); }
}  // namespace

std::string unicode_to_utf8(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'u') {
            if (auto cp = hex4(text, i + 2)) {
                unsigned code = *cp;
                size_t next = i + 6;
                // A high surrogate followed by a low one is one character.
                if (code >= 0xD800 && code <= 0xDBFF && next + 1 < text.size() && text[next] == '\\' &&
                    text[next + 1] == 'u') {
                    // The low half is consumed only if it is valid; otherwise the second escape is
                    // read again on its own.
                    if (auto lo = hex4(text, next + 2); lo && *lo >= 0xDC00 && *lo <= 0xDFFF) {
                        // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (*lo - 0xDC00);
                        next += 6;
                    }
                }
                if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // a lone half
                appendUtf8(out, code);
                i = next;
                continue;
            }
        }
        // A malformed escape loses only its backslash to this step; the rest follows byte by byte.
        out += text[i++];
    }
    return out;
}


}  // namespace app::utilapp
