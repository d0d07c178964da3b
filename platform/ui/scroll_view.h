// A scroll view: an inner container larger than the view, dragged along the view's
// direction, with inertia after a release, bounce past the edges, jumps and animated
// scrolls. Children go into the container; the view clips them and their hit areas.
// Everything moves on frame time, so tests drive it by stepping frames.
#pragma once

#include <deque>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/ui/layout.h"

namespace plat {

namespace detail {
// Long lists are filled and dropped again and again (a screen refilled each time it
// opens). Their arrays are large enough that the heap gives them back to the system
// once freed, and the next long list would fault every page in again. So one dropped
// array of each kind is kept per thread for the next list that outgrows its own.
// Shorter arrays the heap reuses by itself; none past the cap is kept.
template <class List>
class SpareArray {
public:
    static constexpr size_t kMinEntries = 2048;
    static constexpr size_t kMaxEntries = size_t(1) << 17;

    // Takes the memory of an emptied array when it is larger than the kept one.
    static void keep(List& emptied) {
        size_t cap = emptied.capacity();
        if (!emptied.empty() || cap < kMinEntries || cap > kMaxEntries || gone) return;
        if (cap > held.list.capacity()) held.list.swap(emptied);
    }
    // Before an entry joins a full array: its entries move into the kept array when
    // that one is larger, in order; else the array grows as it would.
    static void growInto(List& full) {
        if (full.size() < full.capacity() || gone || held.list.capacity() <= full.size()) return;
        held.list.assign(std::make_move_iterator(full.begin()), std::make_move_iterator(full.end()));
        full.swap(held.list);
        List().swap(held.list);
    }

private:
    struct Holder {
        List list;
        ~Holder() { gone = true; }
    };
    // Plain data, still readable while the thread's other objects are destroyed:
    // a list let go then keeps nothing.
    static inline thread_local bool gone = false;
    static inline thread_local Holder held;
};
}  // namespace detail

// The container a scroll view moves. It lets its children go itself, as a node does,
// so that a long list's child array can be kept for the next long list.
class ScrollInnerContainer : public Layout {
public:
    ~ScrollInnerContainer() override;
    // Called before a child joins; see SpareArray.
    void makeRoomForChild() { detail::SpareArray<ChildList>::growInto(mChildren); }
};

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING,
        BOUNCE_TOP, BOUNCE_BOTTOM, BOUNCE_LEFT, BOUNCE_RIGHT, CONTAINER_MOVED, AUTOSCROLL_ENDED
    };
    using ScrollCallback = std::function<void(Widget* sender, EventType type)>;

    ScrollView();
    static std::shared_ptr<ScrollView> create() { return makeNode<ScrollView>(); }
    const char* kindName() const override { return "ScrollView"; }

    void setDirection(Direction d) { mDirection = d; }
    Direction getDirection() const { return mDirection; }
    void setBounceEnabled(bool on) { mBounce = on; }
    bool isBounceEnabled() const { return mBounce; }
    void setInertiaScrollEnabled(bool on);
    bool isInertiaScrollEnabled() const { return mInertia; }
    void setScrollBarEnabled(bool on) { mScrollBar = on; }
    bool isScrollBarEnabled() const { return mScrollBar; }

    LayoutPtr getInnerContainer() const {
        ensureLayout();
        return mInner;
    }
    // Never smaller than the view; the top-left corner stays where it was.
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const {
        ensureLayout();
        return mInner->getContentSize();
    }
    void setInnerContainerPosition(Vec2 p);
    Vec2 getInnerContainerPosition() const {
        ensureLayout();
        return mInner->getPosition();
    }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void scrollToTop(float seconds, bool attenuated = true);
    void scrollToBottom(float seconds, bool attenuated = true);
    void scrollToLeft(float seconds, bool attenuated = true);
    void scrollToRight(float seconds, bool attenuated = true);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
    bool isAutoScrolling() const { return mAutoScrolling; }
    // True while the content glides on after a release.
    bool isInertiaScrolling() const { return mInertiaEntry != 0; }
    bool isDragging() const { return mDragging; }

    // A batched layout finishes first: a listener hears only of moves made after it.
    void addEventListener(ScrollCallback cb) {
        ensureLayout();
        mScrollCallback = std::move(cb);
    }

    // Children are added to the inner container.
    using Widget::addChild;
    void addChild(const NodePtr& child, int zOrder) override { mInner->addChild(child, zOrder); }
    void removeChild(const NodePtr& child, bool cleanup = true) override { mInner->removeChild(child, cleanup); }
    void removeAllChildren(bool cleanup = true) override { mInner->removeAllChildren(cleanup); }
    NodePtr getChildByName(const std::string& name) const override { return mInner->getChildByName(name); }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;

    // Bounds of the inner container's position.
    Vec2 minContainerPosition() const;
    Vec2 maxContainerPosition() const { return Vec2(0, 0); }

protected:
    WidgetPtr createCloneInstance() const override { return makeNode<ScrollView>(); }
    void copyKindProperties(const Widget& model) override;
    void copyClonedWidgetChildren(const Widget& model) override;
    void onSizeChanged() override;
    // Moves the container (clamped unless bouncing during a drag) and reports it.
    virtual void moveInner(Vec2 delta, bool fromDrag);
    virtual void onContainerMoved() {}
    // Views that batch their item layout finish it here before anything reads the
    // container or moves it.
    virtual void ensureLayout() const {}
    // After a drag: spring back from past an edge, else glide on with the release velocity.
    virtual void onDragEnded();
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    // Stops the animated scroll and any inertia: a new move or jump takes over.
    void stopAutoScroll();
    void startInertia(Vec2 velocity);
    void stopInertia();
    void inertiaStep(float dt);
    // Fires the bounce event of each edge the container is past and animates it back;
    // false when it is within its bounds.
    bool springBack();
    // Finger velocity in pixels per second over the last moments of the drag.
    Vec2 releaseVelocity() const;
    void recordSample(Vec2 location);
    // A drag past an edge moves the content less than the finger, up to a limit.
    Vec2 resistedDelta(Vec2 delta) const;
    Vec2 overshootLimit() const;
    void fire(EventType t);
    Vec2 clampPosition(Vec2 p) const;
    void checkEdges();
    void dragBegan(Touch& touch);
    void dragMoved(Touch& touch);
    void dragEnded(const Touch& touch);

    std::shared_ptr<ScrollInnerContainer> mInner;
    Direction mDirection = Direction::VERTICAL;
    bool mBounce = false, mInertia = true, mScrollBar = true;
    bool mDragging = false, mTracking = false;
    Vec2 mDragStart;
    unsigned mLastSerial = 0;
    bool mAutoScrolling = false;
    Vec2 mAutoFrom, mAutoTo;
    float mAutoTime = 0, mAutoElapsed = 0;
    bool mAutoAttenuated = true;
    ScheduleId mAutoEntry = 0;
    struct Sample {
        double ms;
        Vec2 location;
    };
    std::deque<Sample> mSamples;  // recent finger positions of the drag
    Vec2 mVelocity;
    ScheduleId mInertiaEntry = 0;
    bool mAtTop = false, mAtBottom = false, mAtLeft = false, mAtRight = false;
    ScrollCallback mScrollCallback;
};
using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace plat
