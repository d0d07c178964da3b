/*
 * Completes the panel rows of the offline and experience screens, giving each its open name, the
 * widgets its layout needs and a factory that makes a new panel object.
 */
#include "src/app/panels/offline_screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/companions/PanelMakeExp.h"
#include "src/app/panels/companions/PanelOffline.h"

namespace app {

void registerOfflineScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelOffline::kOpen, "PanelOffline", PanelOffline::widgets(),
                     [] { return std::make_shared<PanelOffline>(); });
    completePanelRow(screens, PanelMakeExp::kOpen, "PanelMakeExp", PanelMakeExp::widgets(),
                     [] { return std::make_shared<PanelMakeExp>(); });
}

}  // namespace app
