#include "src/app/panels/recycle_screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/crafting/PanelLevelTip.h"
#include "src/app/panels/crafting/PanelRecycle.h"
#include "src/app/panels/npc/PanelSetting.h"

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
    if (auto* row = screens.edit(PanelLevelTip::kOpen)) row->panel.noCache = true;
    // Kept in the cache, and told of every close, so the store is written each time.
    completePanelRow(screens, PanelSetting::kOpen, "PanelSetting", PanelSetting::widgets(),
                     [] { return std::make_shared<PanelSetting>(); });
    if (auto* row = screens.edit(PanelSetting::kOpen)) {
        row->panel.res = true;
        row->panel.closeCall = true;
    }
}

}  // namespace app
