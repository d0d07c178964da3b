/*
 * Spreads the announcement over the whole display, fills in icon and name, and arms two ways out:
 * a tap on the root and a delayed action. Both run closeStep with one shared flag, so the skill is
 * handed on and the hide event sent a single time. Registration is separate, because the manager
 * adds this key's row without a layout or module.
 */
#include "src/app/tips/TipsNewSkill.h"

#include <memory>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

// 204 of 255, so the inner picture is 80 per cent opaque.
constexpr uint8_t kInnerOpacity = 204;

// Flies the icon to the skill wheel, then closes the tip; once per showing.
void closeStep(const std::shared_ptr<bool>& done, const plat::NodeRef& icon, const plat::Value& skillId,
               const std::string& key) {
    // Without the bus the flag stays false, so a later tap or the timer can still close the
    // dialog.
    if (*done || !AppBus) return;
    *done = true;
    if (skillId.isNumber()) {
        // Read while the dialog still stands, hence before the hide event; an icon without a
        // centre gives a default position.
        auto centre = util::getWidgetCenterPos(icon).value_or(plat::Vec2());
        AppBus->dispatchEvent(EVENT_FLY_NEW_SKILL,
                              {{"skillId", skillId.asInt()}, {"position", plat::Value(plat::ValueMap{{"x", centre.x}, {"y", centre.y}})}});
    }
    // No request goes along, so the manager closes the dialog built under this key and drops the
    // newest request of the key.
    AppBus->dispatchEvent(EVENT_HIDE_TIPS, {{"str", key}});
}

}  // namespace

void TipsNewSkill::initView(TipsInstance& instance, const plat::Value& request) {
    auto root = instance.xmlTips;
    if (!root) return;
    const plat::Size display = plat::Director::instance().getWinSize();
    root->setContentSize(display);
    root->setTouchEnabled(true);
    if (auto box = tips_parts::find<plat::Widget>(instance, "box_new_skill")) {
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition({display.width / 2, display.height / 2});
    }
    if (auto inner = tips_parts::find<plat::Widget>(instance, "img_new_skill_inner")) inner->setOpacity(kInnerOpacity);
    const plat::Value skillId = request["skillId"];
    auto icon = tips_parts::find<plat::ImageView>(instance, "img_skill_icon");
    if (icon && skillId.isNumber()) icon->loadTexture("picicon/skill" + std::to_string(skillId.asInt()) + ".png");
    if (auto name = tips_parts::find<plat::Text>(instance, "lbl_skill_name"))
        name->setString("【" + tips_parts::textOr(request["skillName"], "") + "】");
    auto done = std::make_shared<bool>(false);
    plat::NodeRef iconRef = icon ? icon->ref() : plat::NodeRef();
    const std::string key = instance.str;
    auto close = [done, iconRef, skillId, key] { closeStep(done, iconRef, skillId, key); };
    UIRedPoint::addUIPoint(root, [close](plat::Widget*, UIRedPoint::TouchType) { close(); });
    root->runAction(plat::Sequence::create(plat::DelayTime::create(kCloseSeconds), plat::CallFunc::create(close)));
}

void TipsNewSkill::registerScreen(ScreenRegistry& screens) {
    // The row has to be there already, so this runs after UITipsManager::registerScreens. Until it
    // has run, moduleFor finds no module and the manager drops such a request with a log line.
    ScreenRow* row = screens.edit("newSkill");
    if (!row) return;
    row->layout = "TipsNewSkill";
    row->widgets = needs({"box_new_skill", "img_new_skill_inner", "img_skill_icon", "lbl_skill_name"});
    row->module = [] { return std::make_shared<TipsNewSkill>(); };
}

}  // namespace app
