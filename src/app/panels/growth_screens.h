// The rows of the dress-up window's screens: the five star-upgrade screens, the
// achievement and medal screen, and its bonus overlay (built by that screen itself).
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerGrowthScreens(ScreenRegistry& screens);

}  // namespace app
