#include "platform/ui/bitmap_font.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/text_metrics.h"

namespace plat {

namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// Splits `tag key=value key="quoted value" ...`; false when a quote never closes.
bool splitLine(std::string_view line, std::string& tag, Fields& fields) {
    size_t i = 0;
    auto skipBlank = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skipBlank();
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    tag = std::string(line.substr(start, i - start));
    while (true) {
        skipBlank();
        if (i >= line.size()) return true;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        if (i >= line.size() || line[i] != '=') {
            fields[key] = "";
            continue;
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            value = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            value = std::string(line.substr(valueStart, i - valueStart));
        }
        fields[key] = std::move(value);
    }
}

std::optional<int> number(const Fields& f, std::string_view key, int lo, int hi) {
    auto it = f.find(key);
    if (it == f.end()) return std::nullopt;
    const std::string& s = it->second;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

// Page names are data: only plain relative names below the font's folder are kept.
std::optional<std::string> safePageName(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos) return std::nullopt;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) return std::nullopt;
        start = slash + 1;
    }
    return name;
}

constexpr int kPx = BitmapFontLimits::kMaxPixels;

struct PendingGlyph {
    char32_t id;
    BitmapGlyph glyph;
    int line;
};

class Parser {
public:
    explicit Parser(std::string folder) : mFolder(std::move(folder)) {}

    BitmapFontParse run(std::string_view text) {
        mOut.font = std::make_shared<BitmapFont>();
        if (text.size() > BitmapFontLimits::kMaxFileBytes) return fail("file too large");
        int lineNo = 0;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) nl = text.size();
            std::string_view line = text.substr(pos, nl - pos);
            pos = nl + 1;
            mLine = ++lineNo;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!parseLine(line)) skip(lineNo);
        }
        return finish();
    }

private:
    bool parseLine(std::string_view line) {
        std::string tag;
        Fields f;
        if (!splitLine(line, tag, f)) return false;
        if (tag.empty() || tag == "chars" || tag == "kernings") return true;
        if (tag == "info") return info(f);
        if (tag == "common") return common(f);
        if (tag == "page") return page(f);
        if (tag == "char") return glyph(f);
        if (tag == "kerning") return kerning(f);
        return true;  // other tags carry nothing this client draws
    }

    bool info(const Fields& f) {
        auto& font = *mOut.font;
        if (auto it = f.find("face"); it != f.end()) font.face = it->second;
        if (f.count("size")) {
            // Some tools write a negative size for pixel-exact fonts.
            auto size = number(f, "size", -kPx, kPx);
            if (!size) return false;
            font.size = std::abs(*size);
        }
        return true;
    }

    bool common(const Fields& f) {
        auto lh = number(f, "lineHeight", 1, kPx);
        auto base = f.count("base") ? number(f, "base", 0, kPx) : std::optional<int>(0);
        auto w = f.count("scaleW") ? number(f, "scaleW", 1, kPx) : std::optional<int>(0);
        auto h = f.count("scaleH") ? number(f, "scaleH", 1, kPx) : std::optional<int>(0);
        auto pages = f.count("pages") ? number(f, "pages", 0, BitmapFontLimits::kMaxPages) : std::optional<int>(1);
        if (!lh || !base || !w || !h || !pages) return false;
        auto& font = *mOut.font;
        font.lineHeight = *lh;
        font.base = *base;
        font.scaleW = *w;
        font.scaleH = *h;
        mDeclaredPages = *pages;
        mHasCommon = true;
        return true;
    }

    bool page(const Fields& f) {
        auto id = number(f, "id", 0, BitmapFontLimits::kMaxPages - 1);
        auto file = f.find("file");
        if (!id || file == f.end()) return false;
        auto name = safePageName(file->second);
        if (!name) return false;
        auto& pages = mOut.font->pages;
        if (size_t(*id) >= pages.size()) pages.resize(size_t(*id) + 1);
        pages[size_t(*id)] = mFolder.empty() ? *name : mFolder + "/" + *name;
        return true;
    }

    bool glyph(const Fields& f) {
        if (mGlyphs.size() >= BitmapFontLimits::kMaxGlyphs) return false;
        auto id = number(f, "id", 0, 0x10FFFF);
        auto x = number(f, "x", 0, kPx), y = number(f, "y", 0, kPx);
        auto w = number(f, "width", 0, kPx), h = number(f, "height", 0, kPx);
        auto xo = f.count("xoffset") ? number(f, "xoffset", -kPx, kPx) : std::optional<int>(0);
        auto yo = f.count("yoffset") ? number(f, "yoffset", -kPx, kPx) : std::optional<int>(0);
        auto adv = number(f, "xadvance", -kPx, kPx);
        auto pg = f.count("page") ? number(f, "page", 0, BitmapFontLimits::kMaxPages - 1) : std::optional<int>(0);
        if (!id || !x || !y || !w || !h || !xo || !yo || !adv || !pg) return false;
        BitmapGlyph g{*x, *y, *w, *h, *xo, *yo, *adv, *pg};
        mGlyphs.push_back({char32_t(*id), g, mLine});
        return true;
    }

    bool kerning(const Fields& f) {
        if (mOut.font->kerning.size() >= BitmapFontLimits::kMaxKerning) return false;
        auto a = number(f, "first", 0, 0x10FFFF), b = number(f, "second", 0, 0x10FFFF);
        auto amount = number(f, "amount", -kPx, kPx);
        if (!a || !b || !amount) return false;
        mOut.font->kerning[{char32_t(*a), char32_t(*b)}] = *amount;
        return true;
    }

    // Glyphs are checked once every page and the page size are known, whatever the
    // order of the lines.
    BitmapFontParse finish() {
        auto& font = *mOut.font;
        if (!mHasCommon) return fail("no usable common line");
        if (mDeclaredPages > 0 && font.pages.size() > size_t(mDeclaredPages)) font.pages.resize(size_t(mDeclaredPages));
        for (const auto& p : mGlyphs) {
            const BitmapGlyph& g = p.glyph;
            bool onPage = size_t(g.page) < font.pages.size() && !font.pages[size_t(g.page)].empty();
            bool inside = (font.scaleW == 0 || g.x + g.width <= font.scaleW) &&
                          (font.scaleH == 0 || g.y + g.height <= font.scaleH);
            if (!onPage || !inside) {
                skip(p.line);
                continue;
            }
            font.glyphs[p.id] = g;
        }
        if (font.glyphs.empty()) return fail("no usable glyph");
        return std::move(mOut);
    }

    void skip(int line) {
        if (mOut.skippedLines++ == 0 || line < mOut.firstSkippedLine) mOut.firstSkippedLine = line;
    }

    BitmapFontParse fail(std::string why) {
        mOut.font.reset();
        mOut.error = std::move(why);
        return std::move(mOut);
    }

    std::string mFolder;
    BitmapFontParse mOut;
    std::vector<PendingGlyph> mGlyphs;
    int mDeclaredPages = 1;
    bool mHasCommon = false;
    int mLine = 0;
};

}  // namespace

