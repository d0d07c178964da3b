// The gift-code screen ("extend_cdkey"): one code box and its confirm button. The code
// goes by HTTP to the gift address, which shows the outcome; the screen asks its server
// script once per opening.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/edit_box.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class PanelCDKey : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_cdkey";
    static constexpr const char* kLayout = "PanelCDKey";
    static constexpr const char* kScript = "gui.PanelCDKey.onPanelData";

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
};

}  // namespace app
