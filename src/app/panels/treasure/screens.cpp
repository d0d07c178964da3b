#include "src/app/panels/treasure/screens.h"

#include "src/app/layers/panel_table.h"
#include "src/app/panels/treasure/PanelLottery.h"
#include "src/app/panels/treasure/PanelLotteryExchange.h"
#include "src/app/panels/treasure/PanelZhuanPan.h"

namespace app {

void registerTreasureScreens(ScreenRegistry& screens) {
    for (const char* open : {PanelLottery::kOpen, PanelLottery::kOpenLink})
        completePanelRow(screens, open, PanelLottery::kLayout, PanelLottery::widgets(),
                         [] { return std::make_shared<PanelLottery>(); });
    // The links' names open the same screens: a second instance would store every draw twice.
    joinPanelFamily(screens, PanelLottery::kOpenLink, PanelLottery::kOpen);
    // The depot page: built by the screen on its first showing, bound and swept on its own.
    screens.add({PanelLottery::kDepotLayout, ScreenKind::Dialog, PanelLottery::kDepotLayout,
                 PanelLottery::depotWidgets(), nullptr});

    using Exchange = PanelLotteryExchange;
    for (const Exchange::Shop* shop : {&Exchange::points(), &Exchange::godGear(), &Exchange::gift()})
        completePanelRow(screens, shop->open, shop->module, Exchange::widgets(),
                         [shop] { return std::make_shared<Exchange>(*shop); });
    completePanelRow(screens, Exchange::kOpenLink, Exchange::points().module, Exchange::widgets(),
                     [] { return std::make_shared<Exchange>(Exchange::points()); });
    joinPanelFamily(screens, Exchange::kOpenLink, Exchange::points().open);

    for (const PanelZhuanPan::Wheel* wheel : {&PanelZhuanPan::welfare(), &PanelZhuanPan::free(), &PanelZhuanPan::doom()})
        completePanelRow(screens, wheel->open, wheel->module, PanelZhuanPan::widgets(*wheel),
                         [wheel] { return std::make_shared<PanelZhuanPan>(*wheel); });
}

}  // namespace app
