// A shortcut shared by the UTF-8 checks of texts read from the network and written as JSON.
#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace plat::utf8
