#include "platform/core/system_util.h"

#include "platform/core/director.h"

namespace plat {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed character at the start of `s`, or 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF are not).
size_t utf8CharLength(std::string_view s) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i)
        if (!isContinuation(b(i))) return 0;
    unsigned char c1 = b(1);
    if (c == 0xE0 && c1 < 0xA0) return 0;
    if (c == 0xED && c1 > 0x9F) return 0;
    if (c == 0xF0 && c1 < 0x90) return 0;
    if (c == 0xF4 && c1 > 0x8F) return 0;
    return n;
}

}  // namespace

SystemUtil& SystemUtil::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static SystemUtil& s = *new SystemUtil;
    return s;
}

void SystemUtil::reset() { mDefaultFont.clear(); }

double SystemUtil::getTime() const { return Director::instance().getClock().millis(); }

void SystemUtil::setRenderFps(int fps) {
    if (fps > 0) Director::instance().setAnimationInterval(1.0 / fps);
}

int SystemUtil::getRenderFps() const { return Director::instance().getFrameRate(); }

size_t SystemUtil::getUtf8StrLen(std::string_view text) {
    size_t count = 0;
    while (!text.empty()) {
        size_t n = utf8CharLength(text);
        text.remove_prefix(n ? n : 1);
        ++count;
    }
    return count;
}

std::string_view SystemUtil::utf8Prefix(std::string_view text, size_t chars) {
    size_t at = 0;
    for (size_t count = 0; at < text.size() && count < chars; ++count) {
        size_t n = utf8CharLength(text.substr(at));
        at += n ? n : 1;
    }
    return text.substr(0, at);
}

}  // namespace plat
