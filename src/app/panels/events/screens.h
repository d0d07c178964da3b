// The rows of the event screens: material dungeons, demon hunting, the escort, the
// wave-event reward and the event score ranking.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerEventScreens(ScreenRegistry& screens);

}  // namespace app
