// The consignment buy page: every seller's listings, filtered by class, job, level band
// and keyword, one chosen and bought. The choice follows its listing by seed id through
// each new answer, so the frame and "购买" always name the same listing.
#pragma once

#include <vector>

#include "src/app/panels/social/consign/PanelConsign.h"

namespace app::consign_buy {

PanelConsign::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageBuy(PanelConsign& shell);
// Every show: as if "全部" were pressed.
void openPageBuy(PanelConsign& shell);
// A filter change: the choice cleared, the query sent from index 0.
void resetBuyParam(PanelConsign& shell);
// The query with the current filters.
void reqConsignItemList(PanelConsign& shell);
// A list answer's `param`: taken only when it matches the query.
void onList(PanelConsign& shell, const plat::Value& param);
// Chooses the listing of row `index` (1-based) and raises its tip card.
void chooseRow(PanelConsign& shell, int index);
void buy(PanelConsign& shell);

}  // namespace app::consign_buy
