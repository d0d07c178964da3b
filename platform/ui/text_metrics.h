// Text measuring as a replaceable service. Headless runs use deterministic metrics so
// that layout arithmetic is testable; the desktop backend installs real font metrics.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/geometry.h"

namespace plat {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Advance of one code point in the given font and size.
    virtual float charWidth(char32_t cp, const std::string& font, float fontSize) const = 0;
    // Distance between two baselines.
    virtual float lineHeight(const std::string& font, float fontSize) const = 0;
    // Width of one line (no line breaks inside); letter spacing is added between glyphs.
    float lineWidth(std::string_view utf8, const std::string& font, float fontSize, float spacing = 0) const;
};

// Full-width code points (>= 0x1100: CJK, Hangul, full-width forms) advance one font
// size, every other one half a font size; lines are 1.2 font sizes high.
class HeadlessTextMetrics : public TextMetrics {
public:
    float charWidth(char32_t cp, const std::string& font, float fontSize) const override;
    float lineHeight(const std::string& font, float fontSize) const override;
};

// The metrics every text widget measures with; never null.
const TextMetrics& textMetrics();
// Installs other metrics (null restores the headless ones).
void setTextMetrics(std::shared_ptr<TextMetrics> metrics);

// UTF-8 decoding that never fails: a bad byte reads as U+FFFD and is skipped.
std::vector<char32_t> decodeUtf8(std::string_view s);
std::string encodeUtf8(char32_t cp);
size_t utf8Length(std::string_view s);

struct TextLayout {
    std::vector<std::string> lines;
    Size size;  // widest line by number of lines times the line height
};
// Breaks text into lines at '\n' and, when maxWidth > 0, wherever the next character
// would pass maxWidth (after a blank when the line has one, else at any character).
TextLayout layoutText(std::string_view utf8, const std::string& font, float fontSize, float maxWidth,
                      float spacing = 0);
// The size layoutText gives, without building the lines.
Size measureText(std::string_view utf8, const std::string& font, float fontSize, float maxWidth, float spacing = 0);

}  // namespace plat
