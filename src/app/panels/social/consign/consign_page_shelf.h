// The consignment shelf page: the player's own listings, active or expired, each taken
// back at once; the takings collected. The list is asked for anew on every show and
// after every take-back.
#pragma once

#include <vector>

#include "src/app/panels/social/consign/PanelConsign.h"

namespace app::consign_shelf {

PanelConsign::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageShelf(PanelConsign& shell);
void openPageShelf(PanelConsign& shell);
void reqConsignShelf();
void onList(PanelConsign& shell, const plat::Value& param);
// "下架" on row `index` (1-based).
void takeBack(PanelConsign& shell, int index);

}  // namespace app::consign_shelf
