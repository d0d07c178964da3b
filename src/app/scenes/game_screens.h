// The game scene's screen rows: the scene itself, its target head, and the HUD parts
// and game layers it assembles (rows of parts not built yet carry no layout or factory).
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app::scenes {

void registerGameScreens(ScreenRegistry& screens);

}  // namespace app::scenes
