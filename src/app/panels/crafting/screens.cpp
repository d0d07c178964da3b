#include "src/app/panels/crafting/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/crafting/PanelCompose.h"
#include "src/app/panels/crafting/PanelFurnace.h"
#include "src/app/panels/crafting/PanelHeCheng.h"

namespace app {

void registerCraftScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelCompose::kOpen, "PanelCompose", PanelCompose::widgets(),
                     [] { return std::make_shared<PanelCompose>(); });
    completePanelRow(screens, PanelHeCheng::kOpen, "PanelHeCheng", PanelHeCheng::widgets(),
                     [] { return std::make_shared<PanelHeCheng>(); });
    completePanelRow(screens, PanelFurnace::kOpen, "PanelFurnace", PanelFurnace::widgets(),
                     [] { return std::make_shared<PanelFurnace>(); });
    // The menu grid's entry and the furnace links open the same screen under their own
    // name, built the same way: its sheet first, its own frame, anew at every opening.
    completePanelRow(screens, PanelFurnace::kMenuOpen, "PanelFurnace", PanelFurnace::widgets(),
                     [] { return std::make_shared<PanelFurnace>(); });
    if (auto* row = screens.edit(PanelFurnace::kMenuOpen)) {
        row->panel.res = true;
        row->panel.noBoader = true;
        row->panel.noCache = true;
    }
}

}  // namespace app
