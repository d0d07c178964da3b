// The draws of one frame held back until the frame ends, so that the renderer touches
// fewer pixels: what a later opaque fill wholly covers is not drawn, fills are cut to the
// parts still seen, and (on a software target) a translucent fill over one known colour
// becomes the opaque fill of the colour it would blend to. The picture stays the same
// to the pixel; only the work to reach it shrinks.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/geometry.h"

namespace plat::sdl {

class DrawList {
public:
    DrawList() = default;
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Boxes are in target pixels; `clip` is the clip in force, none when unset.
    void fill(SDL_Rect box, Color4B c, SDL_BlendMode blend, const std::optional<SDL_Rect>& clip);
    void copy(SDL_Texture* tex, SDL_Rect src, SDL_Rect box, SDL_RendererFlip flip, Color4B tint,
              SDL_BlendMode blend, const std::optional<SDL_Rect>& clip);
    void geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, SDL_BlendMode blend,
                  const std::optional<SDL_Rect>& clip);
    bool empty() const { return mOps.empty(); }

    // Draws what is held onto `renderer` (whose target is `target` pixels) and empties
    // the list; the renderer's clip is left unset. With `remember`, what the list drew
    // is all the target holds until the next play (a whole frame onto a surface that
    // keeps its pixels): the next play leaves out what would write the same pixels.
    void play(SDL_Renderer* renderer, SDL_Rect target, bool remember = false);
    // Something else drew on the target: nothing is known of its pixels.
    void forget() { mShown.clear(); }

    // Folds translucent fills over a known colour, for a software target of this pixel
    // format (only ARGB8888 keeps a colour exactly through a fill); 0 turns it off.
    void foldBlendsFor(uint32_t format);

private:
    enum class Kind : uint8_t { Fill, Copy, Geometry };
    struct Op {
        Kind kind;
        SDL_BlendMode blend;
        bool dead = false;
        bool clipped = false;
        SDL_Rect clip{};
        SDL_Rect bounds{};  // every pixel the op may write, within the target and clip
        SDL_Rect box{};     // the fill or the copy's destination
        SDL_Rect src{};
        Color4B color;
        SDL_Texture* tex = nullptr;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        uint32_t first = 0, count = 0;  // vertices, or the fill's pieces
    };
    // An area of the target known to hold one colour.
    struct Region {
        SDL_Rect box;
        Color4B color;
    };
    void add(Op op, const std::optional<SDL_Rect>& clip);
    void bound(SDL_Rect target);
    void fold(std::vector<Region>& regions);
    void keepWhatShows();
    void cull();
    void addCover(const SDL_Rect& box);
    struct Clip {
        bool set = false;
        SDL_Rect rect{};
    };
    void draw(SDL_Renderer* r, const Op& op, Clip& now);
    std::optional<Color4B> blended(Color4B under, Color4B over);

    std::vector<Op> mOps;
    std::vector<SDL_Vertex> mVerts;
    std::vector<SDL_Rect> mPieces;
    std::vector<SDL_Rect> mCut, mCovers;
    uint32_t mFoldFormat = 0;
    SDL_Surface* mProbeSurface = nullptr;
    SDL_Renderer* mProbe = nullptr;
    std::map<uint64_t, Color4B> mBlends;
    std::vector<Region> mShown;  // what the last frame left, when it is known
    SDL_Rect mTarget{};
};

}  // namespace plat::sdl
