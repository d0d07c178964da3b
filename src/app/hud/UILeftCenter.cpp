#include "src/app/hud/UILeftCenter.h"

#include "src/app/hud/UINewsManager.h"

namespace app::UILeftCenter {

namespace {
plat::NodeRef gRoot;
}

void init_ui(const plat::WidgetPtr& root) {
    gRoot = root;
    if (!root) return;
    if (auto list = std::dynamic_pointer_cast<plat::Widget>(root->findByName("list_news"))) UINewsManager::init(list);
    initCopyTip();
}

void update() {
    if (!root()) return;
}

void initCopyTip() {}

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(gRoot.lock()); }

}  // namespace app::UILeftCenter
