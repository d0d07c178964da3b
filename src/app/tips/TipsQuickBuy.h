// A one-step purchase: choose a count of one item to buy for diamonds.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsQuickBuy : public TipsModule {
public:
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
