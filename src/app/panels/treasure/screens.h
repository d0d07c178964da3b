// The rows of the treasure hunt with its depot page, the three exchange shops and the
// three lucky wheels.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerTreasureScreens(ScreenRegistry& screens);

}  // namespace app
