/*
 * Hands the event screens to the registry, one row for each screen class, through a shared helper
 * template.
 */
#include "src/app/panels/event_screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/events/PanelCaiLiao.h"
#include "src/app/panels/events/PanelChartYX.h"
#include "src/app/panels/events/PanelChuMo.h"
#include "src/app/panels/events/PanelDart.h"
#include "src/app/panels/events/PanelShaozhuAward.h"

namespace app {

namespace {

// A Screen must offer static kOpen, kLayout and widgets() and a constructor without arguments;
// otherwise this fails to compile. The factory makes a new object at each call.
template <class Screen>
void complete(ScreenRegistry& screens) {
    completePanelRow(screens, Screen::kOpen, Screen::kLayout, Screen::widgets(),
                     [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerEventScreens(ScreenRegistry& screens) {
    complete<PanelCaiLiao>(screens);
    complete<PanelChuMo>(screens);
    complete<PanelDart>(screens);
    complete<PanelShaozhuAward>(screens);
    complete<PanelChartYX>(screens);
}

}  // namespace app
