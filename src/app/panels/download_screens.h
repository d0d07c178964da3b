// The resource-pack download screen's row.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerDownloadScreens(ScreenRegistry& screens);

}  // namespace app
