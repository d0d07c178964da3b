// A shortcut shared by the UTF-8 checks of texts read from the network and written as JSON.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace plat::utf8 {

// True for a well-formed three-byte sequence at `p` (with `left` bytes from there) whose
// lead is neither E0 nor ED: Chinese text is almost all of these. A lead 1110xxxx and two
// 10xxxxxx bytes are checked in one compare; E0 (overlong below A0) and ED (surrogates from
// A0) need the second byte's range, which the caller's general rule checks.
inline bool isCommonThreeByteSequence(const unsigned char* p, size_t left) {
    if (left < 3) return false;
    const uint32_t w = p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    return (w & 0xC0C0F0) == 0x8080E0 && p[0] != 0xE0 && p[0] != 0xED;
}

// How many bytes from `p` are such sequences back to back (a multiple of 3, maybe 0).
// Two characters are checked per eight-byte read while eight bytes are left.
inline size_t commonThreeByteRun(const unsigned char* p, size_t left) {
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        while (i + 8 <= left) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & 0xC0C0F0C0C0F0ull) != 0x8080E08080E0ull) break;
            const unsigned char a = p[i], b = p[i + 3];
            if (a == 0xE0 || a == 0xED || b == 0xE0 || b == 0xED) break;
            i += 6;
        }
    }
    while (isCommonThreeByteSequence(p + i, left - i)) i += 3;
    return i;
}

// The length of the well-formed UTF-8 sequence of two bytes or more that starts at `i`
// of `s` (no overlong form, no surrogate, nothing above U+10FFFF), or 0.
inline size_t sequenceAt(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    size_t len = c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c == 0xE0) lo = 0xA0;
    else if (c == 0xED) hi = 0x9F;
    else if (c == 0xF0) lo = 0x90;
    else if (c == 0xF4) hi = 0x8F;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return len;
}

}  // namespace plat::utf8
