/*
 * Turns design-space drawing into SDL calls, by one of two routes. While a frame is held and no
 * layer is open, draws are recorded in the draw list with the clip of that moment, and flush()
 * plays them; otherwise they go to the renderer at once. Upright boxes take a fill or copy and
 * other shapes become triangles. Whatever reaches the window directly must call drawnPast(), and
 * whatever changes the target or reads pixels must flush first, or the order of drawing and the
 * list's picture of the window would be wrong.
 */
#include "platform/sdl/canvas.h"

#include <algorithm>
#include <cmath>

namespace plat::sdl {

Canvas::Canvas(SDL_Renderer* renderer) : mRenderer(renderer) {
    if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &mPixelW, &mPixelH);
}

// Neither scale may be zero, as toDesign() divides by both. The pixel size is also the size of new
// layers.
void Canvas::setMapping(float scaleX, float scaleY, int pixelWidth, int pixelHeight, float offsetX,
                        float offsetY) {
    mScaleX = scaleX;
    mScaleY = scaleY;
    mPixelW = pixelWidth;
    mPixelH = pixelHeight;
    mOffsetX = offsetX;
    mOffsetY = offsetY;
}

// Pixel y runs down, so y is taken from the bottom: with scale 2, height 720 and vertical offset
// 10, design y 0 gives 710 and y 100 gives 510.
SDL_FPoint Canvas::toPixels(Vec2 d) const {
    return {mOffsetX + d.x * mScaleX, mPixelH - mOffsetY - d.y * mScaleY};
}

Vec2 Canvas::toDesign(float px, float py) const {
    return {(px - mOffsetX) / mScaleX, (mPixelH - mOffsetY - py) / mScaleY};
}

