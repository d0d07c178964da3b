// The outline grown round drawn text: where it reaches, how it fades at its rim, and what
// it refuses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/sdl/text_outline.h"

using plat::sdl::grownOutline;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface argb(int w, int h) { return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface}; }

uint32_t& pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}
int alphaAt(SDL_Surface* s, int x, int y) { return int(pixel(s, x, y) >> 24); }

// One inked pixel in the middle of a 5x5 fill.
Surface dot(uint8_t alpha) {
    Surface s = argb(5, 5);
    SDL_FillRect(s.get(), nullptr, 0);
    pixel(s.get(), 2, 2) = uint32_t(alpha) << 24 | 0xFFFFFFu;
    return s;
}

TEST(TextOutline, ReachesAsARoundPenAroundTheInk) {
    struct Case {
        int radius;
        int dx, dy;  // from the inked pixel
        int minAlpha, maxAlpha;
    } cases[] = {
        {1, 0, 0, 255, 255},   {1, 1, 0, 255, 255},   {1, 0, -1, 255, 255},
        {1, 1, 1, 120, 180},   // the corner fades: sqrt 2 past a pen of one
        {1, 2, 0, 0, 0},       {2, 2, 0, 255, 255},   {2, 1, 1, 255, 255},
        {2, 2, 1, 150, 230},   {2, 2, 2, 20, 70},     {2, 3, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Surface fill = dot(255);
        Surface grown(grownOutline(fill.get(), c.radius), SDL_FreeSurface);
        ASSERT_TRUE(grown) << c.radius;
        // Grown by the radius on every side, so that drawn that far up and left it lies
        // round the fill.
        EXPECT_EQ(grown->w, 5 + 2 * c.radius);
        EXPECT_EQ(grown->h, 5 + 2 * c.radius);
        const int a = alphaAt(grown.get(), 2 + c.radius + c.dx, 2 + c.radius + c.dy);
        EXPECT_GE(a, c.minAlpha) << c.radius << ": " << c.dx << "," << c.dy;
        EXPECT_LE(a, c.maxAlpha) << c.radius << ": " << c.dx << "," << c.dy;
    }
}

TEST(TextOutline, KeepsTheInksCoverageAndStaysWhite) {
    Surface fill = dot(100);
    Surface grown(grownOutline(fill.get(), 1), SDL_FreeSurface);
    ASSERT_TRUE(grown);
    EXPECT_EQ(alphaAt(grown.get(), 3, 3), 100);
    EXPECT_EQ(alphaAt(grown.get(), 4, 3), 100);
    EXPECT_EQ(pixel(grown.get(), 4, 3) & 0xFFFFFFu, 0xFFFFFFu);  // tinted when drawn
    EXPECT_EQ(alphaAt(grown.get(), 0, 0), 0);
}

TEST(TextOutline, RefusesWhatItCannotGrowAndCapsItsWidth) {
    Surface fill = dot(255);
    EXPECT_EQ(grownOutline(fill.get(), 0), nullptr);
    EXPECT_EQ(grownOutline(nullptr, 1), nullptr);
    Surface rgb(SDL_CreateRGBSurfaceWithFormat(0, 5, 5, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    EXPECT_EQ(grownOutline(rgb.get(), 1), nullptr);
    // A layout's outline of thousands of pixels stays a few wide.
    Surface wide(grownOutline(fill.get(), 100000), SDL_FreeSurface);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->w, 5 + 2 * 8);
}

}  // namespace
