// The official rank screen ("main_official", "menu_official"): a vertical strip of two
// tabs; the rank page of tab 1 shows the spirit stones held and asks to activate a
// mount for them. Tab 2 has no page: it only takes the highlight.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelOfficial : public PanelModule {
public:
    static constexpr const char* kOpen = "main_official";
    static constexpr const char* kMenuOpen = "menu_official";
    static constexpr const char* kType = "PanelOfficial";
    static constexpr const char* kPath = "gui.PanelOfficial.onPanelData";
    static constexpr const char* kPageRow = "PanelOfficial.guanwei";
    static constexpr int kTabZ = 10;
    static constexpr uint32_t kCountColour = 0xB2A58B;

    static std::vector<WidgetNeed> widgets();
    static std::vector<WidgetNeed> pageWidgets();

    plat::NodePtr initView(const plat::Value& extend) override;

private:
    void onTab(int index);
    void showCount(const plat::Value& curSw);

    std::weak_ptr<plat::Widget> mRoot, mPage;
};

}  // namespace app
