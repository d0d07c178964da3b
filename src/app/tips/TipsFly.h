// The teleport countdown: counts the seconds down, then teleports the player (or at once
// on its button), sending the request once per dialog.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsFly : public TipsModule {
public:
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
