// The one registration list of every declared screen (scenes, panels, tips dialogs, HUD
// parts). Start-up calls it once; the layout sweep test calls it too.
#pragma once

namespace app {

void registerAllScreens();

}  // namespace app