BitmapFontParse parseBitmapFont(std::string_view text, const std::string& folder) {
    return Parser(folder).run(text);
}

const BitmapGlyph* BitmapFont::glyph(char32_t cp) const {
    auto it = glyphs.find(cp);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerningBetween(char32_t first, char32_t second) const {
    auto it = kerning.find({first, second});
    return it == kerning.end() ? 0 : it->second;
}

int BitmapFont::missingAdvance() const {
    const BitmapGlyph* space = glyph(U' ');
    return space ? space->xadvance : 0;
}

BitmapTextLayout layoutBitmapText(const BitmapFont& font, std::string_view utf8) {
    BitmapTextLayout out;
    float pen = 0;
    char32_t prev = 0;
    int line = 0;
    auto endLine = [&] {
        out.lineWidths.push_back(std::max(pen, 0.0f));
        pen = 0;
        prev = 0;
    };
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            endLine();
            ++line;
            continue;
        }
        const BitmapGlyph* g = font.glyph(cp);
        if (g && prev) pen += float(font.kerningBetween(prev, cp));
        out.glyphs.push_back({g, pen, line});
        pen += float(g ? g->xadvance : font.missingAdvance());
        prev = cp;
    }
    endLine();
    float widest = 0;
    for (float w : out.lineWidths) widest = std::max(widest, w);
    out.size = Size(utf8.empty() ? 0 : widest, float(out.lineWidths.size() * size_t(font.lineHeight)));
    return out;
}

BitmapFontCache& BitmapFontCache::instance() {
    static BitmapFontCache cache;
    return cache;
}

BitmapFontPtr BitmapFontCache::get(const std::string& file) {
    if (file.empty()) return nullptr;
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        log::debug("bitmap font " + file + " not found", 1);
        return nullptr;
    }
    if (auto it = mFonts.find(path); it != mFonts.end()) return it->second;
    std::error_code ec;
    auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > BitmapFontLimits::kMaxFileBytes) {
        log::debug("bitmap font " + file + " unreadable or too large", 1);
        return nullptr;
    }
    std::string text = FileUtils::readFile(path);
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    BitmapFontParse p = parseBitmapFont(text, folder);
    if (p.skippedLines > 0)
        log::info("bitmap font " + file + ": " + std::to_string(p.skippedLines) + " malformed line(s) skipped, first " +
                  std::to_string(p.firstSkippedLine));
    if (!p.font) {
        log::debug("bitmap font " + file + " unusable (" + p.error + ")", 1);
        return nullptr;
    }
    mFonts[path] = p.font;
    return p.font;
}

}  // namespace plat
