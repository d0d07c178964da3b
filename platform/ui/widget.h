// The base of every widget: touch phases, click, hit test, enabled/bright states,
// pressed zoom, lookup by name, deep clone and user data.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/node.h"
#include "platform/ui/touch.h"

namespace plat {

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle : uint8_t { NONE, NORMAL, HIGHLIGHT };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    Widget();
    static WidgetPtr create() { return makeNode<Widget>(); }
    const char* kindName() const override { return "Widget"; }

    // Touch.
    void setTouchEnabled(bool on) { mTouchEnabled = on; }
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setSwallowTouches(bool on) { mSwallow = on; }
    bool isSwallowTouches() const { return mSwallow; }
    // When on, touches are also reported to the parent widget (a scroll view scrolls
    // while its item tracks the press).
    void setPropagateTouchEvents(bool on) { mPropagate = on; }
    bool isPropagateTouchEvents() const { return mPropagate; }
    void addTouchEventListener(TouchCallback cb) { extras().touch = std::move(cb); }
    void addClickEventListener(ClickCallback cb) { extras().click = std::move(cb); }
    // Runs before every click listener of every widget: the one place where the
    // application hangs behaviour on all clicks (its click sound).
    using ClickObserver = std::function<void(Widget& sender)>;
    static void setClickObserver(ClickObserver observer);
    bool isHighlighted() const { return mHighlighted; }
    virtual void setHighlighted(bool on);
    Vec2 getTouchBeganPosition() const { return mTouchBegan; }
    Vec2 getTouchMovePosition() const { return mTouchMoved; }
    Vec2 getTouchEndPosition() const { return mExtras ? mExtras->touchEnded : Vec2(); }

    // Hit test in world coordinates: inside the content rectangle and inside every
    // clipping ancestor.
    virtual bool hitTest(Vec2 world) const;
    bool isClippingParentContainsPoint(Vec2 world) const;
    // Widgets that clip their children (clipping panels, scroll views) answer true.
    virtual bool clipsChildren() const { return false; }

    // States. A disabled widget takes no touches; bright off shows the disabled look.
    virtual void setEnabled(bool on);
    bool isEnabled() const { return mEnabled; }
    bool isAncestorsEnabled() const;
    bool isAncestorsVisible() const;
    virtual void setBright(bool on);
    bool isBright() const { return mBright; }
    void setBrightStyle(BrightStyle s);
    BrightStyle getBrightStyle() const { return mBrightStyle; }

    // Pressed zoom: while pressed the scale grows by the zoom scale (negative shrinks).
    void setPressedActionEnabled(bool on) { mPressedAction = on; }
    bool isPressedActionEnabled() const { return mPressedAction; }
    void setZoomScale(float s) { mZoomScale = s; }
    float getZoomScale() const { return mZoomScale; }

    // Size mode: when ignoring, the widget takes the size of its content.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return mIgnoreSize; }
    void setContentSize(Size s) override;
    // Size of what the widget draws (image or text), for the layout code.
    virtual Size getVirtualRendererSize() const { return getContentSize(); }

    // Lookup: a direct child by name; depth-first first match below this widget.
    NodePtr getChildByName(const std::string& name) const override { return Node::getChildByName(name); }
    WidgetPtr getWidgetByName(const std::string& name) const;

    // Child management is virtual so containers can route children to an inner node.
    virtual void addChild(const NodePtr& child) { addChild(child, child ? child->getLocalZOrder() : 0); }
    void addChild(const NodePtr& child, int zOrder) override { Node::addChild(child, zOrder); }
    void addChild(const NodePtr& child, int zOrder, int tag);
    void addChild(const NodePtr& child, int zOrder, const std::string& name);
    void removeChild(const NodePtr& child, bool cleanup = true) override { Node::removeChild(child, cleanup); }
    virtual void removeAllChildren(bool cleanup = true) { Node::removeAllChildren(cleanup); }

    // Deep copy of this widget and its widget children, with names, settings and
    // property bags (each clone gets its own bag). Listeners are not copied.
    WidgetPtr clone() const;

