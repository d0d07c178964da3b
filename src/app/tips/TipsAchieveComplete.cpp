/*
 * Fills the achievement card from the "config" map inside the request's "param" and wires its ways
 * out. Texts and pictures are taken field by field, and a field of the wrong kind leaves the
 * layout's own content in place. The go button, the close button and a timer on the card's root
 * all end in the same hide event, which names the card by its key.
 */
#include "src/app/tips/TipsAchieveComplete.h"

#include "platform/core/actions.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "platform/core/log.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/safe_format.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

// Hides by key and needs no instance, so it can serve both buttons and be given to the timer as a
// plain function.
void hideCard() {
    if (AppBus) AppBus->dispatchEvent(EVENT_HIDE_TIPS, {{"str", TipsAchieveComplete::kKey}});
}

// A picture the server names: a plain file name under "needload/", else nothing.
void loadPicture(const plat::ImageViewPtr& image, const plat::Value& name) {
    // A refused name is logged and the image keeps the texture it had. An accepted name such as
    // "medal_3" loads "needload/medal_3.png", so the server sends it without folder or extension.
    if (!image) return;
    if (!name.isString() || !isPlainFileName(name.asString())) {
        plat::log::debug("TipsAchieveComplete: picture name refused: " + name.toString());
        return;
    }
    image->loadTexture("needload/" + name.asString() + ".png");
}

}  // namespace

std::vector<WidgetNeed> TipsAchieveComplete::widgets() {
    // These names have to match the layout and the lookups in initView; a renamed widget must
    // change in both places.
    return {{"achievename", "Text"}, {"lbl_time", "Text"},        {"cangetjf", "Text"},  {"icon", "ImageView"},
            {"imgtaskfinish", "ImageView"}, {"img_jf", "ImageView"}, {"btn_go", "Button"}, {"btn_close", "Button"}};
}

void TipsAchieveComplete::initView(TipsInstance& instance, const plat::Value& request) {
    auto root = instance.xmlTips;
    if (!root) return;
    const plat::Value& config = request["param"]["config"];
    // Each pair is the request's field name, then the widget that shows it; "achieveValue", for
    // instance, ends up in "cangetjf".
    const std::pair<const char*, const char*> texts[] = {
        {"name", "achievename"}, {"time", "lbl_time"}, {"achieveValue", "cangetjf"}};
    for (const auto& [field, widget] : texts)
        if (config[field].isString() || config[field].isNumber())
            if (auto label = tips_parts::find<plat::Text>(instance, widget))
                label->setString(tips_parts::textOr(config[field], ""));
    if (auto icon = tips_parts::find<plat::ImageView>(instance, "icon")) {
        // The scale below is set whether or not the picture was accepted, so the layout's own
        // picture is shrunk as well.
        loadPicture(icon, config["huizhang"]);
        icon->setScale(0.55f);
    }
    if (auto reward = tips_parts::find<plat::ImageView>(instance, "imgtaskfinish")) {
        loadPicture(reward, config["jiangli"]);
        reward->setScale(0.8f);
    }
    if (auto jf = tips_parts::find<plat::Widget>(instance, "img_jf")) jf->setScale(0.8f);
    auto go = tips_parts::find<plat::Widget>(instance, "btn_go");
    if (go) {
        go->setScale(0.8f);
        util::addHaloToButton(go, "btn_normal_light3");
    }
    UIRedPoint::addUIPoint(go, [](plat::Widget*, UIRedPoint::TouchType) {
        if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", "main_achieve"}});
        hideCard();
    });
    UIRedPoint::addUIPoint(tips_parts::find<plat::Widget>(instance, "btn_close"),
                           [](plat::Widget*, UIRedPoint::TouchType) { hideCard(); });
    // Drops a countdown left from an earlier fill of the same root. Without this, a card refilled
    // after 5 seconds would be hidden 2 seconds later by the old timer instead of getting its full
    // 7.
    root->stopAllActions();
    root->runAction(plat::Sequence::create(plat::DelayTime::create(kCloseSeconds), plat::CallFunc::create(hideCard)));
}

}  // namespace app
