#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>

namespace plat::sdl {

namespace {
// Pieces a cut may make before the op is drawn whole (still right, only slower).
constexpr size_t kMaxPieces = 16;
// Opaque boxes kept to cull against, and areas of one colour kept to fold into: the
// larger ones, since a small one rarely hides a draw worth skipping.
constexpr size_t kMaxCovers = 32;
constexpr size_t kMaxRegions = 64;
constexpr int kMinArea = 256;
constexpr size_t kMaxBlends = 4096;

bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
int64_t area(const SDL_Rect& r) { return int64_t(r.w) * r.h; }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) { return !isEmpty(intersect(a, b)); }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The parts of `r` outside `hole` (which overlaps it), as at most four disjoint boxes.
void cutOut(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    SDL_Rect h = intersect(r, hole);
    if (h.y > r.y) out.push_back({r.x, r.y, r.w, h.y - r.y});
    if (h.y + h.h < r.y + r.h) out.push_back({r.x, h.y + h.h, r.w, r.y + r.h - h.y - h.h});
    if (h.x > r.x) out.push_back({r.x, h.y, h.x - r.x, h.h});
    if (h.x + h.w < r.x + r.w) out.push_back({h.x + h.w, h.y, r.x + r.w - h.x - h.w, h.h});
}

// `pieces` (disjoint) less every box of `by`; false when that takes more than kMaxPieces.
bool subtract(std::vector<SDL_Rect>& pieces, const std::vector<SDL_Rect>& by, std::vector<SDL_Rect>& scratch) {
    for (const SDL_Rect& hole : by) {
        scratch.clear();
        for (const SDL_Rect& p : pieces) {
            if (overlaps(p, hole)) cutOut(p, hole, scratch);
            else scratch.push_back(p);
        }
        if (scratch.size() > kMaxPieces) return false;
        pieces.swap(scratch);
        if (pieces.empty()) break;
    }
    return true;
}

uint32_t pack(Color4B c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }
}  // namespace

DrawList::~DrawList() {
    if (mProbe) SDL_DestroyRenderer(mProbe);
    if (mProbeSurface) SDL_FreeSurface(mProbeSurface);
}

void DrawList::add(Op op, const std::optional<SDL_Rect>& clip) {
    op.clipped = clip.has_value();
    if (clip) op.clip = *clip;
    mOps.push_back(op);
}

void DrawList::fill(SDL_Rect box, Color4B c, SDL_BlendMode blend, const std::optional<SDL_Rect>& clip) {
    Op op{};
    op.kind = Kind::Fill;
    op.blend = blend;
    op.box = box;
    op.color = c;
    add(op, clip);
}

void DrawList::copy(SDL_Texture* tex, SDL_Rect src, SDL_Rect box, SDL_RendererFlip flip, Color4B tint,
                    SDL_BlendMode blend, const std::optional<SDL_Rect>& clip) {
    Op op{};
    op.kind = Kind::Copy;
    op.blend = blend;
    op.tex = tex;
    op.src = src;
    op.box = box;
    op.flip = flip;
    op.color = tint;
    add(op, clip);
}

