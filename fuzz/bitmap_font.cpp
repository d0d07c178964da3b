// Bitmap font files come with downloaded art: any text must parse or be refused, and a
// parsed font must lay out any text, without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte splits the input into the font text and a text to lay out.
    size_t split = size > 1 ? 1 + data[0] % (size - 1) : 1;
    std::string font(reinterpret_cast<const char*>(data + 1), split - 1);
    std::string text(reinterpret_cast<const char*>(data + split), size - split);
    // Seed the font text with the tags so random bytes reach the line readers.
    static const char* kHead = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"p.png\"\n";
    auto parsed = plat::parseBitmapFont(data[0] & 1 ? std::string(kHead) + font : font, "fonts");
    if (parsed.font) plat::layoutBitmapText(*parsed.font, text.empty() ? font : text);
    return 0;
}
