// The offline idling and experience refining screens' rows.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerOfflineScreens(ScreenRegistry& screens);

}  // namespace app
