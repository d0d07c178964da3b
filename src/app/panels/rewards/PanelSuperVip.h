// The diamond recycling screen ("extend_superVip", and "main_superVip" of the right-top
// button): nine fixed slots, each a prize, an amount and a "回收" button that names the
// slot to the server, which decides the exchange. Any reply of its type carries the
// contact line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/text.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelSuperVip : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_superVip";
    static constexpr const char* kOpenHud = "main_superVip";
    static constexpr const char* kLayout = "PanelSuperVip";
    static constexpr const char* kScript = "gui.PanelSuperVip.handlePanelData";
    static constexpr const char* kReplyType = "PanelSuperVip";
    static constexpr int kSlots = 9;

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

private:
    std::weak_ptr<plat::Text> mContact;
};

}  // namespace app
