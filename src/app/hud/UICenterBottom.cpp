#include "src/app/hud/UICenterBottom.h"

namespace app::UICenterBottom {

namespace {
plat::NodeRef gRoot;
}

void init_ui(const plat::WidgetPtr& root) { gRoot = root; }

void handleSetPKNoraml() {}

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(gRoot.lock()); }

}  // namespace app::UICenterBottom
