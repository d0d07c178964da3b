#include "platform/ui/text_metrics.h"

#include <algorithm>

namespace plat {

namespace {
std::shared_ptr<TextMetrics>& current() {
    static std::shared_ptr<TextMetrics> m = std::make_shared<HeadlessTextMetrics>();
    return m;
}
}  // namespace

float TextMetrics::lineWidth(std::string_view utf8, const std::string& font, float fontSize, float spacing) const {
    float w = 0;
    auto cps = decodeUtf8(utf8);
    for (size_t i = 0; i < cps.size(); ++i) w += charWidth(cps[i], font, fontSize) + (i ? spacing : 0);
    return w;
}

float HeadlessTextMetrics::charWidth(char32_t cp, const std::string&, float fontSize) const {
    return cp >= 0x1100 ? fontSize : fontSize / 2;
}

float HeadlessTextMetrics::lineHeight(const std::string&, float fontSize) const { return fontSize * 1.2f; }

const TextMetrics& textMetrics() { return *current(); }

void setTextMetrics(std::shared_ptr<TextMetrics> metrics) {
    current() = metrics ? std::move(metrics) : std::make_shared<HeadlessTextMetrics>();
}

std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

size_t utf8Length(std::string_view s) { return decodeUtf8(s).size(); }

TextLayout layoutText(std::string_view utf8, const std::string& font, float fontSize, float maxWidth, float spacing) {
    const TextMetrics& m = textMetrics();
    TextLayout out;
    std::vector<char32_t> line;
    float width = 0, widest = 0;
    auto flush = [&] {
        std::string s;
        for (char32_t c : line) s += encodeUtf8(c);
        out.lines.push_back(std::move(s));
        widest = std::max(widest, width);
        line.clear();
        width = 0;
    };
    auto measure = [&](const std::vector<char32_t>& cps) {
        float w = 0;
        for (size_t i = 0; i < cps.size(); ++i) w += m.charWidth(cps[i], font, fontSize) + (i ? spacing : 0);
        return w;
    };
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            flush();
            continue;
        }
        float adv = m.charWidth(cp, font, fontSize) + (line.empty() ? 0 : spacing);
        if (maxWidth > 0 && !line.empty() && width + adv > maxWidth + 0.01f) {
            // Prefer breaking after the last blank so words stay whole.
            auto blank = std::find(line.rbegin(), line.rend(), U' ');
            if (cp != U' ' && blank != line.rend() && blank != line.rbegin()) {
                std::vector<char32_t> rest(blank.base(), line.end());
                line.erase(blank.base(), line.end());
                width = measure(line);
                flush();
                line = rest;
                width = measure(line);
                adv = m.charWidth(cp, font, fontSize) + (line.empty() ? 0 : spacing);
            } else {
                flush();
                if (cp == U' ') continue;
                adv = m.charWidth(cp, font, fontSize);
            }
        }
        line.push_back(cp);
        width += adv;
    }
    if (!line.empty() || out.lines.empty() || (!utf8.empty() && utf8.back() == '\n')) flush();
    if (utf8.empty()) widest = 0;
    out.size = Size(widest, out.lines.size() * m.lineHeight(font, fontSize));
    if (utf8.empty()) out.size = Size(0, m.lineHeight(font, fontSize));
    return out;
}

}  // namespace plat
