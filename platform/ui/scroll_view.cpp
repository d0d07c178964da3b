/*
 * Scrolls content by moving an inner container inside a clipping view, with y pointing up and the
 * resting position between a lower bound and 0 on each axis. Touches on the view and intercepted
 * touches on its items feed the same drag steps. A release past an edge springs back; otherwise it
 * may turn into a decaying glide. Drags, glides and animated scrolls move through moveInner, while
 * jumps set the position directly. A new touch, jump or scroll first stops whatever is running.
 * Listeners may move the container from inside an event, so some steps read the state again after
 * firing.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/director.h"

namespace plat {

namespace {
// Movement below this many pixels is a press, not a drag.
constexpr float kDragThreshold = 10;
// The release velocity is measured over this much of the drag's end: a finger that
// rested longer than this before lifting releases nothing.
constexpr double kVelocityWindowMs = 100;
// Pixels per second; a faster release is scaled down to this.
constexpr float kMaxSpeed = 5000;
// Inertia decays exponentially with this time constant: a release at speed v travels
// about v times this far.
constexpr float kInertiaTau = 0.3f;
// Past an edge the glide is braked much harder, so it overshoots only a little.
constexpr float kOvershootTau = 0.04f;
// Pixels per second; a glide slower than this ends, and a slower release starts none.
constexpr float kStopSpeed = 15;
// Share of the finger's travel the content follows past an edge.
constexpr float kBounceResistance = 0.5f;
constexpr float kSpringBackSeconds = 0.2f;

bool movesVertically(ScrollView::Direction d) {
    return d == ScrollView::Direction::VERTICAL || d == ScrollView::Direction::BOTH;
}
bool movesHorizontally(ScrollView::Direction d) {
    return d == ScrollView::Direction::HORIZONTAL || d == ScrollView::Direction::BOTH;
}

// The part of a move along one axis that goes past [lo, hi] is damped and limited.
float dampPastEdge(float pos, float delta, float lo, float hi, float limit) {
    float next = pos + delta;
    // With pos -4, delta 10, hi 0 and limit 100, the 4 pixels up to the edge count fully and the 6
    // beyond it by half, so the result is 7.
    if (delta > 0 && next > hi) {
        float from = std::max(pos, hi);
        // The inner max matters when pos is already past the limit: an outward move then gives 0
        // instead of a jump back to the limit.
        return std::min(from + (next - from) * kBounceResistance, std::max(pos, hi + limit)) - pos;
    }
    if (delta < 0 && next < lo) {
        float from = std::min(pos, lo);
        return std::max(from + (next - from) * kBounceResistance, std::min(pos, lo - limit)) - pos;
    }
    // Moves inside the range, and moves back towards it from past an edge, follow the finger
    // fully.
    return delta;
}

double nowMs() { return Director::instance().getClock().millis(); }
}  // namespace

// The children go first because keep ignores an array that still has entries.
ScrollInnerContainer::~ScrollInnerContainer() {
    releaseChildren();
    detail::SpareArray<ChildList>::keep(mChildren);
}

ScrollView::ScrollView() : mInner(makeNode<ScrollInnerContainer>()) {
    mTouchEnabled = true;
    mClipping = true;
    // The base version is named because this class's own addChild forwards to the inner container,
    // which would then be added to itself.
    Node::addChild(mInner, 0);
    mInner->setName("innerContainer");
}

// A view 400 high over content 1000 high gives y = -600, where the content's top shows; y = 0
// shows its bottom. Content that fits the view gives 0, so that axis has no room to move.
Vec2 ScrollView::minContainerPosition() const {
    ensureLayout();
    Size view = getContentSize(), in = mInner->getContentSize();
    return Vec2(std::min(0.0f, view.width - in.width), std::min(0.0f, view.height - in.height));
}

// The lower bound is at most 0, so the ranges given to clamp are valid.
Vec2 ScrollView::clampPosition(Vec2 p) const {
    Vec2 lo = minContainerPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    if (!mInner) return;
    Size view = getContentSize(), in = mInner->getContentSize();
    // A larger view may outgrow the container, so the container is raised to at least the view's
    // size; even when its size stays, its position is clamped to the new bounds.
    setInnerContainerSize(Size(std::max(in.width, view.width), std::max(in.height, view.height)));
}

// Growing from 600 to 1000 high at y = -200 moves the container to y = -600, so its top edge stays
// at 400.
void ScrollView::setInnerContainerSize(Size s) {
    Size view = getContentSize();
    s = Size(std::max(s.width, view.width), std::max(s.height, view.height));
    Size old = mInner->getContentSize();
    Vec2 pos = mInner->getPosition();
    // Keep the top edge fixed: content grows downwards.
    pos.y -= s.height - old.height;
    mInner->setContentSize(s);
    // Clamping must follow the resize, since the bounds are computed from the container's size.
    // This path reports edge arrivals but no scrolling or moved event.
    mInner->setPosition(clampPosition(pos));
    checkEdges();
}

// Sets the position as given, without clamping, and reports a move even when the position is
// unchanged.
void ScrollView::setInnerContainerPosition(Vec2 p) {
    ensureLayout();
    mInner->setPosition(p);
    onContainerMoved();
    fire(EventType::CONTAINER_MOVED);
    checkEdges();
}

void ScrollView::fire(EventType t) {
    if (!mScrollCallback) return;
    // The listener may drop the last outside reference to the view or replace the callback, so
    // both the view and a copy of the callback are held during the call.
    NodePtr keep = self();
    auto cb = mScrollCallback;
    cb(this, t);
}

void ScrollView::checkEdges() {
    Vec2 p = mInner->getPosition(), lo = minContainerPosition();
    bool vertical = mDirection == Direction::VERTICAL || mDirection == Direction::BOTH;
    bool horizontal = mDirection == Direction::HORIZONTAL || mDirection == Direction::BOTH;
    // Each edge reports once on arrival.
    auto edge = [&](bool on, bool& was, EventType t) {
        if (on && !was) fire(t);
        // Leaving an edge clears its flag, so the next arrival reports again.
        was = on;
    };
    // An axis whose content fits the view reports no edges; otherwise both of its edges would
    // count as reached at once.
    if (vertical && lo.y < 0) {
        // The top is the low end of the range; with a bound of -600, anything at or below -599.5
        // counts as arrived.
        edge(p.y <= lo.y + 0.5f, mAtTop, EventType::SCROLL_TO_TOP);
        edge(p.y >= -0.5f, mAtBottom, EventType::SCROLL_TO_BOTTOM);
    }
    if (horizontal && lo.x < 0) {
        edge(p.x >= -0.5f, mAtLeft, EventType::SCROLL_TO_LEFT);
        edge(p.x <= lo.x + 0.5f, mAtRight, EventType::SCROLL_TO_RIGHT);
    }
}

// Animated scrolls and glides also pass fromDrag as true, so with bounce on they too may run past
// an edge.
void ScrollView::moveInner(Vec2 delta, bool fromDrag) {
    if (mDirection == Direction::VERTICAL) delta.x = 0;
    if (mDirection == Direction::HORIZONTAL) delta.y = 0;
    if (mDirection == Direction::NONE) return;
    Vec2 p = mInner->getPosition() + delta;
    if (!(fromDrag && mBounce)) p = clampPosition(p);
    // Pushing against an edge without bounce ends here and fires nothing.
    if (p == mInner->getPosition()) return;
    mInner->setPosition(p);
    // The subclass hook runs before the events, so listeners see its work done.
    onContainerMoved();
    fire(EventType::SCROLLING);
    fire(EventType::CONTAINER_MOVED);
    checkEdges();
}

// The jumps stop a running scroll first, or its next frame would pull the container away again.
// The other axis keeps its position.
void ScrollView::jumpToTop() { stopAutoScroll(); setInnerContainerPosition(Vec2(mInner->getPositionX(), minContainerPosition().y)); }
void ScrollView::jumpToBottom() { stopAutoScroll(); setInnerContainerPosition(Vec2(mInner->getPositionX(), 0)); }
void ScrollView::jumpToLeft() { stopAutoScroll(); setInnerContainerPosition(Vec2(0, mInner->getPositionY())); }
void ScrollView::jumpToRight() { stopAutoScroll(); setInnerContainerPosition(Vec2(minContainerPosition().x, mInner->getPositionY())); }

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // Percent counts from the top, which is the low end, hence 1 - p: 25 percent with a bound of
    // -600 gives -450.
    setInnerContainerPosition(Vec2(mInner->getPositionX(), minContainerPosition().y * (1 - p)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // Horizontally the left edge is at 0, so no inversion is needed: 25 percent with a bound of
    // -400 gives -100.
    setInnerContainerPosition(Vec2(minContainerPosition().x * p, mInner->getPositionY()));
}

// The target is computed once, at the call; a later change of the content size does not shift it.
void ScrollView::scrollToTop(float s, bool a) { startAutoScroll(Vec2(mInner->getPositionX(), minContainerPosition().y), s, a); }
void ScrollView::scrollToBottom(float s, bool a) { startAutoScroll(Vec2(mInner->getPositionX(), 0), s, a); }
void ScrollView::scrollToLeft(float s, bool a) { startAutoScroll(Vec2(0, mInner->getPositionY()), s, a); }
void ScrollView::scrollToRight(float s, bool a) { startAutoScroll(Vec2(minContainerPosition().x, mInner->getPositionY()), s, a); }

void ScrollView::scrollToPercentVertical(float percent, float s, bool a) {
    float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(mInner->getPositionX(), minContainerPosition().y * (1 - p)), s, a);
}

void ScrollView::scrollToPercentHorizontal(float percent, float s, bool a) {
    float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(minContainerPosition().x * p, mInner->getPositionY()), s, a);
}

void ScrollView::setInertiaScrollEnabled(bool on) {
    mInertia = on;
    if (!on) stopInertia();
}

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
    ensureLayout();
    stopAutoScroll();
    // No duration means a plain jump that still reports its end; it also keeps a zero out of the
    // division by mAutoTime below.
    if (seconds <= 0) {
        setInnerContainerPosition(target);
        fire(EventType::AUTOSCROLL_ENDED);
        return;
    }
    mAutoScrolling = true;
    mAutoFrom = mInner->getPosition();
    mAutoTo = target;
    mAutoTime = seconds;
    mAutoElapsed = 0;
    mAutoAttenuated = attenuated;
    mAutoEntry = Director::instance().getScheduler().schedule(
        [this](float dt) {
            mAutoElapsed += dt;
            float t = std::min(1.0f, mAutoElapsed / mAutoTime);
            // Halfway through the time, the eased scroll has covered 1 - 0.125 = 0.875 of the way.
            float k = mAutoAttenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;  // ease out
            Vec2 p = mAutoFrom + (mAutoTo - mAutoFrom) * k;
            // The step is taken from the current position to the point due now, so a move made in
            // between does not add up.
            moveInner(p - mInner->getPosition(), true);
            if (t >= 1) {
                // Stopping comes before the event, so a scroll that the listener starts is not
                // cancelled here.
                stopAutoScroll();
                fire(EventType::AUTOSCROLL_ENDED);
            }
        },
        0, 0, 0, this);
}

// A scroll cut short this way fires no AUTOSCROLL_ENDED.
void ScrollView::stopAutoScroll() {
    if (mAutoEntry) Director::instance().getScheduler().unschedule(mAutoEntry);
    mAutoEntry = 0;
    mAutoScrolling = false;
    stopInertia();
}

void ScrollView::startInertia(Vec2 velocity) {
    stopInertia();
    // Speed across the view's direction is dropped before the length test, so a sideways flick on
    // a vertical view starts no glide.
    if (!movesHorizontally(mDirection)) velocity.x = 0;
    if (!movesVertically(mDirection)) velocity.y = 0;
    if (velocity.length() < kStopSpeed) return;
    mVelocity = velocity;
    mInertiaEntry = Director::instance().getScheduler().schedule([this](float dt) { inertiaStep(dt); }, 0, 0, 0, this);
}

void ScrollView::stopInertia() {
    if (mInertiaEntry) Director::instance().getScheduler().unschedule(mInertiaEntry);
    mInertiaEntry = 0;
    mVelocity = Vec2();
}

void ScrollView::inertiaStep(float dt) {
    if (dt <= 0) return;
    Vec2 pos = mInner->getPosition(), lo = minContainerPosition(), limit = overshootLimit();
    Vec2 next = pos + mVelocity * dt;
    // Each axis on its own: clamped (and stopped) at an edge without bounce, braked hard
    // past it with bounce.
    auto axis = [&](float& p, float& v, float low, float lim) {
        if (v == 0) return;
        bool past = p < low || p > 0;
        // Without bounce the step ends exactly on the edge.
        if (past && (!mBounce || lim <= 0)) {
            v = 0;
            p = std::clamp(p, low, 0.0f);
            return;
        }
        if (p < low - lim || p > lim) {
            v = 0;
            p = std::clamp(p, low - lim, lim);
            return;
        }
        // At 60 frames a second, one step keeps about 95 percent of the speed within the bounds
        // and about 66 percent past an edge.
        v *= std::exp(-dt / (past ? kOvershootTau : kInertiaTau));
    };
    axis(next.x, mVelocity.x, lo.x, limit.x);
    axis(next.y, mVelocity.y, lo.y, limit.y);
    // Decided before the move, because a listener may restart the glide and change mVelocity.
    bool done = mVelocity.length() < kStopSpeed;
    NodePtr keep = self();
    moveInner(next - pos, true);
    // A listener may have stopped or restarted the glide.
    if (!mInertiaEntry || !done) return;
    // The glide may have died out past an edge; springBack does nothing when it did not.
    stopInertia();
    springBack();
}

bool ScrollView::springBack() {
    Vec2 p = mInner->getPosition(), c = clampPosition(p);
    if (p == c) return false;
    // Below the lower bound the content's top edge has come down into the view, so this is the top
    // bounce.
    if (p.y < c.y) fire(EventType::BOUNCE_TOP);
    if (p.y > c.y) fire(EventType::BOUNCE_BOTTOM);
    if (p.x > c.x) fire(EventType::BOUNCE_LEFT);
    if (p.x < c.x) fire(EventType::BOUNCE_RIGHT);
    // A listener may have moved the container meanwhile.
    p = mInner->getPosition();
    c = clampPosition(p);
    if (!(p == c)) startAutoScroll(c, kSpringBackSeconds, true);
    // True even if a listener has already brought the container back, so no glide follows the
    // bounce.
    return true;
}

// Half the view on each axis, for drags and glides alike.
Vec2 ScrollView::overshootLimit() const {
    if (!mBounce) return Vec2();
    Size view = getContentSize();
    return Vec2(view.width / 2, view.height / 2);
}

Vec2 ScrollView::resistedDelta(Vec2 delta) const {
    // Without bounce moveInner clamps the move, so no damping is needed.
    if (!mBounce) return delta;
    Vec2 pos = mInner->getPosition(), lo = minContainerPosition(), limit = overshootLimit();
    return Vec2(dampPastEdge(pos.x, delta.x, lo.x, 0, limit.x), dampPastEdge(pos.y, delta.y, lo.y, 0, limit.y));
}

void ScrollView::recordSample(Vec2 location) {
    double now = nowMs();
    // Samples older than the window are dropped, but the newest one stays.
    mSamples.push_back({now, location});
    while (mSamples.size() > 1 && mSamples.front().ms < now - kVelocityWindowMs) mSamples.pop_front();
}

Vec2 ScrollView::releaseVelocity() const {
    // After a rest longer than the window, recording the release has dropped the earlier samples,
    // so one is left and the speed is zero.
    if (mSamples.size() < 2) return Vec2();
    const Sample& last = mSamples.back();
    // The oldest sample inside the window; the last one is the release itself.
    for (const Sample& s : mSamples) {
        double span = last.ms - s.ms;
        if (span > kVelocityWindowMs) continue;
        // Samples within the same millisecond give no usable speed and would divide by zero.
        if (span <= 0) return Vec2();
        // 50 pixels in 80 ms give 625 pixels per second.
        Vec2 v = (last.location - s.location) * float(1000.0 / span);
        float speed = v.length();
        // Scaling the whole vector keeps the direction of the release.
        return speed > kMaxSpeed ? v * (kMaxSpeed / speed) : v;
    }
    return Vec2();
}

void ScrollView::dragBegan(Touch& touch) {
    // A finger that catches gliding content holds it: the touch is the view's from the
    // start, so the item under it is not pressed.
    bool gliding = isInertiaScrolling();
    // This clears the inertia entry, so gliding had to be read before it. Catching an animated
    // scroll stops it too, but the drag threshold still applies.
    stopAutoScroll();
    mTracking = true;
    mDragging = gliding;
    mDragStart = touch.location;
    // Touches that start on an item reach the view only through interception, so the
    // drag's positions are kept here for listeners that read them.
    mTouchBegan = mTouchMoved = touch.location;
    mSamples.clear();
    recordSample(touch.location);
}

void ScrollView::dragMoved(Touch& touch) {
    // A move can arrive by more than one route; one with the serial handled last is skipped, so
    // the content does not shift twice.
    if (!mTracking || touch.serial == mLastSerial) return;
    mLastSerial = touch.serial;
    mTouchMoved = touch.location;
    // Sampled before the threshold test, so the release speed also covers the start of the
    // movement.
    recordSample(touch.location);
    // Once dragging, the finger may return close to its start and the content still follows.
    if (!mDragging && touch.location.distance(mDragStart) < kDragThreshold) return;
    mDragging = true;
    moveInner(resistedDelta(touch.getDelta()), true);
}

void ScrollView::dragEnded(const Touch& touch) {
    // A second end for the same drag does nothing.
    if (!mTracking) return;
    mTracking = false;
    bool was = mDragging;
    mDragging = false;
    // The release must be sampled before onDragEnded reads the velocity, and the samples are
    // cleared only after that.
    recordSample(touch.location);
    if (was) onDragEnded();
    mSamples.clear();
}

void ScrollView::onDragEnded() {
    // Past an edge the spring back replaces the glide.
    if (springBack()) return;
    if (mInertia) startInertia(releaseVelocity());
}

bool ScrollView::onTouchBegan(Touch& touch) {
    ensureLayout();
    if (!Widget::onTouchBegan(touch)) return false;
    dragBegan(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    Widget::onTouchMoved(touch);
    dragMoved(touch);
}

void ScrollView::onTouchEnded(Touch& touch) {
    Widget::onTouchEnded(touch);
    dragEnded(touch);
}

void ScrollView::onTouchCancelled(Touch& touch) {
    Widget::onTouchCancelled(touch);
    // A cancelled touch ends like a release, so the content can still spring back or glide on.
    dragEnded(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            dragBegan(touch);
            // The touch caught gliding content, so the item under the finger loses its press at
            // once instead of after the threshold.
            if (mDragging && sender != this) sender->cancelPress();
            break;
        case TouchEventType::MOVED:
            dragMoved(touch);
            if (mDragging && sender != this) sender->cancelPress();
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            dragEnded(touch);
            break;
    }
    // Passed on with the same sender whatever was done here, so views further out can follow the
    // touch too.
    forwardToParent(type, sender, touch);
}

// Copies settings and geometry; the listener and any running drag, scroll or glide are not taken
// over here.
void ScrollView::copyKindProperties(const Widget& model) {
    Layout::copyKindProperties(model);
    auto& m = static_cast<const ScrollView&>(model);
    mDirection = m.mDirection;
    mBounce = m.mBounce;
    mInertia = m.mInertia;
    mScrollBar = m.mScrollBar;
    Node::setContentSize(m.getContentSize());
    mInner->setContentSize(m.mInner->getContentSize());
    // Set directly, so copying fires no scroll events.
    mInner->setPosition(m.mInner->getPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget& model) {
    auto& m = static_cast<const ScrollView&>(model);
    // The items live in the model's container, and addChild puts their clones into this view's
    // container at the same z order. Children that are not widgets are skipped.
    for (auto& c : m.mInner->getChildren())
        if (c->isWidget()) addChild(static_cast<const Widget&>(*c).clone(), c->getLocalZOrder());
}

}  // namespace plat
