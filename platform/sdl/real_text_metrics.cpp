/*
 * Answers text measurements from the shared font library, first rounding fractional font sizes to
 * whole pixels of at least 1, so 0.3 measures as 1.
 */
#include "platform/sdl/real_text_metrics.h"

#include <cmath>

namespace plat::sdl {

namespace {
int pixelSize(float fontSize) { return std::max(1, int(std::lround(fontSize))); }
}  // namespace

float RealTextMetrics::charWidth(char32_t cp, const std::string& font, float fontSize) const {
    return mFonts->advance(font, pixelSize(fontSize), cp);
}

float RealTextMetrics::lineHeight(const std::string& font, float fontSize) const {
    return mFonts->lineHeight(font, pixelSize(fontSize));
}

}  // namespace plat::sdl
