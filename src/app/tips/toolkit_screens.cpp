#include "src/app/tips/toolkit_screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/tips/UITipsManager.h"

namespace app {

void registerToolkitScreens(ScreenRegistry& screens) {
    registerPanelRows(screens);
    UITipsManager::registerScreens(screens);
    // Shipped beside the item cell for screens that offer a better item; nothing loads it yet.
    screens.add({"UIBetterEquip", ScreenKind::Dialog, "UIBetterEquip",
                 needs({"equiptip", "btn_close", "lblBetterEquip", "iconBg", "btnDress"}), nullptr});
}

}  // namespace app
