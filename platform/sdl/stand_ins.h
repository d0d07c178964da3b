// Stand-ins for widgets whose art is missing: with the debug level above 0 they
// draw as thin labelled outlines of their laid-out size, so screens stay readable
// (and tappable by eye) on a machine without the game's images.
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

void registerStandIns(Renderer& r);

}  // namespace plat::sdl
