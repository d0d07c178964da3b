// System utilities of the native layer: the millisecond clock, the render frame rate,
// the default font name and UTF-8 character counting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

class SystemUtil {
public:
    static SystemUtil& instance();
    void reset();

    // Milliseconds of the director's frame clock (moves only when frames run).
    double getTime() const;
    // Sets the director's frame interval; a rate of 0 or below is ignored.
    void setRenderFps(int fps);
    int getRenderFps() const;

    void setDefaultFont(const std::string& name) { mDefaultFont = name; }
    const std::string& getDefaultFont() const { return mDefaultFont; }

    // Number of UTF-8 characters; every byte that does not start a well-formed
    // character counts as one character of its own.
    static size_t getUtf8StrLen(std::string_view text);
    // The first `chars` characters of the text, counted as getUtf8StrLen counts them.
    static std::string_view utf8Prefix(std::string_view text, size_t chars);

private:
    SystemUtil() = default;
    std::string mDefaultFont;
};

}  // namespace plat
