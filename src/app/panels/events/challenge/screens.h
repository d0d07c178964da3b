// The rows of the challenge screens: the boss lists, the chapter challenge and the
// defence ladder (its result card is a tips row).
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerChallengeScreens(ScreenRegistry& screens);

}  // namespace app
