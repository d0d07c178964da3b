// The function-open announcement: the function's icon flies in, the card shows, and a tap
// or seven seconds close it and open the function's screen.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsOpenFun : public TipsModule {
public:
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
