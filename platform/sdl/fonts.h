// Fonts of the desktop build: the configured font file is looked up in the resource
// search paths, otherwise an installed Chinese font stands in, so Simplified Chinese
// always renders. Every size opens from one copy of the font file in memory, read once
// per run. Also measures text with the real glyph metrics.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"

namespace plat::sdl {

// Installed fonts that cover Simplified Chinese: what fontconfig answers first, then
// a list of usual locations. Empty when none is readable.
std::string findFallbackFont();
// The standard locations tried after fontconfig, in order.
const std::vector<std::string>& standardFontLocations();

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Resolves a font name to a file ("" when absent); by default through the
    // resource search paths.
    void setResolver(std::function<std::string(const std::string&)> resolver) { mResolver = std::move(resolver); }
    // The file a font name opens: the name found through the resolver, or the fallback.
    std::string fileFor(const std::string& name);

    // Null only when no font at all can be opened. Sizes are in pixels.
    TTF_Font* get(const std::string& name, int size);

    // Width and height of `text` (lines split at '\n'), in pixels of `size`.
    Size measure(const std::string& name, int size, const std::string& text);
    float lineHeight(const std::string& name, int size);
    // Advance of one code point; half the size (a full size from U+1100 on) when the
    // font has no glyph or none opens.
    float advance(const std::string& name, int size, char32_t cp);

    // White text on transparent pixels for colour modulation; `outline` > 0 gives the
    // outline only, grown `outline` pixels round the text on every side (see
    // text_outline.h). The caller frees the surface. Null for empty text.
    SDL_Surface* render(const std::string& name, int size, const std::string& text, int outline = 0,
                        int wrapWidth = 0, int align = 0);

    void clear();

private:
    std::function<std::string(const std::string&)> mResolver;
    std::map<std::string, std::string> mFiles;
    std::map<std::pair<std::string, int>, TTF_Font*> mFonts;
    std::string mFallback;
    bool mFallbackSearched = false;
};

}  // namespace plat::sdl
