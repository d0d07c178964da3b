#include "src/app/panels/download_screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/npc/PanelDownLoad.h"

namespace app {

void registerDownloadScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelDownLoad::kOpen, "PanelDownLoad", PanelDownLoad::widgets(),
                     [] { return std::make_shared<PanelDownLoad>(); });
    // Built anew at every opening: its state lives in `game`, and a kept screen would
    // show the button and bar of its last opening.
    if (auto* row = screens.edit(PanelDownLoad::kOpen)) row->panel.noCache = true;
}

}  // namespace app
