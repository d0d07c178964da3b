// The rows of the celebration, server-merge and festival halls and their page layouts.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerCelebrationScreens(ScreenRegistry& screens);

}  // namespace app
