// What a missing image stands for, in the words a player reads (an item's or a skill's
// name): a desktop build without the game's art labels its stand-ins with it. The
// application answers for the files it knows; every other file has no name.
#pragma once

#include <functional>
#include <string>

namespace plat {

using StandInNamer = std::function<std::string(const std::string& image)>;

// The node property (true) that asks for a light stand-in: the art behind it is light and
// the text over it dark, which the usual dark stand-ins would hide.
inline constexpr const char* kStandInPaper = "standInPaper";
// The node property (true) of a body the screen's parts lie on that is narrower than its
// screen (a side panel's background): its art is opaque, so its stand-in is too.
inline constexpr const char* kStandInBody = "standInBody";
// The node property (true) of a glow over a widget: its stand-in is a rim only, so the
// widget's caption under it still reads.
inline constexpr const char* kStandInGlow = "standInGlow";
// The node property (true) of a mask behind a popup that does not cover the whole
// screen: its art shades what lies behind, so its stand-in dims and hides nothing.
inline constexpr const char* kStandInDim = "standInDim";
// The node property (true) of a marker dot (a red dot): its stand-in is a small dot at
// its centre, the size such a dot is, not a box over the caption beside it.
inline constexpr const char* kStandInDot = "standInDot";

// Replaces the namer (null: none).
void setStandInNamer(StandInNamer namer);
// The name of what `image` shows; empty when nobody knows.
std::string standInName(const std::string& image);

}  // namespace plat
