// The rows of the castle screens: the castle siege, the worship of the castle lord and
// the merit screen.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerCastleScreens(ScreenRegistry& screens);

}  // namespace app
