/*
 * Enters the two screens' rows in the registry, each with its opening name, layout name, widget
 * list and a factory that makes a new panel object whenever it is called.
 */
#include "src/app/panels/companions/offline/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/companions/offline/PanelMakeExp.h"
#include "src/app/panels/companions/offline/PanelOffline.h"

namespace app {

void registerOfflineScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelOffline::kOpen, "PanelOffline", PanelOffline::widgets(),
                     [] { return std::make_shared<PanelOffline>(); });
    completePanelRow(screens, PanelMakeExp::kOpen, "PanelMakeExp", PanelMakeExp::widgets(),
                     [] { return std::make_shared<PanelMakeExp>(); });
}

}  // namespace app
