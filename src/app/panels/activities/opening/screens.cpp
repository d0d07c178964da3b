#include "src/app/panels/activities/opening/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/activities/opening/PanelActivities.h"

namespace app {

void registerOpeningHallScreens(ScreenRegistry& screens) {
    completePanelRow<PanelActivities>(screens);
    // The pages: built by the hall, bound and swept as dialogs of their own.
    for (const auto& layout : ActivityHall::pageLayouts(PanelActivities::hallConfig(nullptr)))
        screens.add({layout, ScreenKind::Dialog, layout, PanelActivities::pageWidgets(layout), nullptr});
}

}  // namespace app
