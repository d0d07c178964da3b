// The growth screens' rows: wings, the become-stronger guide, the boss-look wardrobe with
// its twin, and zodiac power.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerGrowthScreens(ScreenRegistry& screens);

}  // namespace app