    // User data (a number or record an application hangs on the widget).
    void setUserData(Value v) { extras().userData = std::move(v); }
    const Value& getUserData() const;

    // The touch phases as the dispatcher delivers them; answer false to decline a touch.
    virtual bool onTouchBegan(Touch& touch);
    // Whether a touch beginning at `world` is this widget's to take: touchable, enabled
    // and shown with its ancestors, and the point on it inside its clipping ancestors.
    bool takesTouchAt(Vec2 world) const;
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    // A child reports its touch to a container ancestor (see setPropagateTouchEvents).
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch);
    // A container that took over a drag cancels the press of the child it came from:
    // the child's release then arrives as cancelled.
    void cancelPress() { mPressCancelled = true; setHighlighted(false); }

protected:
    virtual WidgetPtr createCloneInstance() const { return makeNode<Widget>(); }
    // Copies the kind's own settings from a widget of the same kind.
    virtual void copyKindProperties(const Widget& model) {}
    virtual void copyClonedWidgetChildren(const Widget& model);
    virtual void onPressStateChanged() {}
    virtual void onSizeChanged() {}
    void copyProperties(const Widget& model);
    void propagate(TouchEventType type, Touch& touch) { forwardToParent(type, this, touch); }
    void forwardToParent(TouchEventType type, Widget* sender, Touch& touch);
    void fireTouch(TouchEventType type);
    // The flags as bits and the style in a byte: as whole bools, or between floats,
    // they would take a widget a granule further into the node pool.
    bool mTouchEnabled : 1 = false;
    bool mSwallow : 1 = true;
    bool mPropagate : 1 = true;
    bool mEnabled : 1 = true;
    bool mBright : 1 = true;
    bool mHighlighted : 1 = false;
    bool mPressCancelled : 1 = false;
    bool mPressedAction : 1 = false;
    bool mZoomed : 1 = false;
    bool mIgnoreSize : 1 = false;
    BrightStyle mBrightStyle = BrightStyle::NONE;
    float mZoomScale = 0.1f;
    Size mCustomSize;
    Vec2 mTouchBegan, mTouchMoved;
    // Listeners, user data, the scale a pressed zoom restores and where the last touch
    // ended, which most widgets of a layout never get: made by the first setter, zoom
    // or release, so that a widget without them stays small.
    struct Extras {
        TouchCallback touch;
        ClickCallback click;
        Value userData;
        float scaleBeforePressX = 1, scaleBeforePressY = 1;
        Vec2 touchEnded;
    };
    Extras& extras();
    std::unique_ptr<Extras> mExtras;
};

namespace detail {
// Whether a node's dynamic type is a T, remembered per dynamic type: the loader and the
// screens ask the same few questions of thousands of nodes, and a failing dynamic_cast
// walks the whole class tree each time.
template <class T>
T* castByKnownType(Node* n) {
    struct Answer {
        const std::type_info* type;
        bool isT;
    };
    constexpr unsigned kAnswers = 16;
    static thread_local Answer answers[kAnswers];
    static thread_local unsigned nextSlot;
    const std::type_info* type = &typeid(*n);
    for (const Answer& a : answers)
        if (a.type == type) return a.isT ? static_cast<T*>(n) : nullptr;
    T* t = dynamic_cast<T*>(n);
    answers[nextSlot++ % kAnswers] = {type, t != nullptr};
    return t;
}
}  // namespace detail

// The widget a node is, or null: a flag read, for walks up and down the tree.
inline Widget* asWidget(Node* n) { return n && n->isWidget() ? static_cast<Widget*>(n) : nullptr; }

template <class T>
std::shared_ptr<T> widgetCast(const NodePtr& n) {
    if constexpr (std::is_same_v<T, Widget>) {
        return n && n->isWidget() ? std::static_pointer_cast<Widget>(n) : nullptr;
    } else if constexpr (std::is_base_of_v<Node, T>) {
        T* t = n ? detail::castByKnownType<T>(n.get()) : nullptr;
        return t ? std::shared_ptr<T>(n, t) : nullptr;
    } else {
        return std::dynamic_pointer_cast<T>(n);
    }
}

}  // namespace plat
