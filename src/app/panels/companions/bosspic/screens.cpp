/*
 * Fills the screen registry with the rows of two panels, tying their open names to the widgets
 * they need and to a factory that makes a new shared instance per call.
 */
#include "src/app/panels/companions/bosspic/screens.h"

#include <memory>

#include "src/app/layers/panel_table.h"
#include "src/app/panels/companions/bosspic/PanelBossPictrue.h"
#include "src/app/panels/growth/PanelOfficial.h"

namespace app {

void registerPuzzleScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelBossPictrue::kOpen, "PanelBossPictrue", PanelBossPictrue::widgets(),
                     [] { return std::make_shared<PanelBossPictrue>(); });
    PanelBossPictrue::registerParts(screens);
    for (const char* open : {PanelOfficial::kOpen, PanelOfficial::kMenuOpen})
        completePanelRow(screens, open, "PanelOfficial", PanelOfficial::widgets(),
                         [] { return std::make_shared<PanelOfficial>(); });
    // This dialog row carries a widget list but a null factory, so no panel object is made through
    // it.
    screens.add({PanelOfficial::kPageRow, ScreenKind::Dialog, "PanelOfficial_guanwei", PanelOfficial::pageWidgets(),
                 nullptr});
}

}  // namespace app
