// The new-skill announcement: the learned skill's icon and name over the whole display;
// a tap or 7 seconds close it and hand the skill to the HUD's skill wheel.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsNewSkill : public TipsModule {
public:
    static constexpr float kCloseSeconds = 7;
    void initView(TipsInstance& instance, const plat::Value& request) override;
    // Completes the "newSkill" tips row with this module.
    static void registerScreen(ScreenRegistry& screens);
};

}  // namespace app
