/*
 * Copies the renderer's pixels into a surface in memory, then encodes that surface as a PNG file.
 */
#include "platform/sdl/png_writer.h"

#include <SDL_image.h>

#include "platform/core/log.h"

namespace plat::sdl {

// For a window, call this before SDL_RenderPresent, which leaves the back buffer's contents
// undefined.
SDL_Surface* readRendererPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // The surface's own pitch is passed because its rows may be padded.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool writePng(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* s = readRendererPixels(renderer);
    if (!s) {
        log::error(std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log::error("cannot write " + path + ": " + IMG_GetError());
    // Reached whether or not the save worked, so the surface is freed either way.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace plat::sdl
