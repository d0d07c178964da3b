/*
 * Builds the gift-code screen from its layout and joins the code box to the confirm button, whose
 * tap passes the box and the screen root on to `confirmCode`. No view is returned when the layout
 * fails to load or bind.
 */
#include "src/app/panels/rewards/PanelCDKey.h"

#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewardhall/gift_code_entry.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

std::vector<WidgetNeed> PanelCDKey::widgets() {
    return {{"bg", "ImageView"}, {"btnConfirm", "Button"}, {"panel_close", "Button"}, {"label_input_bg", ""},
            {"Text_1", "Text"}};
}

// The server's answer to "init" names awards this layout has no widgets for, so the
// screen does not subscribe to it.
plat::NodePtr PanelCDKey::initView(const plat::Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    auto code = rewardhall::addCodeBox(std::dynamic_pointer_cast<plat::Widget>(w->at("label_input_bg")));
    // The tap handler holds the box and root weakly, since the button that keeps it is part of
    // that same tree and strong references could keep the tree alive. Both are locked only at the
    // tap.
    std::weak_ptr<plat::EditBox> codeRef = code;
    std::weak_ptr<plat::Node> rootRef = root;
    UIRedPoint::addUIPoint(std::dynamic_pointer_cast<plat::Widget>(w->at("btnConfirm")),
                           [codeRef, rootRef](plat::Widget*, UIRedPoint::TouchType) {
                               rewardhall::confirmCode(codeRef.lock(), rootRef.lock());
                           });
    return root;
}

bool PanelCDKey::onPanelOpen(const plat::Value&) {
    pushScript(kScript, {{"actionid", "init"}});
    return true;
}

}  // namespace app
