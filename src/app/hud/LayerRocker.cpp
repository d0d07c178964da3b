/*
 * Turns touches on the world into steering, map taps and skill targets, and draws the on-screen
 * stick. A touch down is offered in turn to the call button, ghosts, the block square and armed
 * ground skills; if none takes it, its id is stored in tracked, and only that finger drives the
 * moves and the end. In fixed mode the stick rests in a corner, in free mode it appears where a
 * drag starts. Results leave through the hooks in routing() and through NetClient events. init
 * resets the shared State and binds the widgets before it registers the touch listener.
 */
#include "src/app/hud/LayerRocker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/touch_dispatcher.h"
#include "platform/ui/widget.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/UILeftBottom.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/user_config.h"
#include "src/app/world/game_skills.h"

namespace app::LayerRocker {

namespace {

const plat::Vec2 kStartCentre{210, 220};

// centre is the point from which the knob's offset is measured, defaultCentre the one the stick
// returns to. Both, like startPoint, are in the root widget's coordinates, not the screen's.
// stickActive belongs to fixed mode, stickShown to free mode.
struct State {
    std::weak_ptr<plat::Widget> root;
    plat::NodeRef knob, ring, block;
    bool freeMode = true;  // the mode switch in init inverts it to fixed
    plat::Vec2 defaultCentre = kStartCentre;
    plat::Vec2 centre = kStartCentre;
    std::optional<int> tracked;
    bool stickActive = false;
    std::optional<plat::Vec2> startPoint;
    bool stickShown = false;
};

State& state() {
    static State s;
    return s;
}

// Hiding the layer hides its images only: it is the one receiver of world touches, so
// the routing must go on while the player has the stick switched off.
class RockerLayer : public plat::Node {
public:
    const char* kindName() const override { return "Layer"; }
    void setVisible(bool v) override {
        if (auto r = state().root.lock()) r->setVisible(v);
    }
};

plat::WidgetPtr rootWidget() { return state().root.lock(); }
plat::Widget* knobWidget() { return dynamic_cast<plat::Widget*>(state().knob.lock().get()); }

float distSq(plat::Vec2 a, plat::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

plat::Vec2 toStick(plat::Vec2 screen) {
    auto r = rootWidget();
    return r ? r->convertToNodeSpace(screen) : screen;
}

bool onStick(plat::Vec2 screen) {
    auto r = rootWidget();
    if (!r) return false;
    return distSq(screen, r->convertToWorldSpace(state().defaultCentre)) < kHitRadiusSq;
}

bool inBlockSquare(plat::Vec2 screen) {
    auto block = state().block.lock();
    if (!block) return false;
    const plat::Vec2 p = block->convertToNodeSpace(screen);
    const plat::Size s = block->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

bool inIgnoredCorner(plat::Vec2 screen) { return screen.x < kCornerWidth && screen.y < Const::VISIBLE_Y + kCornerHeight; }

void call(const std::function<void(plat::Vec2)>& fn, plat::Vec2 p) {
    if (fn) fn(p);
}

void setLook(bool inUse, float knobScale) {
    State& s = state();
    if (auto* k = knobWidget()) {
        k->setHighlighted(inUse);
        k->setOpacity(static_cast<uint8_t>(inUse ? kKnobActiveOpacity : kRestOpacity));
        k->setScale(knobScale);
    }
    if (auto ring = s.ring.lock()) ring->setOpacity(static_cast<uint8_t>(inUse ? kRingActiveOpacity : kRestOpacity));
}

bool selectSkillArmed() { return NetClient && NetClient->mSelectGridSkill.truthy(); }
bool castSkillArmed() { return NetClient && NetClient->mCastGridSkill.truthy(); }

void mapTouched(plat::Vec2 point) {
    if (NetClient) NetClient->dispatchEvent(EVENT_MAP_TOUCHED, {{"pos", plat::Value(plat::ValueMap{{"x", plat::Value(point.x)}, {"y", plat::Value(point.y)}})}});
}

// Fixed mode passes true when the stick was held, which sends it back to rest; free mode passes
// false, which hides the knob. findingTouchEnd is called either way.
void onRockerReleased(bool showKnob) {
    State& s = state();
    setLook(false, 1);
    if (showKnob) setRockerPosition(s.defaultCentre);
    if (auto k = s.knob.lock()) k->setVisible(showKnob);
    call(routing().findingTouchEnd, Const::center());
}

void onRockerMoved(plat::Vec2 stickPoint) {
    State& s = state();
    const plat::Vec2 d = stickPoint - s.centre;
    const float dd = d.x * d.x + d.y * d.y;
    plat::Vec2 knobPoint = stickPoint;
    // Beyond its travel the knob stays on the circle in the finger's direction. An offset of (300,
    // 400) has length 500, so if that exceeds kKnobTravel the knob sits at 0.6 and 0.8 of it. The
    // test also keeps the division away from a zero length.
    if (dd > kKnobTravel * kKnobTravel) {
        const float len = std::sqrt(dd);
        knobPoint = s.centre + plat::Vec2{d.x / len * kKnobTravel, d.y / len * kKnobTravel};
    }
    if (auto k = s.knob.lock()) k->setPosition(knobPoint);
    call(routing().findingTouchMove, getScreenPosition(knobPoint));
}

// Step 6 of a touch down: the layer follows this touch. False when it leaves it to the
// ground skill instead.
bool startTracking(const plat::Touch& t) {
    State& s = state();
    const plat::Vec2 p = t.getLocation();
    // Free mode routes nothing yet: whether this is a tap or a drag shows only when the finger
    // moves or lifts.
    if (s.freeMode) {
        s.startPoint = toStick(p);
        s.stickShown = false;
    } else if (onStick(p)) {
        setLook(true, kKnobActiveScale);
        s.stickActive = true;
        // Brings the centre under the finger, so the first offset is zero and the knob does not
        // start off to one side.
        setRockerPosition(toStick(p));
    } else if (castSkillArmed()) {
        call(routing().handleGridSkillTouched, p);
        return false;
    } else {
        call(routing().findingTouchMove, p);
    }
    s.tracked = t.id;
    setTouchingRocker(true);
    return true;
}

bool onTouchBegan(plat::Touch& t) {
    State& s = state();
    const plat::Vec2 p = t.getLocation();
    if (UILeftBottom::hitTestCall(p)) return false;
    // Claimed without setting tracked, so the moves and the end of this touch do nothing.
    if (inIgnoredCorner(p)) return true;
    if (!onStick(p)) {
        const bool hit = routing().handleGhostsTouched && routing().handleGhostsTouched(p);
        // An armed skill goes before ghosts and the block square: the touch then carries on to the
        // skill checks below.
        if ((hit || inBlockSquare(p)) && !selectSkillArmed() && !castSkillArmed()) return false;
    }
    // One finger is holding the stick here, and this other touch aims the skill without disturbing
    // it.
    if (!s.freeMode && s.stickActive && castSkillArmed()) {
        call(routing().handleGridSkillTouched, p);
        return false;
    }
    if (selectSkillArmed()) {
        call(routing().handleGridSkillTouched, p);
        if (NetClient) {
            // One touch uses up the selection. It is cleared before the event goes out, so
            // listeners already see the new state.
            NetClient->mSelectGridSkill = plat::Value();
            NetClient->dispatchEvent(EVENT_GRID_SKILL_STATE);
        }
        return false;
    }
    if (s.tracked) return false;
    return startTracking(t);
}

void onTouchMoved(plat::Touch& t) {
    State& s = state();
    if (s.tracked != t.id) return;
    const plat::Vec2 p = t.getLocation();
    if (s.freeMode) {
        if (s.stickShown) {
            onRockerMoved(toStick(p));
        } else if (s.startPoint && distSq(toStick(p), *s.startPoint) > kFreeShowDistSq) {
            s.stickShown = true;
            setRockerPosition(toStick(p));
            if (auto k = s.knob.lock()) k->setVisible(true);
            setLook(true, 1);
        }
    } else if (s.stickActive) {
        onRockerMoved(toStick(p));
    } else if (!selectSkillArmed()) {
        call(routing().findingTouchMove, p);
    }
}

void onTouchEnded(plat::Touch& t) {
    State& s = state();
    if (s.tracked != t.id) return;
    s.tracked.reset();
    s.stickShown = false;
    const plat::Vec2 p = t.getLocation();
    if (s.freeMode) {
        // Lifted close to where it began, the touch counts as a tap on the map.
        if (s.startPoint && distSq(toStick(p), *s.startPoint) < kTapDistSq) mapTouched(p);
        else onRockerReleased(false);
        s.startPoint.reset();
    } else if (s.stickActive) {
        onRockerReleased(true);
        s.stickActive = false;
    } else {
        call(routing().findingTouchEnd, Const::center());
        mapTouched(p);
    }
    setTouchingRocker(false);
}

// Any touch's cancel ends the tracking: the system took the fingers away, so a held
// stick must not keep steering.
void onTouchCancelled(plat::Touch&) {
    State& s = state();
    s.tracked.reset();
    s.stickShown = false;
    if (s.freeMode) {
        onRockerReleased(false);
        s.startPoint.reset();
    } else if (s.stickActive) {
        onRockerReleased(true);
        s.stickActive = false;
    }
    setTouchingRocker(false);
}

void setRockerfreeRocker() {
    State& s = state();
    if (s.freeMode) {
        if (auto k = s.knob.lock()) k->setVisible(false);
    } else {
        if (auto k = s.knob.lock()) k->setVisible(true);
        setRockerPosition(s.defaultCentre);
    }
}

void changeRockerMode() {
    state().freeMode = !state().freeMode;
    setRockerfreeRocker();
}

// The reverse side mirrors the normal one: x is negated, and the root takes a right-hand anchor
// and the right corner. Any other hand value keeps the side and only puts the stick back on its
// default centre.
void changeRockerSide(const plat::Value& event) {
    State& s = state();
    auto r = rootWidget();
    const std::string hand = event["hand"].asString();
    plat::Vec2 anchor, place;
    if (hand == "normal") {
        s.defaultCentre = {150, 220};
        anchor = {0, 0};
        place = Const::leftBottom();
    } else if (hand == "reverse") {
        s.defaultCentre = {-150, 220};
        anchor = {1, 0};
        place = Const::rightBottom();
    }
    if (r && (hand == "normal" || hand == "reverse")) {
        r->setAnchorPoint(anchor);
        r->setPosition(place);
        if (auto b = s.block.lock()) b->setAnchorPoint(anchor);
    }
    setRockerPosition(s.defaultCentre);
}

}  // namespace

Routing& routing() {
    static Routing r;
    return r;
}

float walkFactor() { return std::min(Const::VISIBLE_WIDTH / 60, Const::VISIBLE_HEIGHT / 60); }

// Turns the knob's offset into a point to walk to, measured from the avatar, or from the screen's
// centre when the hook is unset or gives no position. On a visible area of 1200 by 720 the factor
// is the smaller of 20 and 12, so a knob 10 to the right gives a point 120 to the right.
plat::Vec2 getScreenPosition(plat::Vec2 knob) {
    const auto& pos = routing().get_mainrole_pixespos;
    std::optional<plat::Vec2> avatar = pos ? pos() : std::nullopt;
    const plat::Vec2 base = avatar ? *avatar : Const::center();
    const plat::Vec2 d = knob - state().centre;
    const float f = walkFactor();
    return base + plat::Vec2{d.x * f, d.y * f};
}

// Moves knob, ring and block square together. Without a point it puts them back on the current
// centre, which a drag of the knob leaves unchanged.
void setRockerPosition(std::optional<plat::Vec2> point) {
    State& s = state();
    if (point) s.centre = *point;
    for (const auto& ref : {s.knob, s.ring, s.block})
        if (auto n = ref.lock()) n->setPosition(s.centre);
}

Snapshot snapshot() {
    const State& s = state();
    return {s.freeMode, s.stickActive, s.stickShown, s.tracked.has_value(), s.centre, s.defaultCentre};
}

plat::NodePtr init() {
    state() = State{};
    auto root = UILuaLoader::load("uilayout/LayerRocker.uif");
    if (!root) return nullptr;
    auto widgets = bindScreen(root, "LayerRocker");
    if (!widgets) return nullptr;
    State& s = state();
    s.root = root;
    s.knob = (*widgets)["main_rocker"];
    s.ring = (*widgets)["main_rocker_bg"];
    s.block = (*widgets)["block_area"];
    root->setPosition(Const::leftBottom());

    auto layer = std::make_shared<RockerLayer>();
    layer->setContentSize(plat::Director::instance().getWinSize());
    layer->addChild(root);
    if (auto* k = knobWidget()) k->setTouchEnabled(false);
    setLook(false, 1);
    // The state starts in free mode, so this switch ends in fixed mode. It has to follow the
    // binding above, because it shows the knob and places the stick at its default centre.
    changeRockerMode();

    EventProxy proxy(AppBus, root);
    proxy.addEventListener(EVENT_CHANGE_ROCKER, [](const plat::Value&) { changeRockerMode(); });
    proxy.addEventListener(EVENT_HAND_MODEL, changeRockerSide);

    auto listener = plat::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = onTouchBegan;
    listener->onTouchMoved = onTouchMoved;
    listener->onTouchEnded = onTouchEnded;
    listener->onTouchCancelled = onTouchCancelled;
    plat::TouchDispatcher::instance().addListener(listener, layer.get());

    // The settings hook can outlive this layer. Holding the root weakly keeps the hook from
    // prolonging its life and makes a late call do nothing.
    std::weak_ptr<plat::Widget> weakRoot = root;
    settingsTargets().setRockerVisible = [weakRoot](bool on) {
        if (auto r = weakRoot.lock()) r->setVisible(on);
    };
    return layer;
}

}  // namespace app::LayerRocker
