// The panel table `panel_all`: the screen registry's panel rows seen with their panel
// fields. The rows are declared here; a screen's own module completes its row when it
// is built (its factory of the module).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/app/ui/screen_registry.h"

namespace app {

// Declares every known open name as a panel row (module still empty where the screen
// is not built yet). Rows already declared keep what they have.
void registerPanelRows(ScreenRegistry& screens);

// A screen module fills its row: module name (also its layout's name), the widgets it
// looks up, and how to make it. False for an open name without a panel row.
bool completePanelRow(ScreenRegistry& screens, const std::string& openName, const std::string& module,
                      std::vector<WidgetNeed> widgets, ModuleMaker make);
// The same for a screen class that names its row: `kOpen`, `kLayout`, `widgets()`.
template <class Screen>
bool completePanelRow(ScreenRegistry& screens) {
    return completePanelRow(screens, Screen::kOpen, Screen::kLayout, Screen::widgets(),
                            [] { return std::make_shared<Screen>(); });
}

// `openName` opens the screen of `family` (both rows completed with the same module):
// one instance serves both names. False for an open name without a panel row.
bool joinPanelFamily(ScreenRegistry& screens, const std::string& openName, const std::string& family);

// The panel row of an open name, or null.
const ScreenRow* panelRow(const std::string& openName);
// Every panel row by open name.
std::map<std::string, const ScreenRow*> panel_all();

// Screens that stay open when another one opens.
const std::vector<std::string>& conexistPanels();
bool isConexistPanel(const std::string& openName);

// The sprite sheet a module's screen uses: its own name, but "PanelHeQuAct" shares
// the sheet of "PanelCelebrationAct".
std::string panelSheetName(const std::string& moduleName);

}  // namespace app
