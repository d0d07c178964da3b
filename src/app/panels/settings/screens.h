// The rows of the settings screen and the resource-pack download screen.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerSettingsScreens(ScreenRegistry& screens);

}  // namespace app
