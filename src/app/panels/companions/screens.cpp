/*
 * Fills the registry with two sorts of rows for the companion screens. Full panels go through
 * completePanelRow with a factory, while the pages and dialogs inside them go through part(),
 * which enters only the layout and its widgets. The widget lists come from the panel and page
 * classes, so a change there reaches the rows by itself.
 */
#include "src/app/panels/companions/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/companions/PanelBaiHu.h"
#include "src/app/panels/companions/PanelHuWei.h"
#include "src/app/panels/companions/PanelWuHun.h"
#include "src/app/panels/companions/StageRingPage.h"
#include "src/app/panels/companions/WuHunDicePage.h"

namespace app {

namespace {

// Built by the screens themselves: rows without a factory, so the binding and the layout
// sweep cover their layouts.
void part(ScreenRegistry& screens, const char* row, const char* layout, std::vector<WidgetNeed> widgets) {
    screens.add({row, ScreenKind::Dialog, layout, std::move(widgets), nullptr});
}

}  // namespace

void registerCompanionScreens(ScreenRegistry& screens) {
    completePanelRow(screens, PanelWuHun::kOpen, "PanelWuHun", PanelWuHun::widgets(),
                     [] { return std::make_shared<PanelWuHun>(); });
    completePanelRow(screens, PanelBaiHu::kOpen, "PanelBaiHu", PanelBaiHu::widgets(),
                     [] { return std::make_shared<PanelBaiHu>(); });
    // This panel has two opening names, and both rows share one layout, widget list and factory,
    // so a change to the widgets must suit either way in.
    for (const char* open : {PanelHuWei::kOpen, PanelHuWei::kMenuOpen})
        completePanelRow(screens, open, "PanelHuWei", PanelHuWei::widgets(), [] { return std::make_shared<PanelHuWei>(); });
    // Row name and widget list are both taken from the same ring description, which keeps them in
    // step.
    part(screens, warSoulRing().row, "PanelWuHun_wuhun", StageRingPage::widgets(warSoulRing()));
    part(screens, WuHunDicePage::kRow, "PanelWuHun_yaoyaole", WuHunDicePage::widgets());
    part(screens, whiteTigerRing().row, "PanelBaiHu_baihu", PanelBaiHu::pageWidgets());
    part(screens, PanelBaiHu::kBuyRow, "PanelBaiHu_buy", PanelBaiHu::buyWidgets());
    part(screens, "PanelHuWei.buyExp", "PanelHuWei_buyExp", PanelHuWei::expWidgets());
    part(screens, "PanelHuWei.buyDan", "PanelHuWei_buyDan", PanelHuWei::danWidgets());
    part(screens, "PanelHuWei.newSkill", "PanelHuWei_newSkill", PanelHuWei::popupWidgets());
}

}  // namespace app
