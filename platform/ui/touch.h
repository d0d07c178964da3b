// One finger on the screen, in design-space (world) coordinates.
#pragma once

#include "platform/core/geometry.h"

namespace plat {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location;       // now
    Vec2 previous;       // at the event before
    Vec2 startLocation;  // where it began
    // Counts the events of all touches, so a view reached twice by one event acts once.
    unsigned serial = 0;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previous; }
};

}  // namespace plat
