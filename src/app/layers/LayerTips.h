// The item tips layer: shows the tip card of an item on EVENT_HANDLE_TIPS, one card
// for equipment and one for every other item, each built once and refilled. A tap on
// the layer hides the tip. The game scene adds it at z-order 106.
#pragma once

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::LayerTips {

plat::WidgetPtr init();
void reset();
void handleTips(const plat::Value& request);
void clickLayer();

plat::WidgetPtr layer();
plat::WidgetPtr equipTips();
plat::WidgetPtr propsTips();

}  // namespace app::LayerTips