SDL_BlendMode Canvas::toSdl(Blend b) { return b == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

void Canvas::clear(Color4B c) {
    if (holding()) {
        // A clear ignores the clip, as the renderer's does.
        mList.fill({0, 0, mPixelW, mPixelH}, c, SDL_BLENDMODE_NONE, std::nullopt);
        return;
    }
    drawnPast();
    SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(mRenderer);
}

// The list is played before holding ends; the flag tells it that no later draw of this frame
// follows.
void Canvas::endFrame() {
    flush(true);
    mHolding = false;
}

void Canvas::flush(bool frameEnd) {
    // A flush in mid-frame costs the frame its whole state even when the list is empty, since its
    // draws no longer reach the list's final play together.
    if (!frameEnd) mWholeFrame = false;
    if (mList.empty()) return;
    mList.play(mRenderer, {0, 0, mPixelW, mPixelH}, frameEnd && mWholeFrame);
    // The recorded draws carry their own clips, so the clip of the stack is put back afterwards.
    applyClip();
}

void Canvas::drawnPast() {
    // Draws into a layer leave the window as it was, so what the list knows of it still holds.
    if (!mTargets.empty()) return;
    mWholeFrame = false;
    mList.forget();
}

std::optional<SDL_Rect> Canvas::clipNow() const {
    if (mClips.empty()) return std::nullopt;
    SDL_Rect r = mClips.back();
    // An empty rectangle here means that everything is clipped, while no value means no clip; the
    // two must stay apart.
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    return r;
}

void Canvas::drawImage(SDL_Texture* tex, SDL_Rect src, const Affine& m, Rect dest, Color4B tint,
                       Blend blend) {
    if (!tex || src.w <= 0 || src.h <= 0 || tint.a == 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    Vec2 bl = m.apply({dest.minX(), dest.minY()}), br = m.apply({dest.maxX(), dest.minY()});
    // The corners run top left, top right, bottom right, bottom left, the order upright() needs to
    // tell mirrored and turned images.
    Vec2 tl = m.apply({dest.minX(), dest.maxY()}), tr = m.apply({dest.maxX(), dest.maxY()});
    if (copyUpright(tex, src, {tl, tr, br, bl}, tint, blend)) return;
    // A source 128 wide at x 64 in a texture 256 wide gives u from 0.25 to 0.75.
    float u0 = float(src.x) / tw, u1 = float(src.x + src.w) / tw;
    float v0 = float(src.y) / th, v1 = float(src.y + src.h) / th;
    // Texture rows run top-down while design y runs up: the top edge takes v0.
    std::vector<Vertex> v = {
        {tl, {u0, v0}, tint}, {tr, {u1, v0}, tint}, {br, {u1, v1}, tint},
        {tl, {u0, v0}, tint}, {br, {u1, v1}, tint}, {bl, {u0, v1}, tint},
    };
    drawTriangles(tex, v, blend);
}

// The software renderer fills each triangle through a temporary surface of its bounding
// box; an upright rectangle goes through its rectangle fill or blit instead, which touch
// each covered pixel once. The corners are taken to whole pixels as the triangle path
// takes its vertices, so both cover the same pixels.
std::optional<Canvas::Upright> Canvas::upright(const std::array<Vec2, 4>& corners) const {
    std::array<SDL_Point, 4> p;
    for (size_t i = 0; i < 4; ++i) {
        SDL_FPoint f = toPixels(corners[i]);
        // Far off (or not a number): left to the triangles, which clip it.
        constexpr float kFar = 1 << 24;
        // Comparisons with NaN are false, so the negated form rejects it, where a plain test for
        // large values would let it through to the integer conversion.
        if (!(std::fabs(f.x) < kFar && std::fabs(f.y) < kFar)) return std::nullopt;
        p[i] = {int(f.x), int(f.y)};
    }
    // Corners run round the box from its first one: along a row first or along a column first.
    Upright u;
    // Corners (10,20), (110,20), (110,70), (10,70) are row first and give a box at 10,20 of 100 by
    // 50. A slightly slanted shape passes too if its corners truncate to the same pixels.
    u.rowFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    bool columnFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    if (!u.rowFirst && !columnFirst) return std::nullopt;
    u.box.x = std::min(p[0].x, p[2].x);
    u.box.y = std::min(p[0].y, p[2].y);
    u.box.w = std::max(p[0].x, p[2].x) - u.box.x;
    u.box.h = std::max(p[0].y, p[2].y) - u.box.y;
    // The first corner should be the top left one; lying right of or below its opposite means a
    // mirrored image. Both together are a half turn.
    u.mirrorX = p[0].x > p[2].x;
    u.mirrorY = p[0].y > p[2].y;
    return u;
}

bool Canvas::copyUpright(SDL_Texture* tex, SDL_Rect src, const std::array<Vec2, 4>& corners, Color4B tint,
                         Blend blend) {
    auto u = upright(corners);
    if (!u) return false;
    // Covers no whole pixel, so it counts as drawn; false would send it on to the triangles.
    if (u->box.w <= 0 || u->box.h <= 0) return true;
    // A box whose first (top left) corner starts a column is the image turned a quarter.
    if (!u->rowFirst) return false;
    auto flip = SDL_RendererFlip((u->mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (u->mirrorY ? SDL_FLIP_VERTICAL : 0));
    if (holding()) {
        mList.copy(tex, src, u->box, flip, tint, toSdl(blend), clipNow());
        return true;
    }
    SDL_SetTextureBlendMode(tex, toSdl(blend));
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    drawnPast();
    SDL_RenderCopyEx(mRenderer, tex, &src, &u->box, 0, nullptr, flip);
    // The tint is taken when the copy is queued; triangles expect the texture unmodulated.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

void Canvas::drawTriangles(SDL_Texture* tex, const std::vector<Vertex>& verts, Blend blend) {
    if (verts.size() < 3) return;
    mScratch.resize(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vertex& v = verts[i];
        mScratch[i].position = toPixels(v.pos);
        mScratch[i].tex_coord = {v.uv.x, v.uv.y};
        mScratch[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
    }
    // Drops vertices that do not fill a triangle: 7 become 6.
    mScratch.resize(mScratch.size() / 3 * 3);
    if (holding()) {
        mList.geometry(tex, mScratch, toSdl(blend), clipNow());
        return;
    }
    if (tex) SDL_SetTextureBlendMode(tex, toSdl(blend));
    else SDL_SetRenderDrawBlendMode(mRenderer, toSdl(blend));
    drawnPast();
    SDL_RenderGeometry(mRenderer, tex, mScratch.data(), int(mScratch.size()), nullptr, 0);
}

void Canvas::fillPolygon(const std::vector<Vec2>& pts, Color4B c) {
    if (pts.size() < 3 || c.a == 0) return;
    // Four points that are not upright, and all other counts, fall through to the triangles below.
    if (auto u = pts.size() == 4 ? upright({pts[0], pts[1], pts[2], pts[3]}) : std::nullopt) {
        if (u->box.w <= 0 || u->box.h <= 0) return;
        // An opaque colour blends to itself: a plain fill writes the same pixels faster.
        SDL_BlendMode mode = c.a == 255 ? SDL_BLENDMODE_NONE : toSdl(Blend::Normal);
        if (holding()) {
            mList.fill(u->box, c, mode, clipNow());
            return;
        }
        SDL_SetRenderDrawBlendMode(mRenderer, mode);
        SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
        drawnPast();
        SDL_RenderFillRect(mRenderer, &u->box);
        return;
    }
    std::vector<Vertex> v;
    v.reserve((pts.size() - 2) * 3);
    // A fan from the first point, which is why the polygon must be convex: 5 points give 3
    // triangles.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        v.push_back({pts[0], {}, c});
        v.push_back({pts[i], {}, c});
        v.push_back({pts[i + 1], {}, c});
    }
    drawTriangles(nullptr, v);
}

void Canvas::drawLine(Vec2 a, Vec2 b, float width, Color4B c) {
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0) return;
    // At least one pixel wide so thin outlines stay visible when scaled down.
    float half = std::max(width, 1.0f / std::max(mScaleX, 0.01f)) / 2;
    // The normal of the line, as long as half its width: from (0,0) to (10,0) with width 2 it is
    // (0,1), and the quad spans y -1 to 1.
    Vec2 n{-d.y / len * half, d.x / len * half};
    fillPolygon({a + n, b + n, b - n, a - n}, c);
}

void Canvas::drawPolyline(const std::vector<Vec2>& pts, bool closed, float width, Color4B c) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) drawLine(pts[i], pts[i + 1], width, c);
    // With two points the closing line would only retrace the first.
    if (closed && pts.size() > 2) drawLine(pts.back(), pts.front(), width, c);
}

void Canvas::pushClip(Rect d) {
    SDL_FPoint a = toPixels({d.minX(), d.maxY()});
    SDL_FPoint b = toPixels({d.maxX(), d.minY()});
    // Rounded outwards so that partly covered pixels stay visible: 10.3 to 20.2 becomes x 10,
    // width 11.
    SDL_Rect r{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))), 0, 0};
    r.w = int(std::ceil(std::max(a.x, b.x))) - r.x;
    r.h = int(std::ceil(std::max(a.y, b.y))) - r.y;
    if (!mClips.empty()) {
        SDL_Rect out{0, 0, 0, 0};
        if (!SDL_IntersectRect(&mClips.back(), &r, &out)) out = {0, 0, 0, 0};
        r = out;
    }
    // The top entry is already intersected with all below it, so it alone is the clip in force.
    // Both stacks must be pushed and popped together.
    mClips.push_back(r);
    mDesignClips.push_back(mDesignClips.empty() ? d : mDesignClips.back().intersection(d));
    applyClip();
}

