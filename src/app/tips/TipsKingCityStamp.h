// The castle lord's privileges card (tips key "kingcity"): three fixed lines of what the
// lord gets, shown while the worship screen's stamp button is held.
#pragma once

#include <string>
#include <vector>

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsKingCityStamp : public TipsModule {
public:
    static constexpr float kLineX = 16, kLineY = 16, kLineHeight = 30, kLineSpace = 3, kFontSize = 18;

    static const std::vector<std::string>& lines();
    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
