#include "src/app/hud/UITopCenter.h"

namespace app::UITopCenter {

namespace {
plat::NodeRef gRoot;
}

void init_ui(const plat::WidgetPtr& root) { gRoot = root; }

void showProgressBar(const plat::Value&) {}

void hideProgressBar() {}

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(gRoot.lock()); }

}  // namespace app::UITopCenter
