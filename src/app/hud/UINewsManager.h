// The scrolling news list of the left-centre part: it shows lines only, so the list
// takes no touches and taps reach the world below it.
#pragma once

#include "platform/ui/widget.h"

namespace app::UINewsManager {

void init(const plat::WidgetPtr& list);

}  // namespace app::UINewsManager
