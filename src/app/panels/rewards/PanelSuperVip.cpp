/*
 * Wires fixed buttons to server requests and shows one line of text that comes back. initView
 * binds the widgets, gives each slot button its action and listens for replies; onPanelOpen then
 * sends "fresh" with the platform id as its tag. No exchange state is kept here, just a weak
 * pointer to the contact label.
 */
#include "src/app/panels/rewards/PanelSuperVip.h"

#include "platform/ui/button.h"
#include "src/app/host_bridge.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/PanelCharge.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

using plat::Value;

std::vector<WidgetNeed> PanelSuperVip::widgets() {
    std::vector<WidgetNeed> out = {{"bg", "ImageView"},        {"panel_cheng", "Text"}, {"btn_charge", "Button"},
                                   {"lblqq", "Text"},          {"lblinfo", "Text"},     {"img_border", "ImageView"},
                                   {"panel_close", "Button"}};
    for (int n = 1; n <= kSlots; ++n) {
        // Slot 2 needs "gl2", "gl1_2", "lblcheckinfo2" and "lblcheckinfo21". From 11 slots on the
        // names would clash, since slot 1 already uses "lblcheckinfo11".
        const std::string k = std::to_string(n);
        out.push_back({"gl" + k, "Button"});
        out.push_back({"gl1_" + k, "Text"});
        out.push_back({"lblcheckinfo" + k, "Text"});
        out.push_back({"lblcheckinfo" + k + "1", "Text"});
    }
    return out;
}

plat::NodePtr PanelSuperVip::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mContact = rewards::bound<plat::Text>(*w, "lblqq");
    if (auto info = rewards::bound<plat::Text>(*w, "lblinfo")) info->setString("");
    // Slot 6 sends its name like the others: the server, not the screen, decides a slot.
    for (int n = 1; n <= kSlots; ++n) {
        // One string serves as both widget name and actionid, so renaming a button in the layout
        // would also change the request.
        const std::string action = "gl" + std::to_string(n);
        UIRedPoint::addUIPoint(rewards::bound<plat::Button>(*w, action.c_str()),
                               [action](plat::Widget*, UIRedPoint::TouchType) { pushScript(kScript, {{"actionid", action}}); });
    }
    UIRedPoint::addUIPoint(rewards::bound<plat::Button>(*w, "btn_charge"),
                           [](plat::Widget*, UIRedPoint::TouchType) { rewards::openPanel(PanelCharge::kOpen); });
    // The reply's `cmd` is not looked at: each reply of this type rewrites the contact label from
    // "qqinfo".
    ReplyRouter(root, {kReplyType}).onAny([this](const Reply& r) {
        if (auto label = mContact.lock()) label->setString(rewards::text(r.data["qqinfo"]));
    });
    return root;
}

bool PanelSuperVip::onPanelOpen(const Value&) {
    pushScript(kScript, {{"actionid", "fresh"}, {"tag", hostBridge().getPlatformId()}});
    return true;
}

}  // namespace app
