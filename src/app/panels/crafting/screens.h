// The crafting screens' rows: equipment synthesis, item composition and the furnace
// (under both of its open names).
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerCraftScreens(ScreenRegistry& screens);

}  // namespace app
