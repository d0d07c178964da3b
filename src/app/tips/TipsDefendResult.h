// The defence result card ("defendResult"), raised by the server after a challenge or a
// sweep: success or failure and up to three rewards. However it is hidden, its closing
// step claims them ("getAward", bare after a failure).
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsDefendResult : public TipsModule {
public:
    static constexpr const char* kKey = "defendResult";
    static constexpr const char* kScript = "gui.PanelDefend.onPanelData";
    static constexpr int kAwards = 3;
    static constexpr float kHeightShare = 0.6f;  // the card's centre, up the screen
    static std::vector<WidgetNeed> widgets();
    void initView(TipsInstance& instance, const plat::Value& request) override;
    void closeCall(TipsInstance& instance) override;
};

}  // namespace app
