// Text metrics from the real font files, so that layouts measured on the desktop
// match what the renderer draws.
#pragma once

#include <memory>

#include "platform/sdl/fonts.h"
#include "platform/ui/text_metrics.h"

namespace plat::sdl {

class RealTextMetrics : public TextMetrics {
public:
    explicit RealTextMetrics(std::shared_ptr<FontLibrary> fonts) : mFonts(std::move(fonts)) {}
    float charWidth(char32_t cp, const std::string& font, float fontSize) const override;
    float lineHeight(const std::string& font, float fontSize) const override;

private:
    std::shared_ptr<FontLibrary> mFonts;
};

}  // namespace plat::sdl
