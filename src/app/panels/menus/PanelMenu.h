// The function menu screen "panel_menu": a scrolling grid of sixteen functions, the
// opened ones first and the locked ones dimmed with their opening level, beside side
// buttons (back, shop, settings, equipment, bag). The grid is rebuilt only on the first
// opening and after a new-function push for the menu.
#pragma once

#include <string>

#include "src/app/layers/PanelModule.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelMenu : public PanelModule {
public:
    static constexpr const char* kOpenName = "panel_menu";
    static constexpr int kColumns = 4;
    static constexpr float kCellWidth = 120, kCellHeight = 140;

    // Completes the panel table's row with this module.
    static void registerScreen(ScreenRegistry& screens);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

private:
    void buildGrid();
    void onTap(const std::string& name);

    plat::NodeRef mRoot, mMenuBox;
    bool mBuilt = false;
};

}  // namespace app
