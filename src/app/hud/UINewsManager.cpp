#include "src/app/hud/UINewsManager.h"

namespace app::UINewsManager {

void init(const plat::WidgetPtr& list) {
    if (list) list->setTouchEnabled(false);
}

}  // namespace app::UINewsManager
