// The readability check of a drawn frame: from the renderer's draw records it finds
// text that cannot be read (over other text, under a later opaque surface, cut by a
// clip or running past its panel or the window), a caption with no value after it, a
// grid whose cells draw nothing, and parts of a screen lying outside its frame or off
// the window. Screenshot runs report it for the screen under test.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/renderer.h"

namespace plat::sdl {

struct ReadabilityFinding {
    std::string kind;    // text-over-text, covered, cut-off, past-edge, lone-caption, blank-cells,
                         // outside-frame, off-window, no-body
    std::string widget;  // the path of the widget that cannot be read or lies outside
    std::string other;   // the path of the widget in the way, empty when none
    Rect at;             // where, in design space
    // What a known-findings list names: kind, widget and the other, without the place.
    std::string key() const;
    std::string line() const;
};

// The root of the screen under test: the outermost node marked "screen" above the last
// drawn node that has one (the dialog over a panel, the panel over the HUD); a HUD part
// (marked "screenIsHud" too) only when no other screen is drawn. Null when none.
const Node* screenUnderTest(const std::vector<DrawRecord>& draws);

// The findings about the widgets below `subject` (itself included); the frame is the
// box of `screen` (none when null). A dialog (marked "screenIsDialog") hides what lies
// under it on purpose. Identical findings (the rows of a list) come once.
std::vector<ReadabilityFinding> findUnreadable(const std::vector<DrawRecord>& draws, const Node* subject,
                                               const Node* screen, Rect window);

}  // namespace plat::sdl
