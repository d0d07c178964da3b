// The growth screens' rows: the dress-up window's five star-upgrade screens, the
// achievement and medal screen with its bonus overlay (built by that screen itself),
// wings, the become-stronger guide, the boss-look wardrobe with its twin, and zodiac power.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerGrowthScreens(ScreenRegistry& screens);

}  // namespace app
