// The rows of the centre-bottom, right-top and top-centre parts, the voice layer, the
// function preview and the modules those parts host (menu row, minimap, activity entries).
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerMenuHudScreens(ScreenRegistry& screens);

}  // namespace app
