/*
 * Wraps the widget work the celebration pages repeat, so that a page can name a widget and act on
 * it without checking first. Text, frames, visibility and bindings do nothing when the widget is
 * missing or of another type. Server values pass through the rewards helpers, which turn unusable
 * input into an empty list or 0. Click and press bindings differ in the binder they use, and the
 * list variant hands over to the opening pages' one.
 */
#include "src/app/panels/activities/celebration/page_kit.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/panels/activities/opening/opening_pages.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"

namespace app::celebration::kit {

void show(const plat::Node& parent, const std::string& name, bool visible) {
    if (auto n = parent.findByName(name)) n->setVisible(visible);
}

void setText(const plat::Node& parent, const std::string& name, const std::string& text) {
    if (auto t = find<plat::Text>(parent, name)) t->setString(text);
}

// The image is tried first, then the button; a null or other widget matches neither and is left
// alone.
void setFrame(const plat::WidgetPtr& widget, const std::string& frame) {
    if (auto image = std::dynamic_pointer_cast<plat::ImageView>(widget))
        image->loadTexture(frame, plat::TextureResType::PLIST);
    else if (auto button = std::dynamic_pointer_cast<plat::Button>(widget))
        button->loadTextureNormal(frame, plat::TextureResType::PLIST);
}

std::vector<plat::Value> capped(const plat::Value& list, size_t most, const char* what) {
    // A field that is no list becomes an empty vector, so callers can loop without a check.
    std::vector<plat::Value> out = rewards::rows(list, what).value_or(std::vector<plat::Value>{});
    if (out.size() > most) {
        plat::log::info(std::string(what) + ": " + std::to_string(out.size()) + " entries, the first " +
                        std::to_string(most) + " drawn");
        out.resize(most);
    }
    return out;
}

void onClick(const plat::WidgetPtr& widget, std::function<void()> fn) {
    if (!widget) return;
    // Touch is switched on here because widgets such as plain images may not take it by
    // themselves.
    widget->setTouchEnabled(true);
    addClickEventListener(widget, [fn = std::move(fn)](plat::Widget*) { fn(); });
}

void onPress(const plat::WidgetPtr& widget, std::function<void()> fn) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    UIRedPoint::addUIPoint(widget, [fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) { fn(); });
}

void onPressInList(const plat::WidgetPtr& widget, const std::weak_ptr<plat::Widget>& list, std::function<void()> fn) {
    opening::bindInList(widget, list, std::move(fn));
}

void halo(const plat::WidgetPtr& button, const char* frame, bool on) {
    if (!button) return;
    // Callers pass the state on every redraw, so off has to remove a halo set earlier.
    if (on) util::addHaloToButton(plat::NodeRef(button), frame);
    else util::removeHaloFromButton(plat::NodeRef(button));
}

void itemCell(const plat::WidgetPtr& cell, const plat::Value& award) { rewards::awardCell(cell, award); }

std::string num(const plat::Value& v) { return rewards::numberText(rewards::number(v).value_or(0)); }

}  // namespace app::celebration::kit
