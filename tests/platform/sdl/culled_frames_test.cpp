// A frame's draws held back and drawn without what later opaque fills hide, translucent
// fills over one known colour folded, and pixels the last frame left in a fill's colour
// not written again: the frames come out the same to the pixel as drawn plainly.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/canvas.h"

using namespace plat;
using namespace plat::sdl;

namespace {

// Small enough to compare pixel by pixel. With the 1:1 mapping set in Target, a design unit is one
// pixel, so the rectangles below can be read as pixel ranges, with y counted up from the bottom.
constexpr int kW = 80, kH = 60;

// An offscreen canvas over a background that differs from pixel to pixel, with a
// texture of translucent texels.
struct Target {
    // Both kinds of target start from identical pixels and art. Only the culled one has culling
    // switched on and is told the surface's pixel format, so a difference between the two comes
    // from culling.
    explicit Target(bool culled) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        auto* px = static_cast<uint32_t*>(surface->pixels);
        // The unsigned product wraps, and its bits above the low eight become the colour: pixel 1
        // is 0xff9e3779. An uneven background shows up a draw left out by mistake where a flat one
        // could hide it.
        for (int i = 0; i < kW * kH; ++i) px[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8 & 0xffffff);
        canvas = std::make_unique<Canvas>(renderer);
        canvas->setMapping(1, 1, kW, kH);
        canvas->setCulling(culled);
        if (culled) canvas->setSoftwareTarget(surface->format->format);
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        auto* texel = static_cast<uint8_t*>(art->pixels);
        // Alpha runs from 60 to 249, so no texel is opaque or fully clear and what lies under an
        // image always matters. Blue wraps past 255: texel 7 gets 259 - 256 = 3.
        for (int i = 0; i < 64; ++i, texel += 4) {
            texel[0] = uint8_t(i * 4), texel[1] = uint8_t(255 - i * 3), texel[2] = uint8_t(i * 37);
            texel[3] = uint8_t(60 + i * 3);
        }
        texture = SDL_CreateTextureFromSurface(renderer, art);
        SDL_FreeSurface(art);
    }
    // The order matters: the canvas was built on the renderer, destroying a renderer also frees
    // its textures, and the software renderer draws into the surface, which therefore goes last.
    ~Target() {
        canvas.reset();
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t pixel(int i) const { return static_cast<const uint32_t*>(surface->pixels)[i]; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<Canvas> canvas;
};

std::vector<Vec2> corners(Rect r) {
    return {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
}
void box(Canvas& c, Rect r, Color4B colour) { c.fillPolygon(corners(r), colour); }
void image(Canvas& c, SDL_Texture* t, Rect r, Blend blend = Blend::Normal) {
    c.drawImage(t, {0, 0, 8, 8}, Affine(), r, {255, 255, 255, 230}, blend);
}

using Frame = std::function<void(Canvas&, SDL_Texture*)>;

// Black and red are opaque and can hide what is under them; kDim and kPlain are translucent and
// must blend with it.
const Color4B kBlack{0, 0, 0, 255}, kRed{200, 30, 40, 255}, kDim{0, 0, 0, 140}, kPlain{58, 62, 78, 210};

// The frame most cases start from or come back to.
void redBoxOnBlack(Canvas& c, SDL_Texture*) {
    c.clear(kBlack);
    box(c, Rect(10, 10, 30, 20), kRed);
}

// A frame whose composite of a masked layer lies over the red box.
void maskedLayerOverTheBox(Canvas& c, SDL_Texture* t) {
    redBoxOnBlack(c, t);
    // Draws between beginLayer and endLayer go to a texture that the caller then owns. Both
    // textures are destroyed while the frame is still open, so a composite put off until endFrame
    // would find them gone.
    c.beginLayer();
    box(c, Rect(0, 0, kW, kH), {20, 200, 90, 255});
    SDL_Texture* content = c.endLayer();
    c.beginLayer();
    image(c, t, Rect(5, 5, 40, 30));
    SDL_Texture* mask = c.endLayer();
    c.compositeMasked(content, mask, 0, false);
    SDL_DestroyTexture(content);
    SDL_DestroyTexture(mask);
}

// Empty means equal. Otherwise it names the first differing pixel, with y counted down from the
// top row: index 165 is "at 5,2".
std::string firstDifference(const Target& a, const Target& b) {
    for (int i = 0; i < kW * kH; ++i)
        if (a.pixel(i) != b.pixel(i)) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "at %d,%d: %08x against %08x", i % kW, i / kW, a.pixel(i), b.pixel(i));
            return buf;
        }
    return {};
}

}  // namespace

