// The screens of the player's items opened by name (bag, warehouse, revive dialog) and
// the two item tip card layouts: their registry rows, completed from here.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

// Completes the rows of "menu_bag", "panel_depot" and "panel_relive", declares the card
// layouts and puts the full card behind the toolkit's showTips.
void registerItemScreens(ScreenRegistry& screens);

}  // namespace app
