// Reads back what a renderer drew and writes it as a PNG file.
#pragma once

#include <SDL.h>

#include <string>

namespace plat::sdl {

// The pixels of the renderer's current target as an RGBA32 surface (caller frees).
SDL_Surface* readRendererPixels(SDL_Renderer* renderer);
// False (with the reason logged) when the pixels cannot be read or the file written.
bool writePng(SDL_Renderer* renderer, const std::string& path);

}  // namespace plat::sdl
