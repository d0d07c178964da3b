// An item with a use button.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsUseItem : public TipsModule {
public:
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
