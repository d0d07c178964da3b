// The achievement-completed card ("achieveComplete"): the badge, name, time, points and
// reward picture of an achievement just completed, raised by the server; it leads to the
// achievement and medal screen and closes itself after 7 seconds.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsAchieveComplete : public TipsModule {
public:
    static constexpr const char* kKey = "achieveComplete";
    static constexpr float kCloseSeconds = 7;
    static std::vector<WidgetNeed> widgets();
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
