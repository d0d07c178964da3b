#include "src/app/hud/UILeftBottom.h"

#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/hud/UIAlertAttrPlus.h"
#include "src/app/hud/UICenterBottom.h"
#include "src/app/hud/UIInfoPart.h"
#include "src/app/net/net_client.h"

namespace app::UILeftBottom {

namespace {
plat::NodeRef gRoot;

plat::NodePtr chatBg() {
    auto root = gRoot.lock();
    return root ? root->findByName("chat_bg") : nullptr;
}
}  // namespace

void init_ui(const plat::WidgetPtr& root) {
    gRoot = root;
    if (root && AppBus) EventProxy(AppBus, root).addEventListener(EVENT_ADD_ALERT, [](const plat::Value& e) { handleMsg(e); });
}

void handleMsg(const plat::Value& event) {
    static const std::pair<const char*, plat::Value ScriptState::*> gains[] = {
        {"centerEXP", &ScriptState::m_alertListCenterEXP},
        {"centerMoney", &ScriptState::m_alertListCenterMoney},
        {"centerInnerPower", &ScriptState::m_alertListCenterInnerPower},
    };
    auto root = gRoot.lock();
    if (!root || !NetClient || !event["type"].isString()) return;
    for (const auto& [type, list] : gains) {
        if (event["type"].asString() != type) continue;
        auto anchor = root->findByName(std::string("post_") + type + "_bg");
        if (!anchor) return;
        anchor->setAnchorPoint({0, 0});
        anchor->setProp("msgMidMax", 1);
        anchor->setProp("msgMargin", 22);
        anchor->setProp("disapperIntarval", 0.3);
        anchor->setProp("anchor", plat::Value(plat::ValueList{0, 0}));
        plat::Value& texts = (*NetClient).*list;
        UIAlertAttrPlus::handleAttrPlus(*anchor, plat::Value(plat::ValueMap{{"msgTable", texts}, {"fontSize", 24}, {"richlabel", true}}));
        // Nothing reads the older gains.
        UIInfoPart::trimList(texts);
        return;
    }
}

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
