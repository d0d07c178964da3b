// The centre-bottom HUD part (HP orb, menu row): a placeholder until the part itself is built. It keeps the root the
// game scene hands it, so the scene's handle, z-order and visibility already work.
#pragma once

#include "platform/ui/widget.h"

namespace app::UICenterBottom {

void init_ui(const plat::WidgetPtr& root);
// The switch between the fight and the menu layouts; nothing until the part is built.
void handleSetPKNoraml();
// The root of the current scene's part, or null.
plat::WidgetPtr root();

}  // namespace app::UICenterBottom
