// The rows of the shop, recharge, recharge gifts, investment, sponsor and recycling
// screens and of the daily activity schedule with its tip popup.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerRewardScreens(ScreenRegistry& screens);

}  // namespace app
