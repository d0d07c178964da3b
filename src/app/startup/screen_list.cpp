#include "src/app/startup/screen_list.h"

#include "src/app/hud/hud_corner_screens.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/panels/PanelQuickSet.h"
#include "src/app/scenes/game_screens.h"
#include "src/app/scenes/pregame_screens.h"
#include "src/app/tips/toolkit_screens.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/world/world_screens.h"

namespace app {

void registerAllScreens() {
    auto& screens = ScreenRegistry::instance();
    screens.clear();
    LayerAlert::registerScreens(screens);
    registerToolkitScreens(screens);
    scenes::registerPregameScreens(screens);
    registerWorldScreens(screens);
    scenes::registerGameScreens(screens);
    registerHeadAndCornerScreens(screens);
    PanelQuickSet::registerScreens(screens);
}

}  // namespace app
