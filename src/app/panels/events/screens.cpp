/*
 * Completes one panel table row for each event screen. The calls name just the screen class, with
 * no open name, layout or factory passed along, so those details are not repeated here.
 */
#include "src/app/panels/events/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/events/PanelCaiLiao.h"
#include "src/app/panels/events/PanelChartYX.h"
#include "src/app/panels/events/PanelChuMo.h"
#include "src/app/panels/events/PanelDart.h"
#include "src/app/panels/events/PanelShaozhuAward.h"

namespace app {

void registerEventScreens(ScreenRegistry& screens) {
    completePanelRow<PanelCaiLiao>(screens);
    completePanelRow<PanelChuMo>(screens);
    completePanelRow<PanelDart>(screens);
    completePanelRow<PanelShaozhuAward>(screens);
    completePanelRow<PanelChartYX>(screens);
}

}  // namespace app
