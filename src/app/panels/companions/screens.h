// The rows of the companion screens: the war soul with its dice game, the white tiger
// and the guardian, and the layouts their pages and dialogs are built from.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerCompanionScreens(ScreenRegistry& screens);

}  // namespace app
