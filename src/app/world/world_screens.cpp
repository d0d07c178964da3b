#include "src/app/world/world_screens.h"

#include "src/app/ui/screen_registry.h"

namespace app {

// Their modules (the joystick layer and the world-map screen) build them; the rows
// declare the layouts and the widgets those modules look up.
void registerWorldScreens(ScreenRegistry& screens) {
    screens.add({"LayerRocker", ScreenKind::Hud, "LayerRocker", needs({"block_area", "main_rocker_bg", "main_rocker"}),
                 nullptr});
    // The world map is a row of the panel table already: give it its layout and widgets;
    // without a module it still refuses to open.
    if (ScreenRow* row = screens.edit("panel_minimap")) {
        row->layout = "PanelMiniMap";
        row->widgets = needs({"panel_close", "mapScroll", "panel_minimap_bg", "map_name", "pos_current", "btnCangKu",
                              "btnHeCheng", "btnHuiShou", "btnChuanSong", "btnSuiJi"});
    }
}

}  // namespace app
