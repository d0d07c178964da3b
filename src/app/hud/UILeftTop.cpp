#include "src/app/hud/UILeftTop.h"

namespace app::UILeftTop {

namespace {
plat::NodeRef gRoot;
}

void init_ui(const plat::WidgetPtr& root) { gRoot = root; }

void update() {
    if (!root()) return;
}

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(gRoot.lock()); }

}  // namespace app::UILeftTop
