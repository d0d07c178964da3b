// Upright rectangles take the software renderer's rectangle fill and blit instead of its
// triangles: fills cover the pixels the triangles cover, images show their texels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/canvas.h"

using namespace plat;
using namespace plat::sdl;

namespace {

constexpr int kW = 64, kH = 48;

// An offscreen canvas over a background that differs from pixel to pixel, so a blend
// or a pixel drawn one place off shows.
struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                pixel(x, y) =
                    0xff000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x ^ y) * 3);
        canvas = std::make_unique<Canvas>(renderer);
        canvas->setMapping(1, 1, kW, kH);
        // A texture of distinct translucent texels.
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                auto* p = static_cast<uint8_t*>(art->pixels) + y * art->pitch + x * 4;
                p[0] = uint8_t(30 * x), p[1] = uint8_t(40 * y), p[2] = uint8_t(200 - 20 * x);
                p[3] = uint8_t(90 + 25 * y);
            }
        texture = SDL_CreateTextureFromSurface(renderer, art);
        SDL_FreeSurface(art);
    }
    ~Target() {
        canvas.reset();
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t& pixel(int x, int y) { return static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<Canvas> canvas;
};

// Within rounding: the triangle path blends through a temporary surface and lands a
// step or two off (an opaque background comes back with alpha 253).
bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 2) return false;
    return true;
}

std::string describe(int x, int y, uint32_t got, uint32_t want) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "at %d,%d: %08x against %08x", x, y, got, want);
    return buf;
}

// The first pixel where the two pictures differ, as text; empty when they are equal.
std::string firstDifference(Target& a, Target& b) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!near(a.pixel(x, y), b.pixel(x, y))) return describe(x, y, a.pixel(x, y), b.pixel(x, y));
    return {};
}

std::vector<Vec2> corners(Rect r) {
    return {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
}

// A convex polygon as the fan of triangles the general path draws.
void fillByTriangles(Canvas& c, const std::vector<Vec2>& pts, Color4B colour) {
    std::vector<Vertex> v;
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        for (Vec2 p : {pts[0], pts[i], pts[i + 1]}) v.push_back({p, {}, colour});
    c.drawTriangles(nullptr, v);
}

}  // namespace

TEST(CanvasUprightDraws, FillsCoverThePixelsTheTrianglesCover) {
    struct Case {
        const char* what;
        std::vector<Vec2> pts;
        Color4B colour;
        Rect clip;
    } cases[] = {
        {"whole pixels, translucent", corners(Rect(4, 4, 20, 10)), {200, 40, 90, 140}, {}},
        {"fractional edges", corners(Rect(3.6f, 5.2f, 17.7f, 9.9f)), {20, 240, 90, 200}, {}},
        {"opaque", corners(Rect(10.5f, 2.5f, 30, 30)), {250, 250, 10, 255}, {}},
        {"past the edges", corners(Rect(-7.3f, -3, 90, 20)), {0, 0, 0, 140}, {}},
        {"clipped", corners(Rect(0, 0, kW, kH)), {90, 60, 200, 180}, Rect(8.5f, 6, 20, 15)},
        {"corners clockwise", {{5, 30}, {5, 40}, {40, 40}, {40, 30}}, {255, 255, 255, 90}, {}},
        {"thin line", corners(Rect(2, 20, 50, 1)), {150, 160, 188, 255}, {}},
        {"line on the left edge", corners(Rect(-0.5f, 4, 1, 30)), {150, 160, 188, 255}, {}},
        {"diamond", {{30, 10}, {40, 20}, {30, 30}, {20, 20}}, {10, 200, 200, 170}, {}},
    };
    for (const auto& c : cases) {
        Target fast, general;
        for (Target* t : {&fast, &general})
            if (c.clip.size.width > 0) t->canvas->pushClip(c.clip);
        fast.canvas->fillPolygon(c.pts, c.colour);
        fillByTriangles(*general.canvas, c.pts, c.colour);
        EXPECT_EQ(firstDifference(fast, general), "") << c.what;
    }
}

// Each pixel of the image's box shows the texel that falls on it, mirrored as asked,
// blended over what was there; the rest stays as it was. (Mirrored, the triangles
// showed the texel beside it.)
TEST(CanvasUprightDraws, ImagesShowTheirTexelsBlendedOverTheBackground) {
    struct Case {
        const char* what;
        SDL_Rect src;
        Affine transform;
        Color4B tint;
        Blend blend;
        bool mirrorX, mirrorY;
    } cases[] = {
        {"one to one", {0, 0, 8, 6}, {1, 0, 0, 1, 5, 7}, {255, 255, 255, 255}, Blend::Normal, false, false},
        {"part, tinted", {2, 1, 5, 4}, {1, 0, 0, 1, 20.4f, 9.7f}, {200, 120, 60, 180}, Blend::Normal, false, false},
        {"additive", {0, 0, 8, 6}, {1, 0, 0, 1, 30, 30}, {255, 255, 255, 200}, Blend::Additive, false, false},
        {"mirrored", {0, 0, 8, 6}, {-1, 0, 0, 1, 40, 4}, {255, 255, 255, 255}, Blend::Normal, true, false},
        {"upside down", {0, 0, 8, 6}, {1, 0, 0, -1, 10, 40}, {255, 255, 255, 255}, Blend::Normal, false, true},
    };
    for (const auto& c : cases) {
        Target t, before;
        t.canvas->drawImage(t.texture, c.src, c.transform, Rect(0, 0, float(c.src.w), float(c.src.h)), c.tint, c.blend);
        // The box in pixels: design y runs up.
        Vec2 a = c.transform.apply({0, 0}), b = c.transform.apply({float(c.src.w), float(c.src.h)});
        int x0 = int(std::min(a.x, b.x)), y0 = int(kH - std::max(a.y, b.y));
        std::string diff;
        for (int y = 0; y < kH && diff.empty(); ++y)
            for (int x = 0; x < kW && diff.empty(); ++x) {
                uint32_t bg = before.pixel(x, y), want = bg;
                int tx = x - x0, ty = y - y0;
                if (tx >= 0 && tx < c.src.w && ty >= 0 && ty < c.src.h) {
                    if (c.mirrorX) tx = c.src.w - 1 - tx;
                    if (c.mirrorY) ty = c.src.h - 1 - ty;
                    int u = c.src.x + tx, v = c.src.y + ty;
                    int texel[3] = {30 * u, 40 * v, 200 - 20 * u};
                    int tint[3] = {c.tint.r, c.tint.g, c.tint.b};
                    int alpha = (90 + 25 * v) * c.tint.a / 255;
                    want = 0xff000000u;
                    for (int ch = 0; ch < 3; ++ch) {
                        int under = int(bg >> (16 - 8 * ch) & 0xff), over = texel[ch] * tint[ch] / 255 * alpha / 255;
                        int out = c.blend == Blend::Additive ? std::min(255, under + over)
                                                             : over + under * (255 - alpha) / 255;
                        want |= uint32_t(out) << (16 - 8 * ch);
                    }
                }
                if (!near(t.pixel(x, y), want)) diff = describe(x, y, t.pixel(x, y), want);
            }
        EXPECT_EQ(diff, "") << c.what;
    }
}
