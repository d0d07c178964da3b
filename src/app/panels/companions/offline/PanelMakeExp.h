// The experience refining screen ("extend_makeExp"): diamonds turned into experience a
// few times a day while a timed activity lasts. The server decides every figure; the
// screen asks for them, shows them with the activity's countdown and sends the refine.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/value.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/kit/reply_router.h"

namespace app {

class PanelMakeExp : public PanelModule {
public:
    static constexpr const char* kOpen = "extend_makeExp";
    static constexpr const char* kLayout = "PanelMakeExp";
    static constexpr const char* kScript = "gui.PanelMakeExp.handlePanelData";
    static constexpr const char* kReplyType = "panelNeedData";
    static constexpr float kFlagScale = 0.86f;

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

private:
    void updatePanelData(const plat::Value& data);
    void countdownTick();

    std::weak_ptr<plat::Node> mRoot;
    double mTime = 0;  // milliseconds of the activity left
};

}  // namespace app
