#include "src/app/panels/social_screens.h"

#include <memory>

#include "src/app/layers/panel_table.h"
#include "src/app/panels/social/chat/PanelChat.h"

namespace app {

void registerSocialScreens(ScreenRegistry& screens) {
    std::vector<WidgetNeed> widgets;
    for (const char* n : PanelChat::widgets()) {
        const std::string name = n;
        widgets.push_back({n, name == "tabList" ? "UITab" : name == "equipList" ? "UITableView" : "", false});
    }
    completePanelRow(screens, "panel_chat", "PanelChat", widgets, [] { return std::make_shared<PanelChat>(); });
    // Its own sprite sheet; built anew at every opening, its close step always run; it
    // stands at the screen's left edge.
    if (ScreenRow* row = screens.edit("panel_chat")) {
        row->panel.res = row->panel.noCache = row->panel.closeCall = true;
        row->panel.pos = "left";
    }
}

}  // namespace app
