/*
 * Fills the screen registry with the growth screens' rows, pairing an open name with a layout, the
 * widgets it needs and a factory. Rows made through completePanelRow get a factory that builds a
 * new screen object, while the two dialog rows added directly have none. The zodiac row is
 * completed first and then edited, since its layout can be replaced only once the row exists.
 */
#include "src/app/panels/growth/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/growth/PanelAchieve.h"
#include "src/app/panels/growth/PanelAchieveAward.h"
#include "src/app/panels/growth/PanelShengXiao.h"
#include "src/app/panels/growth/PanelStrengthen.h"
#include "src/app/panels/growth/PanelWboss.h"
#include "src/app/panels/growth/PanelWing.h"
#include "src/app/panels/growth/StarUpgradeScreen.h"

namespace app {

void registerGrowthScreens(ScreenRegistry& screens) {
    // m must stay a reference: the factory captures it and StarUpgradeScreen stores it, so both
    // point into the list starMembers returns, and a copy would dangle after the loop step.
    for (const auto& m : starMembers())
        completePanelRow(screens, m.open, m.module, StarUpgradeScreen::widgets(m),
                         [&m] { return std::make_shared<StarUpgradeScreen>(m); });
    completePanelRow(screens, PanelAchieve::kOpen, "PanelAchieve", PanelAchieve::widgets(),
                     [] { return std::make_shared<PanelAchieve>(); });
    // Built by the achievement screen itself; the row lets the binding and the sweep see it.
    screens.add({PanelAchieveAward::kRow, ScreenKind::Dialog, PanelAchieveAward::kLayout, PanelAchieveAward::widgets(),
                 nullptr});
    for (const char* open : {PanelWing::kOpen, PanelWing::kMenuOpen})
        completePanelRow(screens, open, "PanelWing", PanelWing::widgets(), [] { return std::make_shared<PanelWing>(); });
    completePanelRow(screens, PanelStrengthen::kOpen, "PanelStrengthen", PanelStrengthen::widgets(),
                     [] { return std::make_shared<PanelStrengthen>(); });
    completePanelRow(screens, PanelWboss::kOpen, "PanelWboss", PanelWboss::widgets(),
                     [] { return std::make_shared<PanelWboss>(false); });
    // Same layout and widgets as the row above; the open name and the constructor's true set the
    // twin apart.
    completePanelRow(screens, PanelWboss::kTwinOpen, "PanelWboss", PanelWboss::widgets(),
                     [] { return std::make_shared<PanelWboss>(true); });
    screens.add({"PanelWboss.fashion", ScreenKind::Dialog, "PanelWboss_fashion", PanelWboss::pageWidgets(), nullptr});
    // The screen loads its frame under the layout's own name.
    if (completePanelRow(screens, PanelShengXiao::kOpen, "PanelShengXiao", PanelShengXiao::widgets(),
                         [] { return std::make_shared<PanelShengXiao>(); }))
        if (ScreenRow* row = screens.edit(PanelShengXiao::kOpen)) row->layout = PanelShengXiao::kLayout;
}

}  // namespace app
