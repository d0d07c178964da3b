#include "src/app/hud/UILeftBottom.h"

#include "src/app/hud/UICenterBottom.h"

namespace app::UILeftBottom {

namespace {
plat::NodeRef gRoot;

plat::NodePtr chatBg() {
    auto root = gRoot.lock();
    return root ? root->findByName("chat_bg") : nullptr;
}
}  // namespace

void init_ui(const plat::WidgetPtr& root) { gRoot = root; }

bool hitTestCall(plat::Vec2 screenPoint) {
    auto bg = chatBg();
    if (!bg || !bg->isVisible()) return false;
    const plat::Vec2 local = bg->convertToNodeSpace(screenPoint);
    const plat::Size size = bg->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void set_chat_visible(bool visible) {
    if (auto bg = chatBg()) bg->setVisible(visible);
}

void btn_show() { UICenterBottom::handleSetPKNoraml(); }

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(gRoot.lock()); }

}  // namespace app::UILeftBottom
