/*
 * Registers the recycling screen and its level-up popup, each with its open name, its needed
 * widgets and a factory that makes a new panel object per call.
 */
#include "src/app/panels/crafting/recycle/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/crafting/recycle/PanelLevelTip.h"
#include "src/app/panels/crafting/recycle/PanelRecycle.h"

namespace app {

namespace {

std::vector<WidgetNeed> needList(const std::vector<const char*>& names) {
    std::vector<WidgetNeed> out;
    for (const char* n : names) out.push_back({n, "", false});
    return out;
}

}  // namespace

void registerRecycleScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelRecycle::kOpen, "PanelRecycle", needList(PanelRecycle::widgetNames()),
                     [] { return std::make_shared<PanelRecycle>(); });
    // The popup reads its amount at every opening: built anew each time.
    completePanelRow(screens, PanelLevelTip::kOpen, "PanelLevelTip", needList(PanelLevelTip::widgetNames()),
                     [] { return std::make_shared<PanelLevelTip>(); });
    // Set after the popup's row has been completed, because edit works on a row already in the
    // registry; a missing row is passed over.
    if (auto* row = screens.edit(PanelLevelTip::kOpen)) row->panel.noCache = true;
}

}  // namespace app
