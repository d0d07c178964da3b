// The screen rows of the head box and the right-bottom corner, with the layouts they load.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerHeadAndCornerScreens(ScreenRegistry& screens);

}  // namespace app
