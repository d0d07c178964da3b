// The compose card (tips key "compose"): the material of a synthesis recipe with its
// name, kind, level, picture and lines of rich text, raised by the synthesis screen.
#pragma once

#include "src/app/tips/TipsModule.h"

namespace app {

class TipsCompose : public TipsModule {
public:
    static constexpr size_t kMaxLines = 20;
    static constexpr float kLineX = 6, kLineY = 16, kLineHeight = 30, kLineSpace = 3, kFontSize = 18;

    void initView(TipsInstance& instance, const plat::Value& request) override;
};

}  // namespace app
