/*
 * Builds the dimmed overlay with its animated hands, remembers which gesture it teaches and ends
 * it by event. showGestureGuide stores the kind and starts the timeout; timeUp then switches the
 * HUD mode itself and dispatches the removal event. removeGestureGuide checks that event against
 * the stored kind, takes the overlay away and reports to the server. The kind outlives the overlay
 * until the next show or reset.
 */
#include "src/app/hud/gesture_guide.h"

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"

namespace app::gesture_guide {

namespace {

std::optional<std::string>& kind() {
    static std::optional<std::string> k;
    return k;
}

plat::NodePtr centred(const std::string& file, plat::Vec2 at, bool mirrored) {
    auto s = plat::Sprite::create(file);
    s->setPosition(at);
    s->setFlippedX(mirrored);
    return s;
}

// One hand's loop: sweep, then press in (growing) and back out (shrinking), for ever.
plat::NodePtr hand(plat::Vec2 rest, float sweep, bool mirrored) {
    auto s = plat::Sprite::create("picicon/img_gesture_hand.png");
    s->setFlippedX(mirrored);
    // A negative sweep reverses the direction: rest 680 with sweep -100 starts at 780 and ends at
    // 580.
    const plat::Vec2 start(rest.x - sweep, rest.y), end(rest.x + sweep, rest.y);
    s->setPosition(start);
    // One round lasts 0.8 + 0.35 + 0.35 = 1.5 seconds and finishes at the start position with
    // scale 1, so the repeat begins without a jump.
    auto loop = plat::Sequence::create(
        plat::MoveTo::create(0.8f, end),
        plat::Spawn::create(plat::MoveTo::create(0.35f, rest), plat::ScaleTo::create(0.35f, 1.3f)),
        plat::Spawn::create(plat::MoveTo::create(0.35f, start), plat::ScaleTo::create(0.35f, 1.0f)));
    s->runAction(plat::RepeatForever::create(loop));
    return s;
}

void timeUp() {
    if (!AppBus || !kind()) return;
    // A copy, because handlers of the first event could change the stored kind before the second
    // event is built from it.
    const std::string k = *kind();
    AppBus->dispatchEvent(EVENT_SWITCH_UI_MODE, {{"mode", k == "slideIn" ? Const::UI_COMPLETE : Const::UI_SIMPLIFIED}});
    AppBus->dispatchEvent(EVENT_REMOVE_GESTURE_GUIDE, {{"slideGuide", k}});
}

}  // namespace

void reset() { kind().reset(); }

std::optional<std::string> keptKind() { return kind(); }

void showGestureGuide(plat::Node& layer, const plat::Value& event) {
    const bool slideIn = event["slideIn"].truthy();
    kind() = slideIn ? "slideIn" : "slideOut";
    // A second request replaces the overlay instead of stacking a second one.
    layer.removeChildByName(kOverlayName);
    const plat::Size screen = plat::Director::instance().getWinSize();
    const float W = screen.width, H = screen.height;
    auto overlay = plat::LayerColor::create(plat::Color4B(0, 0, 0, 128), W, H);
    overlay->setName(kOverlayName);
    overlay->addChild(centred(slideIn ? "needload/tips_gesture_slide_in.png" : "needload/tips_gesture_slide_out.png",
                              {W / 2, 0.7f * H}, false));
    overlay->addChild(centred("needload/img_gesture_arrow.png", {W / 2 - 180, H / 2}, slideIn));
    overlay->addChild(centred("needload/img_gesture_arrow.png", {W / 2 + 180, H / 2}, !slideIn));
    // With slideIn both hands sweep towards the middle, with slideOut away from it: at W = 1000
    // the left hand goes from 220 to 420, or from 420 to 220.
    const float d = slideIn ? 1.f : -1.f, y = H / 2 - 50;
    overlay->addChild(hand({W / 2 - 180, y}, 100 * d, false));
    overlay->addChild(hand({W / 2 + 180, y}, -100 * d, true));
    overlay->runAction(plat::Sequence::create(plat::DelayTime::create(kTimeoutSeconds), plat::CallFunc::create(timeUp)));
    layer.addChild(overlay, 30);
}

void removeGestureGuide(plat::Node& layer, const plat::Value& event) {
    const plat::Value& which = event["slideGuide"];
    // An event without slideGuide removes whichever guide is up. One that names a kind must match,
    // so a late "slideOut" can't take down a "slideIn" guide.
    if (!which.isNil() && (!kind() || which.toString() != *kind())) return;
    auto overlay = layer.getChildByName(kOverlayName);
    // A repeated removal stops here, which keeps the report to the server to one per overlay.
    if (!overlay) return;
    overlay->removeFromParent();
    if (NetClient && kind())
        NetClient->PushLuaTable("map.kingjia.onDoneGuide", plat::Value(plat::ValueMap{{"guideType", *kind()}}).toJson());
}

}  // namespace app::gesture_guide
