/*
 * Hands the registry to two HUD modules, left top first, which register their own screens.
 */
#include "src/app/hud/hud_corner_screens.h"

#include "src/app/hud/UILeftTop.h"
#include "src/app/hud/UIRightBottom.h"

namespace app {

void registerHeadAndCornerScreens(ScreenRegistry& screens) {
    UILeftTop::registerScreens(screens);
    UIRightBottom::registerScreens(screens);
}

}  // namespace app
