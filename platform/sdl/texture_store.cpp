/*
 * Turns image names into SDL textures, decoding an image on first request and keeping its RGBA
 * surface so that each variant can be built from it later. get() relies on load(), which looks in
 * the entries and then in the record of failed names before it reads a file. put() supplies an
 * image without a file and lifts an earlier failure.
 */
#include "platform/sdl/texture_store.h"

#include <SDL_image.h>

#include "platform/core/log.h"

namespace plat::sdl {

TextureStore::TextureStore(SDL_Renderer* renderer) : mRenderer(renderer) {}

// Must run while the renderer still exists, since destroying a renderer frees its textures too.
TextureStore::~TextureStore() { clear(); }

void TextureStore::release(Entry& e) {
    for (auto*& t : e.tex) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (e.surface) SDL_FreeSurface(e.surface);
    e.surface = nullptr;
}

void TextureStore::clear() {
    for (auto& [name, e] : mEntries) release(e);
    mEntries.clear();
    mMissing.clear();
}

// Textures handed out earlier for this name become invalid here.
void TextureStore::remove(const std::string& name) {
    auto it = mEntries.find(name);
    if (it == mEntries.end()) return;
    release(it->second);
    mEntries.erase(it);
}

void TextureStore::put(const std::string& name, SDL_Surface* surface) {
    if (!surface) return;
    remove(name);
    mMissing.erase(name);
    // The store keeps its own converted copy; the passed surface still belongs to the caller.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (copy) mEntries[name].surface = copy;
}

TextureStore::Entry* TextureStore::load(const std::string& name) {
    auto it = mEntries.find(name);
    if (it != mEntries.end()) return &it->second;
    if (name.empty() || mMissing.count(name)) return nullptr;
    std::string path = mResolver ? mResolver(name) : name;
    SDL_Surface* raw = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!raw) {
        // Remembered so that a name asked for every frame does not reach the disk again until
        // put() or clear().
        mMissing[name] = true;
        log::debug("image not found: " + name, 2);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        mMissing[name] = true;
        return nullptr;
    }
    Entry& e = mEntries[name];
    e.surface = rgba;
    return &e;
}

namespace {
// Builds a recoloured copy: grey keeps luminance, silhouette turns every pixel white
// so a colour modulation paints the shape in one colour.
SDL_Surface* makeVariant(SDL_Surface* src, TextureVariant v) {
    SDL_Surface* out = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < out->w; ++x) {
            uint8_t* p = row + x * 4;
            if (v == TextureVariant::Grey) {
                // The weights add up to 256, so white stays 255, while pure red gives 255 * 77 >>
                // 8 = 76. Alpha, in p[3], is left alone.
                auto l = uint8_t((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
                p[0] = p[1] = p[2] = l;
            } else {
                p[0] = p[1] = p[2] = 255;
            }
        }
    }
    SDL_UnlockSurface(out);
    return out;
}
}  // namespace

SDL_Texture* TextureStore::get(const std::string& name, TextureVariant variant) {
    Entry* e = load(name);
    if (!e || !e->surface) return nullptr;
    // A reference, so the texture made below is cached in the entry; a failed creation leaves it
    // null and the next call tries again.
    auto& slot = e->tex[int(variant)];
    if (slot) return slot;
    if (variant == TextureVariant::Normal) {
        slot = SDL_CreateTextureFromSurface(mRenderer, e->surface);
    } else if (SDL_Surface* s = makeVariant(e->surface, variant)) {
        slot = SDL_CreateTextureFromSurface(mRenderer, s);
        SDL_FreeSurface(s);
    }
    return slot;
}

}  // namespace plat::sdl
