// The drawing surface of the desktop build: textured and solid geometry in design
// coordinates (y-up), mapped to the pixels of an SDL renderer, with a clip stack and
// offscreen layers for mask clipping.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/sdl/draw_list.h"

namespace plat::sdl {

enum class Blend { Normal, Additive };

struct Vertex {
    Vec2 pos;  // design space
    Vec2 uv;   // 0..1 texture space, ignored without a texture
    Color4B color;
};

class Canvas {
public:
    explicit Canvas(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return mRenderer; }

    // Design space maps to pixels by a scale and an offset (letterboxing); design
    // y=0 is the bottom row of the drawn area.
    void setMapping(float scaleX, float scaleY, int pixelWidth, int pixelHeight, float offsetX = 0,
                    float offsetY = 0);
    float scaleX() const { return mScaleX; }
    float scaleY() const { return mScaleY; }
    int pixelWidth() const { return mPixelW; }
    int pixelHeight() const { return mPixelH; }
    SDL_FPoint toPixels(Vec2 design) const;
    Vec2 toDesign(float px, float py) const;

    void clear(Color4B c);

    // Between these the draws onto the window's own target are held back and drawn at
    // the end with what is hidden left out (see DrawList); layers draw at once.
    void beginFrame() {
        mHolding = mCulling;
        mWholeFrame = true;
    }
    void endFrame();
    // Off draws everything as it comes (to compare pictures).
    void setCulling(bool on) { mCulling = on; }
    // A software target of `format`: translucent fills over one colour are folded too.
    void setSoftwareTarget(uint32_t format) { mList.foldBlendsFor(format); }

    // A texture region (source in texture pixels, y-down) stretched over the local
    // rectangle `dest` (y-up), placed by `transform`; negative scales mirror.
    void drawImage(SDL_Texture* tex, SDL_Rect src, const Affine& transform, Rect dest, Color4B tint,
                   Blend blend = Blend::Normal);
    // Triangles with per-vertex colour; `tex` may be null for solid fills.
    void drawTriangles(SDL_Texture* tex, const std::vector<Vertex>& verts, Blend blend = Blend::Normal);
    // A convex polygon filled with one colour (points in design space).
    void fillPolygon(const std::vector<Vec2>& pts, Color4B c);
    // A line of `width` design units.
    void drawLine(Vec2 a, Vec2 b, float width, Color4B c);
    void drawPolyline(const std::vector<Vec2>& pts, bool closed, float width, Color4B c);

    // Axis-aligned clip in design space, intersected with the current one.
    void pushClip(Rect design);
    void popClip();
    // The clip in force in design space; `whole` when there is none.
    Rect clipInDesign(Rect whole) const { return mDesignClips.empty() ? whole : mDesignClips.back(); }

    // Offscreen layer of the full canvas size: drawing goes there until endLayer,
    // which hands the layer back (the caller owns and destroys it).
    bool beginLayer();
    SDL_Texture* endLayer();
    // Keeps the pixels of `content` where `mask` is (or, inverted, is not) covered
    // with alpha above `threshold`, and draws the result onto the current target.
    void compositeMasked(SDL_Texture* content, SDL_Texture* mask, float threshold, bool inverted);

private:
    void applyClip();
    bool holding() const { return mHolding && mTargets.empty(); }
    void flush(bool frameEnd = false);
    // A draw onto the window's target that the list does not see.
    void drawnPast();
    std::optional<SDL_Rect> clipNow() const;
    // Four corners that fall on an axis-aligned pixel box.
    struct Upright {
        SDL_Rect box;
        bool mirrorX = false, mirrorY = false;
        bool rowFirst = false;  // the first two corners share a row
    };
    std::optional<Upright> upright(const std::array<Vec2, 4>& corners) const;
    bool copyUpright(SDL_Texture* tex, SDL_Rect src, const std::array<Vec2, 4>& corners, Color4B tint, Blend blend);
    static SDL_BlendMode toSdl(Blend b);

    SDL_Renderer* mRenderer;
    float mScaleX = 1, mScaleY = 1, mOffsetX = 0, mOffsetY = 0;
    int mPixelW = 0, mPixelH = 0;
    std::vector<SDL_Rect> mClips;
    std::vector<Rect> mDesignClips;  // the same clips, for the draw records
    std::vector<SDL_Texture*> mTargets;
    std::vector<SDL_Vertex> mScratch;
    DrawList mList;
    bool mCulling = true, mHolding = false;
    bool mWholeFrame = false;  // every draw of this frame onto the window went through the list
};

}  // namespace plat::sdl
