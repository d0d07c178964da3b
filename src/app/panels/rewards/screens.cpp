/*
 * Registers the shop, recharge and activity panels. Each goes through complete(), which takes
 * layout, widget list and factory from the panel class itself, so a row and its class cannot name
 * different layouts. The invest plan pages are added directly, without a factory.
 */
#include "src/app/panels/rewards/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/activities/PanelActivityGuide.h"
#include "src/app/panels/activities/PanelActivityTip.h"
#include "src/app/panels/rewards/PanelCharge.h"
#include "src/app/panels/rewards/PanelDailyRecharge.h"
#include "src/app/panels/rewards/PanelFirstRecharge.h"
#include "src/app/panels/rewards/PanelInvest.h"
#include "src/app/panels/rewards/PanelStore.h"
#include "src/app/panels/rewards/PanelSuperVip.h"
#include "src/app/panels/rewards/PanelVip.h"

namespace app {

namespace {

// Module must offer a static kLayout and widgets() and be default-constructible; each call of the
// factory makes a new object.
template <class Module>
void complete(ScreenRegistry& screens, const char* open) {
    completePanelRow(screens, open, Module::kLayout, Module::widgets(), [] { return std::make_shared<Module>(); });
}

}  // namespace

void registerRewardScreens(ScreenRegistry& screens) {
    // A panel with two open names gets one row per name. Both rows share the layout and widget
    // list but have separate factories, so neither name depends on the other being registered.
    complete<PanelCharge>(screens, PanelCharge::kOpen);
    complete<PanelCharge>(screens, PanelCharge::kOpenOld);
    complete<PanelStore>(screens, PanelStore::kOpen);
    complete<PanelStore>(screens, PanelStore::kOpenMenu);
    complete<PanelFirstRecharge>(screens, PanelFirstRecharge::kOpen);
    complete<PanelDailyRecharge>(screens, PanelDailyRecharge::kOpen);
    complete<PanelInvest>(screens, PanelInvest::kOpen);
    // The plan pages: built by the screen, bound and swept as dialogs of their own.
    for (const auto& plan : PanelInvest::plans())
        screens.add({plan.layout, ScreenKind::Dialog, plan.layout, PanelInvest::pageWidgets(plan.tab), nullptr});
    complete<PanelVip>(screens, PanelVip::kOpen);
    complete<PanelSuperVip>(screens, PanelSuperVip::kOpen);
    complete<PanelSuperVip>(screens, PanelSuperVip::kOpenHud);
    complete<PanelActivityGuide>(screens, PanelActivityGuide::kOpen);
    complete<PanelActivityTip>(screens, PanelActivityTip::kOpen);
}

}  // namespace app
