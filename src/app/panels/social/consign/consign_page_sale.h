// The consignment sale page: the unbound bag items offered in a grid, one chosen, its
// unit price, count and duration entered, the listing sent; the balances and the way to
// the shelf. Limits and fees come from mixData when they are used.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/app/panels/social/consign/PanelConsign.h"

namespace app::consign_sale {

inline constexpr float kBoxInset = 80;  // the edit boxes leave room for their icons
inline constexpr int kDurations[] = {12, 24, 48};

PanelConsign::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageSale(PanelConsign& shell);
void openPageSale(PanelConsign& shell);
// The bag positions offered: unbound items, ascending.
std::vector<int> consignablePositions();
// Chooses the item at `pos`; no position clears the choice.
void updateSaleItem(PanelConsign& shell, std::optional<int> pos = std::nullopt);
// A confirmed text of the price or count box.
void enterPrice(PanelConsign& shell, const std::string& text);
void enterCount(PanelConsign& shell, const std::string& text);
// Duration button 1 to 3.
void chooseDuration(PanelConsign& shell, int button);
// "上架".
void addConsign(PanelConsign& shell);
// The notice of a listing answer ("" for a code without one).
std::string resultNotice(int ret);

}  // namespace app::consign_sale
