#include "src/app/panels/growth_screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/PanelAchieve.h"
#include "src/app/panels/PanelAchieveAward.h"
#include "src/app/panels/StarUpgradeScreen.h"

namespace app {

void registerGrowthScreens(ScreenRegistry& screens) {
    for (const auto& m : starMembers())
        completePanelRow(screens, m.open, m.module, StarUpgradeScreen::widgets(m),
                         [&m] { return std::make_shared<StarUpgradeScreen>(m); });
    completePanelRow(screens, PanelAchieve::kOpen, "PanelAchieve", PanelAchieve::widgets(),
                     [] { return std::make_shared<PanelAchieve>(); });
    // Built by the achievement screen itself; the row lets the binding and the sweep see it.
    screens.add({PanelAchieveAward::kRow, ScreenKind::Dialog, PanelAchieveAward::kLayout, PanelAchieveAward::widgets(),
                 nullptr});
}

}  // namespace app
