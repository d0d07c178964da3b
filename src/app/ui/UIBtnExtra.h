// An expanding row of buttons that slides out of a holder widget and folds back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/widget.h"

namespace app::UIBtnExtra {

struct ShowBtnParams {
    plat::WidgetPtr parent;            // its "showFlag" property: shown (true) or folded
    std::vector<std::string> btnName;  // also each button's sprite frame
    std::string btnDir = "right";      // "left", "right", "top" or "bottom"
    float btnDis = 80;
    std::function<void(plat::Widget* sender)> btnFunc;  // also gets the holder on an outside touch
    bool needBg = false;
    bool runAction = false;
    bool touchGroup = false;
};

inline constexpr float kMoveSeconds = 0.3f;

// Shows or folds the row by the holder's showFlag; a later call reuses the buttons.
void showBtn(const ShowBtnParams& params);

}  // namespace app::UIBtnExtra
