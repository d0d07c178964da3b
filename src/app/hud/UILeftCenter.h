// The left-centre HUD part (task and team trackers): the least the game scene needs
// until the trackers are built. It keeps its root, hands its news list to the news
// manager, and its refresh does nothing before the part is built.
#pragma once

#include "platform/ui/widget.h"

namespace app::UILeftCenter {

void init_ui(const plat::WidgetPtr& root);
void update();
// The copy-dungeon tracker's tip; nothing to show before the trackers exist.
void initCopyTip();
plat::WidgetPtr root();

}  // namespace app::UILeftCenter
