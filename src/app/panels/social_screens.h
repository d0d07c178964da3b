// The social screens: the chat screen with its composer.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerSocialScreens(ScreenRegistry& screens);

}  // namespace app
