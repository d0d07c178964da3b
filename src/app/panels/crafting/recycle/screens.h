// The rows of the recycling screen and its level-up popup.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerRecycleScreens(ScreenRegistry& screens);

}  // namespace app