TEST(CulledFrames, DrawTheSamePixelsAsPlainFrames) {
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        // SIZE_MAX matches no frame index, so a case that leaves this out has all its frames drawn
        // between beginFrame and endFrame.
        size_t outside = SIZE_MAX;  // this one is drawn outside a frame, straight onto the target
    } cases[] = {
        {"what an opaque box wholly covers",
         {[](Canvas& c, SDL_Texture* t) {
             c.clear(kBlack);
             box(c, Rect(12, 12, 20, 20), kPlain);
             image(c, t, Rect(14, 14, 8, 8));
             box(c, Rect(10, 10, 40, 30), kRed);
         }}},
        {"draws that an opaque box covers in part",
         {[](Canvas& c, SDL_Texture* t) {
             box(c, Rect(0, 0, 30, 30), kPlain);
             image(c, t, Rect(25, 25, 16, 16));
             box(c, Rect(20, 20, 40, 30), kRed);
             // Comes after the red box and lies across its corner, so it adds to red in one part
             // and to the background in the other.
             image(c, t, Rect(50, 40, 16, 16), Blend::Additive);
         }}},
        {"an opaque box hides only inside its clip",
         {[](Canvas& c, SDL_Texture* t) {
             image(c, t, Rect(5, 5, 40, 40));
             box(c, Rect(0, 0, 70, 50), kPlain);
             c.pushClip(Rect(10, 10, 20, 15));
             box(c, Rect(0, 0, kW, kH), kRed);
             c.popClip();
             // An empty clip lets nothing through, so the window-wide black box inside it must
             // hide nothing either.
             c.pushClip(Rect(60, 60, 0, 0));
             box(c, Rect(0, 0, kW, kH), kBlack);
             c.popClip();
         }}},
        {"translucent fills over the clear, over an opaque box and across its edge",
         {[](Canvas& c, SDL_Texture* t) {
             c.clear({30, 30, 40, 255});
             box(c, Rect(0, 0, kW, kH), kDim);
             box(c, Rect(10, 10, 50, 40), kRed);
             box(c, Rect(15, 15, 10, 10), kPlain);
             // Crosses the red box's right edge at x = 60: five columns lie over red and fifteen
             // over the dimmed clear, so there is no single colour to fold it with.
             box(c, Rect(55, 20, 20, 10), kPlain);
             box(c, Rect(15, 15, 10, 10), {255, 255, 255, 90});
             image(c, t, Rect(30, 30, 8, 8));
             // Covers the image as well as the red around it, so the colour beneath varies from
             // pixel to pixel.
             box(c, Rect(28, 28, 12, 12), kDim);
         }}},
        {"many small opaque boxes over a window-wide one",
         {[](Canvas& c, SDL_Texture* t) {
             c.clear(kBlack);
             image(c, t, Rect(2, 2, 70, 50));
             box(c, Rect(0, 0, kW, kH), kRed);
             for (int i = 0; i < 40; ++i) box(c, Rect(float(i % 10) * 8, float(i / 10) * 8, 5, 5), kBlack);
             box(c, Rect(0, 0, kW, kH), kDim);
         }}},
        {"triangles under an opaque box",
         {[](Canvas& c, SDL_Texture*) {
             // This diamond spans x 15 to 45 and is wholly under the red box; the next spans 45 to
             // 75 and only its part left of x = 50 is.
             c.fillPolygon({{30, 5}, {45, 20}, {30, 35}, {15, 20}}, {10, 200, 200, 170});
             c.fillPolygon({{60, 5}, {75, 20}, {60, 35}, {45, 20}}, {10, 200, 200, 170});
             box(c, Rect(10, 2, 40, 40), kRed);
         }}},
        {"triangles reaching far past the target",
         {[](Canvas& c, SDL_Texture*) {
             Color4B teal{10, 200, 200, 170};
             // Over the target this is practically a band from y 20 to 40 that ends at x = 60,
             // just where the red box begins.
             c.drawTriangles(nullptr, {{{-2e7f, 30}, {}, teal}, {{60, 20}, {}, teal}, {{60, 40}, {}, teal}});
             box(c, Rect(60, 0, 20, kH), kRed);
         }}},
        {"frames over what the frame before left",
         {redBoxOnBlack,
          [](Canvas& c, SDL_Texture* t) {
              c.clear(kBlack);
              // Drawn before the red box and under part of it: the box must be written.
              image(c, t, Rect(30, 20, 20, 20));
              box(c, Rect(10, 10, 30, 20), kRed);
              box(c, Rect(0, 0, kW, kH), kDim);
          },
          [](Canvas& c, SDL_Texture*) {
              c.clear(kBlack);
              box(c, Rect(0, 0, kW, kH), kDim);
              // Dimmed black is still black, so this frame leaves just the colours redBoxOnBlack
              // draws next, after a frame that had left the red dimmed.
              box(c, Rect(10, 10, 30, 20), kRed);
          },
          redBoxOnBlack}},
        {"a masked layer drawn on the window between frames",
         {redBoxOnBlack,
          maskedLayerOverTheBox,
          redBoxOnBlack}},
        {"a draw outside a frame between frames",
         {redBoxOnBlack,
          [](Canvas& c, SDL_Texture* t) { image(c, t, Rect(5, 5, 40, 30)); },
          redBoxOnBlack},
         1},
    };
    for (const auto& c : cases) {
        Target culled(true), plain(false);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // Each target gets its own texture, since a texture belongs to one renderer. Comparing
            // after each frame catches a stale pixel before a later frame paints over it.
            for (Target* t : {&culled, &plain}) {
                if (f != c.outside) t->canvas->beginFrame();
                c.frames[f](*t->canvas, t->texture);
                if (f != c.outside) t->canvas->endFrame();
            }
            EXPECT_EQ(firstDifference(culled, plain), "") << c.what << ", frame " << f;
        }
    }
}

// Outside a frame every draw reaches the target at once (the screenshots and the
// tests that read pixels straight after a draw rely on it).
TEST(CulledFrames, DrawsOutsideAFrameShowAtOnce) {
    Target t(true);
    box(*t.canvas, Rect(0, 0, 10, 10), kRed);
    // Design y 0 is the bottom of the window, so the box's corner is the first pixel of the last
    // row. The value is kRed as ARGB: 200, 30, 40 are c8, 1e, 28.
    EXPECT_EQ(t.pixel((kH - 1) * kW), 0xffc81e28u);
}
