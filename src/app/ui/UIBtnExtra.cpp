/*
 * Slides a row or column of buttons out from a holder widget, or back into it, with an optional
 * background that grows and shrinks along. The caller sets the holder's "showFlag" property before
 * `showBtn`, which only reads it. Buttons and background are made on the first call and found
 * again by name among the holder's children later, so the state lives on the holder. A bus event
 * can also report a touch outside the group, which runs the same callback as a button.
 */
#include "src/app/ui/UIBtnExtra.h"

#include "platform/core/actions.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/ui/UIRedPoint.h"

namespace app::UIBtnExtra {

namespace {

plat::Vec2 unitStep(const std::string& dir) {
    if (dir == "left") return {-1, 0};
    if (dir == "top") return {0, 1};
    if (dir == "bottom") return {0, -1};
    // "right" and any unknown direction end here, matching `onYAxis`, which treats them as
    // horizontal.
    return {1, 0};
}

bool onYAxis(const std::string& dir) { return dir == "top" || dir == "bottom"; }

std::shared_ptr<plat::FiniteTimeAction> scaleAlong(bool yAxis, float to) {
    return yAxis ? plat::ScaleTo::create(kMoveSeconds, 1, to) : plat::ScaleTo::create(kMoveSeconds, to, 1);
}

void updateBackground(const ShowBtnParams& p, bool show) {
    const bool yAxis = onYAxis(p.btnDir);
    const float n = static_cast<float>(p.btnName.size());
    auto bg = plat::widgetCast<plat::ImageView>(p.parent->getChildByName("btn_bg"));
    if (!bg) {
        bg = plat::ImageView::create("null", plat::TextureResType::PLIST);
        bg->setScale9Enabled(true);
        bg->setName("btn_bg");
        // The long side covers all buttons: three at a distance of 60 in a row give 186 by 65. It
        // starts at a hundredth of that length and grows to full scale.
        bg->setContentSize(yAxis ? plat::Size{p.btnDis + 6, n * p.btnDis + 5} : plat::Size{n * p.btnDis + 6, p.btnDis + 5});
        bg->setAnchorPoint({0, 1});
        bg->setPosition({-3, 0});
        if (yAxis) bg->setScaleY(0.01f);
        else bg->setScaleX(0.01f);
        p.parent->addChild(bg, -1);
        bg->runAction(scaleAlong(yAxis, 1));
        return;
    }
    // A closing run still under way ends in `Hide`; left running, it would hide a background that
    // has just been opened again.
    bg->stopAllActions();
    bg->setContentSize(yAxis ? plat::Size{p.btnDis, n * p.btnDis} : plat::Size{n * p.btnDis, p.btnDis});
    if (show) {
        bg->setVisible(true);
        bg->runAction(plat::EaseSineOut::create(scaleAlong(yAxis, 1)));
    } else {
        bg->runAction(plat::Sequence::create(plat::EaseSineOut::create(scaleAlong(yAxis, 0.01f)), plat::Hide::create()));
    }
}

plat::ButtonPtr ensureButton(const ShowBtnParams& p, const std::string& name) {
    if (auto b = plat::widgetCast<plat::Button>(p.parent->getChildByName(name))) return b;
    auto b = plat::Button::create(name, name, "", plat::TextureResType::PLIST);
    b->setName(name);
    b->setAnchorPoint({0, 0});
    b->setPosition({0, 0});
    b->setPressedActionEnabled(true);
    p.parent->addChild(b, -1);
    // The callback is taken when the button is made. Later calls return the existing button early,
    // so a different `btnFunc` passed then does not reach it.
    auto fn = p.btnFunc;
    UIRedPoint::addUIPoint(b, [fn](plat::Widget* sender, UIRedPoint::TouchType) {
        if (fn) fn(sender);
    });
    return b;
}

void placeButton(const ShowBtnParams& p, const plat::ButtonPtr& b, size_t index, bool show) {
    b->stopAllActions();
    // Touches stay off during the move and come back at its end only if the group is open, so a
    // moving button can't be pressed.
    b->setTouchEnabled(false);
    plat::Vec2 unit = unitStep(p.btnDir);
    // `index` starts at 1, which keeps the holder's own place free: with "left" and a distance of
    // 60, the second button goes to (-120, 0).
    float dist = static_cast<float>(index) * p.btnDis;
    plat::Vec2 slot{unit.x * dist, unit.y * dist + (b->getName() == "main_bag" ? 5.0f : 0.0f)};
    plat::Vec2 from = show ? plat::Vec2{0, 0} : slot, to = show ? slot : plat::Vec2{0, 0};
    b->setVisible(show);
    b->setPosition(from);
    if (!p.runAction) {
        b->setPosition(to);
        b->setTouchEnabled(show);
        return;
    }
    // The button owns the running action, so a strong pointer in its last step would make the
    // button hold itself.
    std::weak_ptr<plat::Button> weak = b;
    b->runAction(plat::Sequence::create(plat::EaseSineOut::create(plat::MoveTo::create(kMoveSeconds, to)),
                                        plat::CallFunc::create([weak, show] {
                                            if (auto button = weak.lock()) {
                                                button->setTouchEnabled(show);
                                                button->setVisible(show);
                                            }
                                        })));
}

// Whether a world point lies on the holder or any of its children.
bool touchesGroup(const plat::WidgetPtr& holder, plat::Vec2 world) {
    if (holder->hitTest(world)) return true;
    // The buttons lie outside the holder's own rectangle, so each visible child is tested in its
    // own coordinates.
    for (const auto& c : holder->getChildren()) {
        plat::Vec2 local = c->convertToNodeSpace(world);
        plat::Size s = c->getContentSize();
        if (c->isVisible() && plat::Rect(0, 0, s.width, s.height).contains(local)) return true;
    }
    return false;
}

void watchOutsideTouches(const ShowBtnParams& p) {
    // The mark keeps repeated `showBtn` calls from adding a listener each time. It is set only
    // once a bus exists, so a call made before that doesn't block a later one.
    if (p.parent->getProp("btnExtraWatch").truthy() || !AppBus) return;
    p.parent->setProp("btnExtraWatch", true);
    std::weak_ptr<plat::Widget> weak = p.parent;
    auto fn = p.btnFunc;
    EventProxy(AppBus, p.parent).addEventListener(EVENT_CLOSE_EXTEND_MOREFUNC, [weak, fn](const plat::Value& e) {
        auto holder = weak.lock();
        const plat::Value& pos = e["pos"];
        // The event is ignored while the group is closed, or when it carries no position to test.
        if (!holder || !fn || !holder->getProp("showFlag").truthy() || !pos.isMap()) return;
        plat::Vec2 world{static_cast<float>(pos["x"].asNumber()), static_cast<float>(pos["y"].asNumber())};
        // The sender is the holder here, not one of the buttons, so `btnFunc` can tell an outside
        // touch from a press.
        if (!touchesGroup(holder, world)) fn(holder.get());
    });
}

}  // namespace

void showBtn(const ShowBtnParams& p) {
    if (!p.parent) return;
    const bool show = p.parent->getProp("showFlag").truthy();
    if (p.needBg) updateBackground(p, show);
    // Button order follows `btnName`: the first name gets the slot next to the holder.
    for (size_t i = 0; i < p.btnName.size(); ++i) placeButton(p, ensureButton(p, p.btnName[i]), i + 1, show);
    if (p.touchGroup) watchOutsideTouches(p);
}

}  // namespace app::UIBtnExtra
