// The page kinds of the server-opening activity hall: each page's build, its step on
// every choice and its reply handlers, over the hall's view state.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/ui/screen_registry.h"

namespace app {
class PanelActivities;
}

namespace app::opening {

inline constexpr const char kCastleLayout[] = "PanelActivities_wangcheng";

// The widgets each page layout must hold.
std::vector<WidgetNeed> pageWidgets(const std::string& layout);

// Castle prize: five fixed cells, filled once at build.
void buildCastle(const plat::WidgetPtr& page);

}  // namespace app::opening
