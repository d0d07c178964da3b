// The top-centre HUD part (dungeon bar, collect progress): a placeholder that keeps its
// root and takes the progress-bar calls until the part is built.
#pragma once

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::UITopCenter {

void init_ui(const plat::WidgetPtr& root);
// The whole EVENT_START_PROGRESS record ({time, info}).
void showProgressBar(const plat::Value& event);
void hideProgressBar();
plat::WidgetPtr root();

}  // namespace app::UITopCenter