void Canvas::popClip() {
    if (!mClips.empty()) mClips.pop_back();
    if (!mDesignClips.empty()) mDesignClips.pop_back();
    applyClip();
}

void Canvas::applyClip() {
    if (mClips.empty()) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    SDL_Rect r = mClips.back();
    // An empty SDL clip rect means "no clip"; a one-pixel rect off-screen clips all.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(mRenderer, &r);
}

bool Canvas::beginLayer() {
    // Held draws belong to the window and must reach it before the target changes.
    flush();
    SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       std::max(mPixelW, 1), std::max(mPixelH, 1));
    // Nothing was pushed, so a caller given false must not call endLayer(), which would end an
    // enclosing layer instead.
    if (!t) return false;
    mTargets.push_back(t);
    SDL_SetRenderTarget(mRenderer, t);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_RenderClear(mRenderer);
    // A layer has the canvas's pixel size, so the same clip rectangles fit it.
    applyClip();
    return true;
}

SDL_Texture* Canvas::endLayer() {
    if (mTargets.empty()) return nullptr;
    SDL_Texture* t = mTargets.back();
    mTargets.pop_back();
    // Layers nest: drawing returns to the enclosing one, or to the window after the last.
    SDL_SetRenderTarget(mRenderer, mTargets.empty() ? nullptr : mTargets.back());
    applyClip();
    return t;
}

namespace {
// Reads the whole target into w by h pixels, so the texture must have exactly that size. The
// former target is restored even when the read fails.
bool readTexture(SDL_Renderer* r, SDL_Texture* t, std::vector<uint32_t>& out, int w, int h) {
    SDL_Texture* prev = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    out.resize(size_t(w) * h);
    int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
    SDL_SetRenderTarget(r, prev);
    return rc == 0;
}
}  // namespace

void Canvas::compositeMasked(SDL_Texture* content, SDL_Texture* mask, float threshold, bool inverted) {
    if (!content || !mask) return;
    // The result blends over what was drawn before it, so held draws must land first.
    flush();
    int w = mPixelW, h = mPixelH;
    std::vector<uint32_t> c, m;
    if (!readTexture(mRenderer, content, c, w, h) || !readTexture(mRenderer, mask, m, w, h)) return;
    // Alpha is the top byte of a pixel. Threshold 0.5 gives a cut of 127, so alpha 128 is covered
    // and 127 is not; at 1 nothing is covered.
    uint32_t cut = uint32_t(std::clamp(threshold, 0.0f, 1.0f) * 255);
    for (size_t i = 0; i < c.size(); ++i) {
        bool covered = (m[i] >> 24) > cut;
        // Clears uncovered pixels normally and covered ones when inverted; the zeros are
        // transparent and leave the target as it is.
        if (covered == inverted) c[i] = 0;
    }
    SDL_Texture* out = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!out) return;
    SDL_UpdateTexture(out, nullptr, c.data(), w * 4);
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    drawnPast();
    SDL_RenderCopy(mRenderer, out, nullptr, nullptr);
    SDL_DestroyTexture(out);
}

}  // namespace plat::sdl