void DrawList::geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, SDL_BlendMode blend,
                        const std::optional<SDL_Rect>& clip) {
    if (verts.empty()) return;
    Op op{};
    op.kind = Kind::Geometry;
    op.blend = blend;
    op.tex = tex;
    op.first = uint32_t(mVerts.size());
    op.count = uint32_t(verts.size());
    // A pixel of margin round the vertices: the rasteriser's rounding stays inside it.
    // One far off (or not a number) may take the triangles across the whole target.
    constexpr float kFar = 1 << 24;
    float x0 = kFar, x1 = -kFar, y0 = kFar, y1 = -kFar;
    bool near = true;
    for (const SDL_Vertex& v : verts) {
        near = near && std::fabs(v.position.x) < kFar && std::fabs(v.position.y) < kFar;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    if (near) {
        op.box = {int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, 0, 0};
        op.box.w = int(std::ceil(x1)) + 1 - op.box.x;
        op.box.h = int(std::ceil(y1)) + 1 - op.box.y;
    } else {
        op.box = {-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
    }
    mVerts.insert(mVerts.end(), verts.begin(), verts.end());
    add(op, clip);
}

void DrawList::foldBlendsFor(uint32_t format) {
    mFoldFormat = format == SDL_PIXELFORMAT_ARGB8888 ? format : 0;
    mBlends.clear();
}

void DrawList::bound(SDL_Rect target) {
    for (Op& op : mOps) {
        op.bounds = intersect(op.box, target);
        if (op.clipped) op.bounds = intersect(op.bounds, op.clip);
        op.dead = isEmpty(op.bounds);
    }
}

// Forward: areas known to hold one colour (the clear, opaque fills), cut back by every
// other draw; a translucent fill wholly inside one becomes an opaque fill of the colour
// the blend gives there.
void DrawList::fold(std::vector<Region>& regions) {
    regions.clear();
    std::vector<Region> kept;
    auto spoil = [&](const SDL_Rect& b) {
        kept.clear();
        for (const Region& g : regions) {
            if (!overlaps(g.box, b)) {
                kept.push_back(g);
                continue;
            }
            mCut.clear();
            cutOut(g.box, b, mCut);
            for (const SDL_Rect& p : mCut)
                if (area(p) >= kMinArea) kept.push_back({p, g.color});
        }
        regions.swap(kept);
        while (regions.size() > kMaxRegions)
            regions.erase(std::min_element(regions.begin(), regions.end(),
                                           [](const Region& a, const Region& b) { return area(a.box) < area(b.box); }));
    };
    for (Op& op : mOps) {
        if (op.dead) continue;
        if (op.kind == Kind::Fill && op.blend == SDL_BLENDMODE_BLEND) {
            for (const Region& g : regions) {
                if (!contains(g.box, op.bounds)) continue;
                if (auto c = blended(g.color, op.color)) {
                    op.color = *c;
                    op.blend = SDL_BLENDMODE_NONE;
                }
                break;
            }
        }
        spoil(op.bounds);
        if (op.kind == Kind::Fill && op.blend == SDL_BLENDMODE_NONE && area(op.bounds) >= kMinArea)
            regions.push_back({op.bounds, op.color});
    }
}

// Backward: an op that later opaque fills wholly cover is dropped; a fill keeps only the
// pieces still seen.
void DrawList::cull() {
    mCovers.clear();
    mPieces.clear();
    std::vector<SDL_Rect> pieces;
    for (size_t i = mOps.size(); i-- > 0;) {
        Op& op = mOps[i];
        if (op.dead) continue;
        bool hidden = std::any_of(mCovers.begin(), mCovers.end(), [&](const SDL_Rect& c) { return contains(c, op.bounds); });
        pieces.assign(1, op.bounds);
        bool cut = !hidden && subtract(pieces, mCovers, mCut);
        if (hidden || (cut && pieces.empty())) {
            op.dead = true;
            continue;
        }
        if (op.kind == Kind::Fill) {
            if (!cut) pieces.assign(1, op.bounds);
            op.first = uint32_t(mPieces.size());
            op.count = uint32_t(pieces.size());
            mPieces.insert(mPieces.end(), pieces.begin(), pieces.end());
            if (op.blend == SDL_BLENDMODE_NONE && area(op.bounds) >= kMinArea) addCover(op.bounds);
        }
    }
}

// Largest first: the big covers take the most from a cut before it may run out of pieces.
void DrawList::addCover(const SDL_Rect& box) {
    auto at = std::find_if(mCovers.begin(), mCovers.end(), [&](const SDL_Rect& c) { return area(c) < area(box); });
    mCovers.insert(at, box);
    if (mCovers.size() > kMaxCovers) mCovers.pop_back();
}

void DrawList::draw(SDL_Renderer* r, const Op& op, Clip& now) {
    auto setClip = [&](bool clipped) {
        if (!clipped) {
            if (now.set) SDL_RenderSetClipRect(r, nullptr);
            now.set = false;
        } else if (!now.set || !SDL_RectEquals(&now.rect, &op.clip)) {
            SDL_RenderSetClipRect(r, &op.clip);
            now = {true, op.clip};
        }
    };
    switch (op.kind) {
    case Kind::Fill:
        // The pieces lie within the clip already.
        setClip(false);
        SDL_SetRenderDrawBlendMode(r, op.blend);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRects(r, mPieces.data() + op.first, int(op.count));
        break;
    case Kind::Copy:
        setClip(op.clipped);
        SDL_SetTextureBlendMode(op.tex, op.blend);
        SDL_SetTextureColorMod(op.tex, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.tex, op.color.a);
        SDL_RenderCopyEx(r, op.tex, &op.src, &op.box, 0, nullptr, op.flip);
        SDL_SetTextureColorMod(op.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(op.tex, 255);
        break;
    case Kind::Geometry:
        setClip(op.clipped);
        if (op.tex) SDL_SetTextureBlendMode(op.tex, op.blend);
        else SDL_SetRenderDrawBlendMode(r, op.blend);
        SDL_RenderGeometry(r, op.tex, mVerts.data() + op.first, int(op.count / 3 * 3), nullptr, 0);
        break;
    }
}

void DrawList::play(SDL_Renderer* renderer, SDL_Rect target, bool remember) {
    if (!SDL_RectEquals(&target, &mTarget)) forget();
    mTarget = target;
    bound(target);
    std::vector<Region> regions;
    if (mFoldFormat) fold(regions);
    cull();
    keepWhatShows();
    SDL_RenderSetClipRect(renderer, nullptr);
    Clip now;
    for (const Op& op : mOps)
        if (!op.dead) draw(renderer, op, now);
    SDL_RenderSetClipRect(renderer, nullptr);
    mOps.clear();
    mVerts.clear();
    mPieces.clear();
    if (remember) mShown.swap(regions);
    else forget();
}

// An opaque piece over pixels that already hold its colour (the last frame left them so,
// and nothing drawn before it in this frame touched them) need not be written again:
// most of a frame is the same backdrop as the one before.
void DrawList::keepWhatShows() {
    if (mShown.empty()) return;
    std::vector<SDL_Rect> pieces, same, written;
    std::vector<SDL_Rect> kept;
    kept.reserve(mPieces.size());
    for (Op& op : mOps) {
        if (op.dead) continue;
        if (op.kind != Kind::Fill) {
            written.push_back(op.bounds);
            continue;
        }
        uint32_t first = uint32_t(kept.size());
        for (uint32_t k = 0; k < op.count; ++k) {
            const SDL_Rect& p = mPieces[op.first + k];
            same.clear();
            bool touched = std::any_of(written.begin(), written.end(), [&](const SDL_Rect& w) { return overlaps(w, p); });
            if (op.blend == SDL_BLENDMODE_NONE && !touched)
                for (const Region& g : mShown)
                    if (pack(g.color) == pack(op.color) && overlaps(g.box, p)) same.push_back(g.box);
            pieces.assign(1, p);
            if (!same.empty() && !subtract(pieces, same, mCut)) pieces.assign(1, p);
            kept.insert(kept.end(), pieces.begin(), pieces.end());
        }
        op.first = first;
        op.count = uint32_t(kept.size()) - first;
        op.dead = op.count == 0;
        written.push_back(op.bounds);
    }
    mPieces.swap(kept);
}

// The colour `over` blends to on a pixel of `under`, as the software renderer blends it:
// asked of a small surface of the target's format, once per pair.
std::optional<Color4B> DrawList::blended(Color4B under, Color4B over) {
    uint64_t key = uint64_t(pack(under)) << 32 | pack(over);
    if (auto it = mBlends.find(key); it != mBlends.end()) return it->second;
    if (!mProbe) {
        mProbeSurface = SDL_CreateRGBSurfaceWithFormat(0, 8, 1, 32, mFoldFormat);
        mProbe = mProbeSurface ? SDL_CreateSoftwareRenderer(mProbeSurface) : nullptr;
        if (!mProbe) {
            mFoldFormat = 0;
            return std::nullopt;
        }
    }
    SDL_SetRenderDrawBlendMode(mProbe, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mProbe, under.r, under.g, under.b, under.a);
    SDL_RenderFillRect(mProbe, nullptr);
    SDL_SetRenderDrawBlendMode(mProbe, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mProbe, over.r, over.g, over.b, over.a);
    SDL_RenderFillRect(mProbe, nullptr);
    SDL_RenderFlush(mProbe);
    const auto* px = static_cast<const uint32_t*>(mProbeSurface->pixels);
    // A blend that varied along the row could not be one fill.
    if (!std::all_of(px, px + mProbeSurface->w, [&](uint32_t p) { return p == px[0]; })) return std::nullopt;
    Color4B c;
    SDL_GetRGBA(px[0], mProbeSurface->format, &c.r, &c.g, &c.b, &c.a);
    if (mBlends.size() >= kMaxBlends) mBlends.clear();
    mBlends.emplace(key, c);
    return c;
}

}  // namespace plat::sdl
