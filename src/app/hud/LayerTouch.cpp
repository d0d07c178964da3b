/*
 * Turns two-finger pinches into HUD mode switches and reports ended touches as a screen-touched
 * event. The init function resets the shared state and hangs two listeners on two window-sized
 * nodes: one feeds the finger tracking, the other only dispatches the event. A move past the
 * threshold just notes a pending gesture. It takes effect when the last tracked finger ends,
 * provided the main quest has reached the required step.
 */
#include "src/app/hud/LayerTouch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/director.h"
#include "platform/ui/touch_dispatcher.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"

namespace app::LayerTouch {

namespace {

struct Finger {
    int id;
    plat::Vec2 down;
};

struct State {
    std::vector<Finger> fingers;  // two at most, in order of arrival
    float startSpacing = 0;
    std::string pending;
};

State& state() {
    static State s;
    return s;
}

const char kSlideIn[] = "slideIn";
const char kSlideOut[] = "slideOut";

bool isTracked(int id) {
    const auto& f = state().fingers;
    return std::any_of(f.begin(), f.end(), [id](const Finger& x) { return x.id == id; });
}

void applyGesture(const std::string& gesture) {
    if (gesture.empty() || !NetClient) return;
    auto step = NetClient->checkTaskState(kMainQuest);
    // No step, or one below 10055, leaves the mode alone; 10055 itself passes.
    if (!step || step->first < kGestureStep) return;
    const int mode = gesture == kSlideIn ? Const::UI_COMPLETE : Const::UI_SIMPLIFIED;
    NetClient->dispatchEvent(EVENT_SWITCH_UI_MODE, {{"mode", plat::Value(mode)}});
    NetClient->dispatchEvent(EVENT_REMOVE_GESTURE_GUIDE, {{"slideGuide", plat::Value(gesture)}});
}

void onBegan(const std::vector<plat::Touch>& touches) {
    State& s = state();
    if (touches.empty()) return;
    // Only the first finger of a new sequence wipes a leftover gesture; one that joins a finger
    // still down keeps it.
    if (s.fingers.empty()) s.pending.clear();
    const plat::Touch& t = touches.front();
    if (isTracked(t.id) || s.fingers.size() >= 2) return;
    s.fingers.push_back({t.id, t.getLocation()});
    // Only x counts, so a purely vertical spread makes no gesture. Fingers down at x 300 and 500
    // start at 200.
    if (s.fingers.size() == 2) s.startSpacing = std::fabs(s.fingers[0].down.x - s.fingers[1].down.x);
}

void onMoved(const std::vector<plat::Touch>& touches) {
    State& s = state();
    if (s.fingers.size() < 2) return;
    const plat::Touch *first = nullptr, *second = nullptr;
    for (const auto& t : touches) {
        if (t.id == s.fingers[0].id && !first) first = &t;
        else if (t.id == s.fingers[1].id && !second) second = &t;
    }
    // Both fingers must be in the same batch, because no current position is stored for one that
    // is absent from it.
    if (!first || !second) return;
    const float spacing = std::fabs(first->getLocation().x - second->getLocation().x);
    // From a start of 200, more than 250 notes slideOut and less than 150 notes slideIn. In
    // between nothing changes, so the last threshold passed still counts if the fingers move back.
    if (spacing > s.startSpacing + kGestureThreshold) s.pending = kSlideOut;
    else if (spacing < s.startSpacing - kGestureThreshold) s.pending = kSlideIn;
}

// Ended applies the gesture once the last finger is up; a cancel only forgets the
// finger, and a gesture whose last finger was cancelled is dropped, so that fingers the
// system took away never block the next pinch.
void onLifted(const std::vector<plat::Touch>& touches, bool cancelled) {
    State& s = state();
    if (touches.empty()) return;
    const int id = touches.front().id;
    std::erase_if(s.fingers, [id](const Finger& f) { return f.id == id; });
    if (!s.fingers.empty()) return;
    const std::string gesture = std::move(s.pending);
    // A moved-from string has an unspecified value, so it is cleared before pendingGesture can
    // read it.
    s.pending.clear();
    if (!cancelled) applyGesture(gesture);
}

plat::NodePtr makeLayer() {
    auto layer = plat::Node::create();
    layer->setContentSize(plat::Director::instance().getWinSize());
    return layer;
}

}  // namespace

std::string pendingGesture() { return state().pending; }
size_t trackedFingers() { return state().fingers.size(); }

plat::NodePtr init() {
    // Fingers still tracked by an earlier layer must not count toward a pinch on this one.
    state() = State{};
    auto layer = makeLayer();
    auto multi = plat::EventListenerTouchAllAtOnce::create();
    multi->onTouchesBegan = onBegan;
    multi->onTouchesMoved = onMoved;
    multi->onTouchesEnded = [](const std::vector<plat::Touch>& t) { onLifted(t, false); };
    multi->onTouchesCancelled = [](const std::vector<plat::Touch>& t) { onLifted(t, true); };
    plat::TouchDispatcher::instance().addListener(multi, layer.get());

    // The child takes every touch without swallowing it; lying above the HUD, it hears
    // each end before the widgets below do.
    auto single = makeLayer();
    auto listener = plat::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](plat::Touch&) { return true; };
    listener->onTouchEnded = [](plat::Touch&) {
        if (NetClient) NetClient->dispatchEvent(EVENT_SCREEN_TOUCHED);
    };
    plat::TouchDispatcher::instance().addListener(listener, single.get());
    layer->addChild(single);
    return layer;
}

}  // namespace app::LayerTouch
