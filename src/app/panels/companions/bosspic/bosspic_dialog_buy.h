// The buy dialog of the soul page: the server's offers in rows, each bought through the
// official rank's script, the diamonds held and the way to the recharge screen.
#pragma once

#include <vector>

#include "platform/core/value.h"
#include "src/app/ui/screen_registry.h"

namespace app {
class PanelBossPictrue;
}

namespace app::bosspic_buy {

inline constexpr const char* kBuyPath = "gui.PanelOfficial.onPanelData";
inline constexpr size_t kMaxOffers = 100;
inline constexpr float kX = 750, kY = 250;

std::vector<WidgetNeed> widgets();
// The soul page's buy button: hides a visible dialog, else asks for the offers.
void clickBtnBuy(PanelBossPictrue& screen);
// The offers reply: builds the dialog on first use (over the soul page) and shows them.
void init(PanelBossPictrue& screen, const plat::Value& data);
// The diamonds and gold of a money change, when the dialog exists.
void showMoney(PanelBossPictrue& screen);

}  // namespace app::bosspic_buy
