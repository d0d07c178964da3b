// The rows of the reward hall with its pages and of the gift-code screen.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerRewardHallScreens(ScreenRegistry& screens);

}  // namespace app
