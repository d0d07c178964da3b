// The start-game welcome: its button walks the main task on and asks the server for the
// task's tips.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsWelcome : public TipsModule {
public:
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
