// Names the missing icons of items and skills for the desktop build's stand-ins, so a
// screen without the game's art still says which item or skill a cell holds.
#pragma once

#include <string>

namespace app {

// The item or skill an icon file ("picicon/<icon id>.png", "picicon/skill<id>.png",
// "..._angry.png") shows, by the definitions the server sent; empty when unknown.
std::string iconStandInName(const std::string& image);
void installStandInNames();

}  // namespace app
