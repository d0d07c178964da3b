// Whether a screen's widget is on show: a screen kept hidden by the panel manager (its
// container invisible) is not. Kept screens hear their replies either way; this decides
// only where one screen of several must act (the wheel that answers a spin nobody drew).
#pragma once

#include "platform/core/node.h"

namespace app {

// False when a panel manager's container above `node` is hidden; true otherwise, also
// for a node hidden inside a shown screen (a page behind a tab keeps its replies) and
// for a node outside the panel manager (HUD parts and dialogs decide for themselves).
bool screenOnShow(const plat::Node& node);

}  // namespace app
