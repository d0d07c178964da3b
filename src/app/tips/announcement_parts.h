// What the announcement dialogs share: a view that covers the screen and takes every
// touch, and the close of a dialog's own request.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app::announcement {

// Sizes the view to the screen (it stays centred) and makes it swallow touches.
void coverScreen(TipsInstance& instance);
// What a control keeps to close its dialog: the key and request, never the view.
TipsInstance closer(const TipsInstance& instance);

}  // namespace app::announcement
