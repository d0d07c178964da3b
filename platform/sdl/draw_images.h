// Image drawing shared by the drawers of every kind that shows a picture.
#pragma once

#include "platform/sdl/renderer.h"
#include "platform/ui/sprite_frame_cache.h"

namespace plat {
class Label;
}

namespace plat::sdl {

struct ImageLook {
    bool flipX = false, flipY = false;
    bool grey = false;
    bool additive = false;
    bool outline = false;
    Color3B outlineColor{255, 255, 0};
    // Off for the images a widget keeps for itself: the widget draws the stand-in.
    bool standIn = true;
    const Node* node = nullptr;  // whose image it is: its stand-in's look and words
};

// Size of a frame as shown (rotation in the sheet undone).
Size shownSize(const SpriteFrame& f);
// The transform that mirrors a local box of `size` as the flips ask.
Affine flipTransform(Size size, bool flipX, bool flipY);

// Draws an image at its own size in a box of `box` (the untrimmed size), or the
// missing-image stand-in when the frame is absent.
void drawImage(Renderer& r, const ImageRef& img, const DrawState& st, Size box, const ImageLook& look);
// Stretches an image over `box`; with `insets` (x, y from the top-left, width and
// height of the middle, image pixels) the corners keep their size.
void drawStretched(Renderer& r, const ImageRef& img, const DrawState& st, Rect box, const ImageLook& look,
                   const Rect* insets);

// Panels: the background colour, and the clip of a clipping panel around its children.
void drawLayoutBackground(Renderer& r, Node& n, const DrawState& st);
void clipLayout(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner);
void clipToContent(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner);
// A label's laid-out lines, aligned in its box.
void drawLabelLines(Renderer& r, const Label& l, const DrawState& st);

// Fills a local rectangle with one colour through the node's transform.
void fillRect(Renderer& r, const DrawState& st, Rect local, Color4B c);

}  // namespace plat::sdl
