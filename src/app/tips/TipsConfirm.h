// A question with two buttons: the dialog most screens use.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsConfirm : public TipsModule {
public:
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
