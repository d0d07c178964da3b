// The rows of the character screen (with its pages and buy box) and of the two
// inspection screens.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerAvatarScreens(ScreenRegistry& screens);

}  // namespace app
