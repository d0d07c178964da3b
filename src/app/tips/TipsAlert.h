// A message in rich-text markup with one button, optionally suppressible.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsAlert : public TipsModule {
public:
    static constexpr float kPointsPerChar = 21;
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
