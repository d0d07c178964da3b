#include "src/app/panels/events/castle/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/activities/PanelGongXun.h"
#include "src/app/panels/events/castle/PanelImpericalCity.h"
#include "src/app/panels/events/castle/PanelWorship.h"

namespace app {

void registerCastleScreens(ScreenRegistry& screens) {
    completePanelRow<PanelImpericalCity>(screens);
    completePanelRow<PanelWorship>(screens);
    completePanelRow<PanelGongXun>(screens);
    // The merit page is built by its screen: a row without a factory, so the binding and
    // the layout sweep cover its layout.
    screens.add({PanelGongXun::kPageRow, ScreenKind::Dialog, PanelGongXun::kPageLayout, PanelGongXun::pageWidgets(),
                 nullptr});
}

}  // namespace app
