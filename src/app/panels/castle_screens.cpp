#include "src/app/panels/castle_screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/activities/PanelGongXun.h"
#include "src/app/panels/events/PanelImpericalCity.h"
#include "src/app/panels/events/PanelWorship.h"

namespace app {

namespace {

template <class Screen>
void complete(ScreenRegistry& screens) {
    completePanelRow(screens, Screen::kOpen, Screen::kLayout, Screen::widgets(),
                     [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerCastleScreens(ScreenRegistry& screens) {
    complete<PanelImpericalCity>(screens);
    complete<PanelWorship>(screens);
    complete<PanelGongXun>(screens);
    // The merit page is built by its screen: a row without a factory, so the binding and
    // the layout sweep cover its layout.
    screens.add({PanelGongXun::kPageRow, ScreenKind::Dialog, PanelGongXun::kPageLayout, PanelGongXun::pageWidgets(),
                 nullptr});
}

}  // namespace app
