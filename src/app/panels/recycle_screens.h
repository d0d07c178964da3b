// The rows of the recycling screen, its level-up popup and the settings screen.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerRecycleScreens(ScreenRegistry& screens);

}  // namespace app
