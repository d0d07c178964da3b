/*
 * Turns raw touch events into gestures. Where a gesture spans several events, its progress sits in
 * a small record shared by the touch listener and, for taps and long presses, a timer on the
 * director's scheduler. Those timers repeat until unscheduled, so the records keep the schedule id
 * and zero it on cancelling. Timer callbacks and the slide listener lock a weak reference before
 * touching the node. A sideways slide runs from the drag area's events through one record to
 * slideOut or slideBack on release.
 */
#include "src/app/util_touch.h"

#include <cmath>
#include <optional>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/touch_dispatcher.h"
#include "src/app/game.h"

namespace app::util {

using plat::Widget;
using TouchType = Widget::TouchEventType;

namespace {

plat::Scheduler& scheduler() { return plat::Director::instance().getScheduler(); }

// The widget's own veto: a "hitTestCall" property that does not answer true.
bool vetoed(Widget* w) {
    // Asked anew on every event, not once per tap. Without a callback in the property nothing is
    // vetoed.
    const plat::Value& call = w->getProp("hitTestCall");
    if (!call.isCallback()) return false;
    return !call.call({plat::Value(w->self())}).truthy();
}

// `count` is 1 only while a first release waits for a second. `moved` lasts from a drag until its
// release or cancel.
struct MultiClickState {
    int count = 0;
    bool moved = false;
    plat::ScheduleId timer = 0;
    void cancelTimer() {
        if (timer) scheduler().unschedule(timer);
        timer = 0;
    }
};

// A nonzero `timer` means the repeating entry is scheduled. A second stop() in a row changes
// nothing.
struct LongPressState {
    bool pressed = false;
    plat::ScheduleId timer = 0;
    void stop() {
        if (timer) scheduler().unschedule(timer);
        timer = 0;
        pressed = false;
    }
};

}  // namespace

plat::NodePtr clickOtherPlace(const plat::NodePtr& layer, int zOrder, TouchPhaseHandler handler) {
    if (!layer) return nullptr;
    auto catcher = plat::LayerColor::create();
    auto listener = plat::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    auto report = [handler](plat::TouchPhase phase) {
        return [handler, phase](plat::Touch& t) {
            if (handler) handler(t, phase);
        };
    };
    // Has to return true: a one-by-one listener that declines the begin gets no move or end for
    // that touch.
    listener->onTouchBegan = [handler](plat::Touch& t) {
        if (handler) handler(t, plat::TouchPhase::Began);
        return true;
    };
    listener->onTouchMoved = report(plat::TouchPhase::Moved);
    listener->onTouchEnded = report(plat::TouchPhase::Ended);
    layer->addChild(catcher, zOrder);
    plat::TouchDispatcher::instance().addListener(listener, catcher.get());
    return catcher;
}

void addMutilClickListener(const plat::WidgetPtr& widget, WidgetCallback single, WidgetCallback doubleTap) {
    if (!widget) return;
    auto state = std::make_shared<MultiClickState>();
    plat::NodeRef ref = widget;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([state, ref, single, doubleTap](Widget* w, TouchType type) {
        if (vetoed(w)) return;
        if (type == TouchType::MOVED) {
            // Squares are compared, which saves the root: an offset of (30, 40) gives 2500 and is
            // still a tap, (31, 40) gives 2561 and is a drag.
            plat::Vec2 d = w->getTouchMovePosition() - w->getTouchBeganPosition();
            if (d.x * d.x + d.y * d.y > kTapSlop * kTapSlop) {
                // A drag also drops an earlier tap still waiting for its partner, so that tap is
                // never reported.
                state->cancelTimer();
                state->count = 0;
                state->moved = true;
            }
            return;
        }
        if (type == TouchType::CANCELED) {
            state->moved = false;
            return;
        }
        if (type != TouchType::ENDED) return;
        if (state->moved) {
            state->moved = false;
            return;
        }
        // With releases at 0 and 0.2 s the timer is still pending: it is cancelled, so only the
        // double tap is reported. With releases at 0 and 0.4 s the timer has already reset the
        // count, and the second release starts a new wait.
        if (state->count == 1) {
            state->cancelTimer();
            state->count = 0;
            if (doubleTap) doubleTap(w);
            return;
        }
        state->count = 1;
        state->timer = scheduler().scheduleScriptFunc(
            [state, ref, single](float) {
                // Cancelling on the first tick makes the repeating entry fire once.
                state->cancelTimer();
                state->count = 0;
                auto alive = ref.lock();
                if (alive && single) single(static_cast<Widget*>(alive.get()));
            },
            kDoubleTapSeconds);
    });
}

void addLongClickListener(const plat::WidgetPtr& widget, WidgetCallback longPress) {
    if (!widget) return;
    auto state = std::make_shared<LongPressState>();
    plat::NodeRef ref = widget;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([state, ref, longPress](Widget*, TouchType type) {
        if (type == TouchType::BEGAN) {
            // A second BEGAN without a release between would otherwise overwrite the id of a
            // running entry, which could then no longer be unscheduled.
            state->stop();
            state->pressed = true;
            state->timer = scheduler().scheduleScriptFunc(
                [state, ref, longPress](float) {
                    // A widget destroyed mid-press would otherwise leave the entry
                    // ticking for the rest of the run.
                    auto alive = ref.lock();
                    if (!alive) return state->stop();
                    if (state->pressed && longPress) longPress(static_cast<Widget*>(alive.get()));
                },
                kLongPressSeconds);
        } else if (type == TouchType::ENDED || type == TouchType::CANCELED) {
            state->stop();
        }
    });
}

namespace {

constexpr float kFollowLag = 100;
constexpr float kFlingDistance = 200;
constexpr float kFastDistance = 150;
constexpr float kFlingSpeed = 1500;  // points per second
constexpr float kSlideOutSpeed = 1600;
constexpr float kSlideBackSpeed = 800;
constexpr int kDragAreaZ = 10;

// Progress of one drag. clear() leaves x0 alone, because later drags start from the same resting
// x.
struct SlideRecord {
    float x0 = 0;
    int lastPhase = -1;
    std::optional<plat::Vec2> start, lastMove;
    double startMs = 0;
    void clear() {
        lastPhase = -1;
        start.reset();
        lastMove.reset();
        startMs = 0;
    }
};

// Ranks the phases for the order check in addSlideMove. ENDED and CANCELED share rank 2, so a
// cancelled drag is settled like a released one.
int phaseOrder(TouchType t) {
    switch (t) {
        case TouchType::BEGAN: return 0;
        case TouchType::MOVED: return 1;
        default: return 2;
    }
}

// Moves the screen past the edge it was dragged towards, 50 points further than needed to hide it.
// With width and content both 1000, anchor 0 and x 300, a drag to the right gives distance 700,
// target 1050 and 0.4375 s.
void slideOut(plat::Node& screen, float d, const std::function<void()>& done) {
    float width = plat::Director::instance().getVisibleSize().width;
    float cw = screen.getContentSize().width;
    float ax = screen.getAnchorPoint().x;
    float x = screen.getPositionX();
    float distance, target;
    if (d > 0) {
        distance = width - x + ax * cw;
        target = width + ax * cw + 50;
    } else {
        distance = x + (1 - ax) * cw;
        target = (ax - 1) * cw - 50;
    }
    // Already beyond the edge: `done` runs at once, within this call, instead of after an
    // animation.
    if (distance < 0) {
        if (done) done();
        return;
    }
    screen.stopAllActions();
    auto move = plat::MoveTo::create(distance / kSlideOutSpeed, plat::Vec2(target, screen.getPositionY()));
    screen.runAction(plat::Sequence::create(plat::EaseSineOut::create(move), plat::CallFunc::create([done] {
        if (done) done();
    })));
}

// The time follows from the distance to x0: 160 points away takes 0.2 s.
void slideBack(plat::Node& screen, float x0) {
    const plat::Value& def = screen.getProp("defaultPos");
    plat::Vec2 rest(x0, screen.getPositionY());
    if (def.isMap()) rest = plat::Vec2(float(def["x"].asNumber()), float(def["y"].asNumber()));
    screen.stopAllActions();
    float seconds = std::fabs(x0 - screen.getPositionX()) / kSlideBackSpeed;
    screen.runAction(plat::EaseSineOut::create(plat::MoveTo::create(seconds, rest)));
}

}  // namespace

void addSlideMove(const plat::NodePtr& screen, std::function<void()> slidOut) {
    if (!screen) return;
    auto record = std::make_shared<SlideRecord>();
    // Read once, so the screen must stand at its resting place before this call.
    record->x0 = screen->getPositionX();
    auto area = Widget::create();
    area->setName(kDragAreaName);
    area->setContentSize(screen->getContentSize());
    area->setAnchorPoint(plat::Vec2(0, 0));
    area->setTouchEnabled(true);
    area->setSwallowTouches(false);
    // Weak, because the screen owns the area and the area owns this listener; a strong pointer
    // would keep all three alive forever.
    plat::NodeRef screenRef = screen;
    area->addTouchEventListener([record, screenRef, slidOut](Widget* w, TouchType type) {
        auto s = screenRef.lock();
        if (!s) return;
        int order = phaseOrder(type);
        // Drops an event that arrives after a later phase, such as a BEGAN during a move. clear()
        // sets the rank back to -1, which lets the next drag in.
        if (order < record->lastPhase) return;
        record->lastPhase = order;
        if (type == TouchType::BEGAN) {
            record->start = w->getTouchBeganPosition();
            record->startMs = Game::getTime();
            return;
        }
        // Without a BEGAN there is nothing to measure from. The final phase must still clear the
        // record, or its rank would block the next BEGAN.
        if (!record->start) {
            if (order == 2) record->clear();
            return;
        }
        if (type == TouchType::MOVED) {
            record->lastMove = w->getTouchMovePosition();
            float d = record->lastMove->x - record->start->x;
            // Taking the lag off on the side of the drag avoids a jump at the threshold: 101
            // points move the screen by 1, and -250 by -150.
            if (std::fabs(d) > kFollowLag) s->setPositionX(record->x0 + d - kFollowLag * (d > 0 ? 1 : -1));
            return;
        }
        // A plain tap has no move, so it starts no animation.
        if (record->lastMove) {
            float d = record->lastMove->x - record->start->x;
            float ad = std::fabs(d);
            double seconds = (Game::getTime() - record->startMs) / 1000.0;
            // No elapsed time counts as fast, which also avoids dividing by zero. A drag of 180
            // points slides out after 0.1 s (1800 per second) but goes back after 0.2 s (900);
            // beyond 200 points the speed no longer matters.
            bool fast = seconds <= 0 || ad / seconds > kFlingSpeed;
            if (ad > kFlingDistance || (ad > kFastDistance && fast)) slideOut(*s, d, slidOut);
            else slideBack(*s, record->x0);
        }
        record->clear();
    });
    screen->addChild(area, kDragAreaZ);
}

void setPanelMoveEnabled(const plat::NodePtr& screen, bool movable) {
    if (!screen) return;
    auto area = std::dynamic_pointer_cast<Widget>(screen->getChildByName(kDragAreaName));
    if (!area) return;
    area->setTouchEnabled(movable);
    // Repeated after the switch so that the area goes on leaving touches to the widgets around it.
    area->setSwallowTouches(false);
}

}  // namespace app::util
