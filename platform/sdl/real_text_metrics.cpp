#include "platform/sdl/real_text_metrics.h"

#include <cmath>

namespace plat::sdl {

namespace {
int pixelSize(float fontSize) { return std::max(1, int(std::lround(fontSize))); }
}  // namespace

float RealTextMetrics::charWidth(char32_t cp, const std::string& font, float fontSize) const {
    TTF_Font* f = mFonts->get(font, pixelSize(fontSize));
    int minx, maxx, miny, maxy, advance = 0;
    if (!f || TTF_GlyphMetrics32(f, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return cp >= 0x1100 ? fontSize : fontSize / 2;
    return float(advance);
}

float RealTextMetrics::lineHeight(const std::string& font, float fontSize) const {
    return mFonts->lineHeight(font, pixelSize(fontSize));
}

}  // namespace plat::sdl
