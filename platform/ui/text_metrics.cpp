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

namespace {
// Reads the code point starting at byte i; answers its length in bytes, or 0 for a byte
// that starts no well-formed sequence (read as U+FFFD by the callers).
size_t readCodePoint(std::string_view s, size_t i, char32_t& cp) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? c : c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    return len;
}

size_t encodedLength(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }
}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        size_t len = readCodePoint(s, i, cp);
        out.push_back(len ? cp : 0xFFFD);
        i += len ? len : 1;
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

namespace {
// A code point of the text being laid out and the bytes it came from.
struct Glyph {
    char32_t cp;
    size_t begin, end;
    // The bytes are what encoding the code point gives (not a malformed or overlong form).
    bool faithful() const { return end - begin == encodedLength(cp); }
};

// The glyphs' text: one copy of the source bytes when they are its own unbroken run.
std::string lineText(std::string_view utf8, const std::vector<Glyph>& line) {
    if (line.empty()) return std::string();
    bool run = true;
    for (size_t k = 0; k < line.size() && run; ++k)
        run = line[k].faithful() && (k == 0 || line[k].begin == line[k - 1].end);
    if (run) return std::string(utf8.substr(line.front().begin, line.back().end - line.front().begin));
    std::string s;
    for (const Glyph& g : line) s += encodeUtf8(g.cp);
    return s;
}

// Text that breaks only at its line breaks (no line reaches the wrap width): lines are
// the runs between them. Answers false when a line would have to wrap, or, when lines
// are wanted, for text with a carriage return or a byte to re-encode; the general path
// lays those out. Sizes, lines and sums are those of the general path, step for step.
bool layoutUnbroken(std::string_view utf8, const std::string& font, float fontSize, float maxWidth, float spacing,
                    bool wantLines, TextLayout& out) {
    const TextMetrics& m = textMetrics();
    float width = 0, widest = 0;
    size_t lineBegin = 0, lineCount = 0;
    bool lineEmpty = true;
    auto flush = [&](size_t lineEnd) {
        if (wantLines) out.lines.emplace_back(utf8.substr(lineBegin, lineEnd - lineBegin));
        ++lineCount;
        widest = std::max(widest, width);
        width = 0;
        lineEmpty = true;
    };
    size_t i = 0;
    while (i < utf8.size()) {
        // Most text is ASCII: a byte below 0x80 is its own code point.
        char32_t cp = static_cast<unsigned char>(utf8[i]);
        size_t len = cp < 0x80 ? 1 : readCodePoint(utf8, i, cp);
        bool faithful = len != 0 && len == encodedLength(cp) && cp != '\r';
        if (!faithful && wantLines) {
            out.lines.clear();
            return false;
        }
        if (len == 0) {
            cp = 0xFFFD;
            len = 1;
        }
        if (cp == '\n') {
            flush(i);
            lineBegin = i + len;
        } else if (cp != '\r') {
            float adv = m.charWidth(cp, font, fontSize) + (lineEmpty ? 0 : spacing);
            if (maxWidth > 0 && !lineEmpty && width + adv > maxWidth + 0.01f) {
                out.lines.clear();
                return false;
            }
            width += adv;
            lineEmpty = false;
        }
        i += len;
    }
    if (!lineEmpty || lineCount == 0 || (!utf8.empty() && utf8.back() == '\n')) flush(utf8.size());
    float lineHeight = m.lineHeight(font, fontSize);
    out.size = utf8.empty() ? Size(0, lineHeight) : Size(widest, lineCount * lineHeight);
    return true;
}

std::vector<Glyph> glyphsOf(std::string_view utf8) {
    std::vector<Glyph> glyphs;
    glyphs.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        size_t len = readCodePoint(utf8, i, cp);
        if (len == 0) {
            glyphs.push_back({0xFFFD, i, i + 1});
            ++i;
        } else {
            glyphs.push_back({cp, i, i + len});
            i += len;
        }
    }
    return glyphs;
}
}  // namespace

TextLayout layoutText(std::string_view utf8, const std::string& font, float fontSize, float maxWidth, float spacing) {
    TextLayout out;
    if (layoutUnbroken(utf8, font, fontSize, maxWidth, spacing, true, out)) return out;
    const TextMetrics& m = textMetrics();
    std::vector<Glyph> line;
    float width = 0, widest = 0;
    auto flush = [&] {
        out.lines.push_back(lineText(utf8, line));
        widest = std::max(widest, width);
        line.clear();
        width = 0;
    };
    auto measure = [&](const std::vector<Glyph>& glyphs) {
        float w = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) w += m.charWidth(glyphs[i].cp, font, fontSize) + (i ? spacing : 0);
        return w;
    };
    auto isBlank = [](const Glyph& g) { return g.cp == U' '; };
    for (const Glyph& g : glyphsOf(utf8)) {
        char32_t cp = g.cp;
        if (cp == '\r') continue;
        if (cp == '\n') {
            flush();
            continue;
        }
        float adv = m.charWidth(cp, font, fontSize) + (line.empty() ? 0 : spacing);
        if (maxWidth > 0 && !line.empty() && width + adv > maxWidth + 0.01f) {
            // Prefer breaking after the last blank so words stay whole.
            auto blank = std::find_if(line.rbegin(), line.rend(), isBlank);
            if (cp != U' ' && blank != line.rend() && blank != line.rbegin()) {
                std::vector<Glyph> rest(blank.base(), line.end());
                line.erase(blank.base(), line.end());
                width = measure(line);
                flush();
                line = std::move(rest);
                width = measure(line);
                adv = m.charWidth(cp, font, fontSize) + (line.empty() ? 0 : spacing);
            } else {
                flush();
                if (cp == U' ') continue;
                adv = m.charWidth(cp, font, fontSize);
            }
        }
        line.push_back(g);
        width += adv;
    }
    if (!line.empty() || out.lines.empty() || (!utf8.empty() && utf8.back() == '\n')) flush();
    if (utf8.empty()) widest = 0;
    float lineHeight = m.lineHeight(font, fontSize);
    out.size = utf8.empty() ? Size(0, lineHeight) : Size(widest, out.lines.size() * lineHeight);
    return out;
}

Size measureText(std::string_view utf8, const std::string& font, float fontSize, float maxWidth, float spacing) {
    TextLayout t;
    if (layoutUnbroken(utf8, font, fontSize, maxWidth, spacing, false, t)) return t.size;
    return layoutText(utf8, font, fontSize, maxWidth, spacing).size;
}

}  // namespace plat
