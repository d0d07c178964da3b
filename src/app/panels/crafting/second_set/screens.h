// The rows of the second equipment set's screens and the gem inlay screen: the own set
// ("main_wjie") and its divine-gear page ("main_shenzhuang") with their role pages,
// another player's set ("panel_wjequip"), and the gem screen ("panel_gem") with its buy
// alert.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerSecondSetScreens(ScreenRegistry& screens);

}  // namespace app
