// The row of notification buttons in the right-bottom part: one button per tip key
// whose queue (tipsMsg of the network client) holds entries, in the key table's order.
// A tap opens the screen of the key, or asks on the spot for a trade invitation or a
// castle-lord request.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/widget.h"

namespace app::UINewsManager {

// Takes the table view `tipsList` (its cell template holds imgWord, btnMode, imgClick).
void init(const plat::WidgetPtr& tipsList);
// EVENT_SHOW_BOTTOM {str = key}.
void handleBottomHandler(const plat::Value& event);
void updateButtonList();
void prsItemClick(const std::string& key);
// The keys with a button, in order.
std::vector<std::string> buttonKeys();
// The row's x for n buttons in the right-bottom part's coordinates.
float rowX(size_t n);

}  // namespace app::UINewsManager
