// Word loads from any address, for walks that compare or check bytes a word at a time.
#pragma once

#include <cstdint>
#include <cstring>

namespace plat::unaligned {

inline uint64_t load8(const void* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline uint32_t load4(const void* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

}  // namespace plat::unaligned
