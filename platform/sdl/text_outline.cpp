#include "platform/sdl/text_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace plat::sdl {

namespace {

// Wider outlines than this are drawn this wide: a caption's outline is a pixel or two,
// and the grown surface must stay small whatever a layout asks.
constexpr int kMaxRadius = 8;

struct Reach {
    int dx, dy;
    uint16_t weight;  // of 256: full within the radius, fading over its last pixel
};

// The pixels a point of ink reaches, as a round pen of `radius` would.
std::vector<Reach> reachOf(int radius) {
    std::vector<Reach> reach;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const double cover = std::clamp(radius + 1 - std::hypot(dx, dy), 0.0, 1.0);
            if (cover > 0) reach.push_back({dx, dy, static_cast<uint16_t>(std::lround(cover * 256))});
        }
    }
    return reach;
}

const std::vector<Reach>& reachFor(int radius) {
    static const std::vector<std::vector<Reach>> table = [] {
        std::vector<std::vector<Reach>> t(kMaxRadius + 1);
        for (int r = 1; r <= kMaxRadius; ++r) t[size_t(r)] = reachOf(r);
        return t;
    }();
    return table[size_t(radius)];
}

}  // namespace

SDL_Surface* grownOutline(const SDL_Surface* fill, int radius) {
    if (!fill || radius < 1 || fill->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    radius = std::min(radius, kMaxRadius);
    const int w = fill->w, h = fill->h, ow = w + 2 * radius, oh = h + 2 * radius;
    std::vector<uint8_t> alpha(size_t(ow) * size_t(oh), 0);
    const auto& reach = reachFor(radius);
    // Text is mostly clear: spread each inked pixel rather than gather for every one.
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(fill->pixels) + y * fill->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[x] >> 24;
            if (!a) continue;
            uint8_t* centre = alpha.data() + size_t(y + radius) * size_t(ow) + size_t(x + radius);
            for (const Reach& r : reach) {
                uint8_t& out = centre[r.dy * ow + r.dx];
                out = std::max<uint8_t>(out, static_cast<uint8_t>((a * r.weight) >> 8));
            }
        }
    }
    SDL_Surface* grown = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!grown) return nullptr;
    for (int y = 0; y < oh; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(grown->pixels) + y * grown->pitch);
        const uint8_t* a = alpha.data() + size_t(y) * size_t(ow);
        for (int x = 0; x < ow; ++x) row[x] = uint32_t(a[x]) << 24 | 0xFFFFFFu;
    }
    return grown;
}

}  // namespace plat::sdl
