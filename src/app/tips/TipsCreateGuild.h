// The guild creation popup: one name box and a button that hands the typed name to
// confirmCallBack; with noAutoClose the popup stays until its caller closes it.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsCreateGuild : public TipsModule {
public:
    static constexpr int kMaxInput = 64;  // bytes typed; the guild screen checks the width
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
