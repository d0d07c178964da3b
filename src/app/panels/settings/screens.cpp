#include "src/app/panels/settings/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/settings/PanelDownLoad.h"
#include "src/app/panels/settings/PanelSetting.h"

namespace app {

void registerSettingsScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelDownLoad::kOpen, "PanelDownLoad", PanelDownLoad::widgets(),
                     [] { return std::make_shared<PanelDownLoad>(); });
    // Built anew at every opening: its state lives in `game`, and a kept screen would
    // show the button and bar of its last opening.
    if (auto* row = screens.edit(PanelDownLoad::kOpen)) row->panel.noCache = true;
    // Kept in the cache, and told of every close, so the store is written each time.
    completePanelRow(screens, PanelSetting::kOpen, "PanelSetting", PanelSetting::widgets(),
                     [] { return std::make_shared<PanelSetting>(); });
    if (auto* row = screens.edit(PanelSetting::kOpen)) {
        row->panel.res = true;
        row->panel.closeCall = true;
    }
}

}  // namespace app
