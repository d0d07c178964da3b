// Bitmap fonts: a text glyph table (".fnt": info, common, page, chars, char and kerning
// lines) over one or more page images. Parsing is bounded and data only; the cache
// keeps each parsed font by its file path, and text is laid out with the font's own
// advances, kerning and line height.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"

namespace plat {

struct BitmapGlyph {
    int x = 0, y = 0;           // rectangle in its page, y down from the top-left
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0;  // from the pen to the glyph's top-left, y down
    int xadvance = 0;
    int page = 0;
};

struct BitmapFont {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    // Page image paths by page id, relative names already joined to the font's folder.
    std::vector<std::string> pages;
    std::unordered_map<char32_t, BitmapGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;

    const BitmapGlyph* glyph(char32_t cp) const;
    int kerningBetween(char32_t first, char32_t second) const;
    // What a code point without a glyph advances: the space's advance, else 0.
    int missingAdvance() const;
};
using BitmapFontPtr = std::shared_ptr<const BitmapFont>;

// Limits that keep a hostile or broken file from costing much.
struct BitmapFontLimits {
    static constexpr size_t kMaxFileBytes = 4 << 20;
    static constexpr size_t kMaxGlyphs = 65536;
    static constexpr size_t kMaxKerning = 65536;
    static constexpr int kMaxPages = 16;
    static constexpr int kMaxPixels = 8192;  // any coordinate, size or advance
};

struct BitmapFontParse {
    std::shared_ptr<BitmapFont> font;  // null when the text is not a usable font
    int skippedLines = 0;
    int firstSkippedLine = 0;  // 1-based; 0 when none was skipped
    std::string error;         // why the font is null
};
// `folder` is joined to relative page file names ("" keeps them as written). A page
// name that is absolute or climbs out with ".." is refused.
BitmapFontParse parseBitmapFont(std::string_view text, const std::string& folder = "");

struct BitmapGlyphPlace {
    const BitmapGlyph* glyph = nullptr;  // null: a missing glyph, nothing drawn
    float x = 0;                         // pen position on its line
    int line = 0;
};
struct BitmapTextLayout {
    std::vector<BitmapGlyphPlace> glyphs;
    std::vector<float> lineWidths;
    Size size;  // widest line by the number of lines times the line height
};
// Lines break at '\n' only; each glyph advances by its xadvance plus the kerning with
// the code point before it.
BitmapTextLayout layoutBitmapText(const BitmapFont& font, std::string_view utf8);

class BitmapFontCache {
public:
    static BitmapFontCache& instance();
    // The font of a file found through the resource search paths (or as given); null
    // when missing or not a font. Successes are kept by resolved path.
    BitmapFontPtr get(const std::string& file);
    bool has(const std::string& resolvedPath) const { return mFonts.count(resolvedPath) > 0; }
    size_t count() const { return mFonts.size(); }
    void clear() { mFonts.clear(); }

private:
    std::map<std::string, BitmapFontPtr> mFonts;
};

}  // namespace plat
