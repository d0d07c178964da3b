// Stand-ins for widgets whose art is missing: with the debug level above 0 they
// draw as quiet shapes of their laid-out size that say what they stand for where a
// player must recognise it, so screens stay readable (and tappable by eye) on a
// machine without the game's images. Outline names bring back labelled outlines.
#pragma once

#include "platform/sdl/renderer.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/widget.h"

namespace plat::sdl {

// Stand-ins show only when the debug level is above 0.
bool standInsShown();
// An image that names a file or frame that did not load.
inline bool imageMissing(const ImageRef& img) { return !img.empty() && !img.frame; }

// The size the widget was given (layout record, setContentSize), even when it
// adapts its shown size to an image that is not there.
Size laidOutSize(const Widget& w);
// The local box an image of `wanted` would cover, placed by the node's anchor as the
// art would be; a zero size falls back to `fallback`.
Rect standInBox(const Node& n, Size wanted, Size fallback = {80, 40});
// True for the image sprites a widget keeps for itself (button states, a check
// box's background and tick, ...): the widget draws their stand-in at its own size.
bool isWidgetImagePart(const Node& n);

// The look of a missing image of node `n` over the local box: light paper when the node
// asks for it (art that carries dark text), a button's face, the backdrop of the panel it
// fills (opaque), a mask when it covers the whole screen or is marked as one.
StandInLook standInLook(const Node& n, const DrawState& st, Rect local);
// The words on the stand-in: the node's "standInLabel" property, else the name of what
// the image shows (an item, a skill), else a button's widget name when it has no title.
std::string standInLabel(const Node& n, const std::string& image);

void registerStandIns(Renderer& r);

}  // namespace plat::sdl
