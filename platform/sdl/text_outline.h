// The outline of drawn text, grown from its fill: every pixel within `radius` of the
// glyphs' ink takes the ink's coverage, softened at the rim. Stroking each glyph's curves
// cost several times the fill itself, and a screen of outlined captions took over a frame
// to open.
#pragma once

#include <SDL.h>

namespace plat::sdl {

// White on transparent, `radius` pixels larger than `fill` on every side, so that drawn
// `radius` up and left of the fill it lies around it. Reads the alpha of a 32-bit
// ARGB surface (what the text renderer gives); null for another format, a radius under
// one or a failed allocation. The caller frees the surface.
SDL_Surface* grownOutline(const SDL_Surface* fill, int radius);

}  // namespace plat::sdl
