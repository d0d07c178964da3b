// A question with a text input (the rename prompt): its text goes to confirmCallBack;
// with noAutoClose the dialog stays until the caller closes it.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsConfirm2 : public TipsModule {
public:
    static constexpr int kMaxInput = 32;
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
