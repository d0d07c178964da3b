// The rows of the server-opening activity hall and its page layouts.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerOpeningHallScreens(ScreenRegistry& screens);

}  // namespace app
