#include "src/app/panels/growth_screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/growth/PanelShengXiao.h"
#include "src/app/panels/growth/PanelStrengthen.h"
#include "src/app/panels/growth/PanelWboss.h"
#include "src/app/panels/growth/PanelWing.h"

namespace app {

void registerGrowthScreens(ScreenRegistry& screens) {
    for (const char* open : {PanelWing::kOpen, PanelWing::kMenuOpen})
        completePanelRow(screens, open, "PanelWing", PanelWing::widgets(), [] { return std::make_shared<PanelWing>(); });
    completePanelRow(screens, PanelStrengthen::kOpen, "PanelStrengthen", PanelStrengthen::widgets(),
                     [] { return std::make_shared<PanelStrengthen>(); });
    completePanelRow(screens, PanelWboss::kOpen, "PanelWboss", PanelWboss::widgets(),
                     [] { return std::make_shared<PanelWboss>(false); });
    completePanelRow(screens, PanelWboss::kTwinOpen, "PanelWboss", PanelWboss::widgets(),
                     [] { return std::make_shared<PanelWboss>(true); });
    screens.add({"PanelWboss.fashion", ScreenKind::Dialog, "PanelWboss_fashion", PanelWboss::pageWidgets(), nullptr});
    // The screen loads its frame under the layout's own name.
    if (completePanelRow(screens, PanelShengXiao::kOpen, "PanelShengXiao", PanelShengXiao::widgets(),
                         [] { return std::make_shared<PanelShengXiao>(); }))
        if (ScreenRow* row = screens.edit(PanelShengXiao::kOpen)) row->layout = PanelShengXiao::kLayout;
}

}  // namespace app
