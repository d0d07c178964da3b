// The right-bottom HUD part (bag, skill wheel, item bar): a placeholder until the part itself is built. It keeps the root the
// game scene hands it, so the scene's handle, z-order and visibility already work.
#pragma once

#include "platform/ui/widget.h"

namespace app::UIRightBottom {

void init_ui(const plat::WidgetPtr& root);
// The every-tenth-frame refresh; does nothing before init_ui.
void update();
// The root of the current scene's part, or null.
plat::WidgetPtr root();

}  // namespace app::UIRightBottom
