#include "src/app/hud/UIInfoPart.h"

namespace app::UIInfoPart {

namespace {
plat::NodeRef gRoot;
}

void init_ui(const plat::WidgetPtr& root) { gRoot = root; }

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(gRoot.lock()); }

}  // namespace app::UIInfoPart
