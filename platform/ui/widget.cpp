/*
 * Turns the touch dispatcher's calls into press state and events. A began is taken if the widget
 * and its ancestors are enabled and visible and the point hits it; later phases update the
 * highlight, then go to propagate and, last, to the widget's own callbacks. Highlight, brightness
 * and enabled state all end in onPressStateChanged. The rest keeps a custom size beside the
 * renderer's, finds widgets by name and clones widget trees.
 */
#include "platform/ui/widget.h"

namespace plat {

Widget::Widget() {
    mAnchor = Vec2(0.5f, 0.5f);
    mIsWidget = true;
}

// Allocated on first write. Readers check mExtras for null instead, so a look never allocates.
Widget::Extras& Widget::extras() {
    if (!mExtras) mExtras = std::make_unique<Extras>();
    return *mExtras;
}

const Value& Widget::getUserData() const {
    static const Value& none = *new Value;
    return mExtras ? mExtras->userData : none;
}

void Widget::setHighlighted(bool on) {
    if (on == mHighlighted) return;
    mHighlighted = on;
    if (mBright) setBrightStyle(on ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    if (mPressedAction) {
        if (on && !mZoomed) {
            // Saved because the zoom is added to the scale: with mZoomScale 0.1, a scale of 1
            // becomes 1.1 and returns to exactly 1. mZoomed keeps a second press from adding it
            // again.
            Extras& e = extras();
            e.scaleBeforePressX = mScaleX;
            e.scaleBeforePressY = mScaleY;
            mScaleX += mZoomScale;
            mScaleY += mZoomScale;
            mZoomed = true;
        } else if (!on && mZoomed) {
            mScaleX = mExtras->scaleBeforePressX;
            mScaleY = mExtras->scaleBeforePressY;
            mZoomed = false;
        }
    }
    // A bright widget whose style changed was already notified by setBrightStyle, so an override
    // must bear repeated calls.
    onPressStateChanged();
}

bool Widget::hitTest(Vec2 world) const {
    Vec2 p = convertToNodeSpace(world);
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).contains(p) && isClippingParentContainsPoint(world);
}

bool Widget::isClippingParentContainsPoint(Vec2 world) const {
    for (Node* p = mParent; p; p = p->getParent()) {
        auto* w = asWidget(p);
        // The walk goes on past the first clipping container: a point inside an inner one may
        // still lie outside an outer one.
        if (!w || !w->clipsChildren()) continue;
        Vec2 local = w->convertToNodeSpace(world);
        Size s = w->getContentSize();
        if (!Rect(0, 0, s.width, s.height).contains(local)) return false;
    }
    return true;
}

void Widget::setEnabled(bool on) {
    mEnabled = on;
    // Disabled in mid-press, the widget drops its highlight and zoom now; the release then ends as
    // CANCELED, because onTouchEnded checks mEnabled.
    if (!on && mHighlighted) setHighlighted(false);
    onPressStateChanged();
}

bool Widget::isAncestorsEnabled() const {
    for (Node* p = mParent; p; p = p->getParent())
        if (auto* w = asWidget(p); w && !w->isEnabled()) return false;
    return true;
}

bool Widget::isAncestorsVisible() const {
    for (Node* p = mParent; p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

void Widget::setBright(bool on) {
    mBright = on;
    setBrightStyle(on ? (mHighlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL) : BrightStyle::NONE);
}

void Widget::setBrightStyle(BrightStyle s) {
    if (mBrightStyle == s) return;
    mBrightStyle = s;
    onPressStateChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    mIgnoreSize = ignore;
    // The qualified calls bypass Widget's own setContentSize, which would overwrite mCustomSize
    // with the renderer's size.
    if (!ignore) Node::setContentSize(mCustomSize);
    else Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

void Widget::setContentSize(Size s) {
    // Kept even while ignored: asking for 200x50 over a 120x30 renderer shows 120x30, and
    // ignoreContentAdaptWithSize(false) later brings 200x50 back.
    mCustomSize = s;
    Node::setContentSize(mIgnoreSize ? getVirtualRendererSize() : s);
    onSizeChanged();
}

namespace {
const Widget* findWidgetBelow(const Node& parent, const std::string& name);

const Widget* matchOrFindBelow(const Node& node, const std::string& name) {
    auto& w = static_cast<const Widget&>(node);
    if (w.getName() == name) return &w;
    return findWidgetBelow(w, name);
}

// Raw pointers all the way down: a shared handle per visited node would write its
// count, dirtying every node of a large tree just to look at it.
const Widget* findWidgetBelow(const Node& parent, const std::string& name) {
    // Depth first, so of duplicate names the first in child order wins. The search passes through
    // one plain node between widgets, not through two in a row.
    if (!parent.mayHoldWidgetsBelow()) return nullptr;
    const auto& children = parent.getChildren();
    for (size_t i = 0, n = children.size(); i < n; ++i) {
        Node::prefetchAhead(children, i);
        const auto& c = children[i];
        if (c->isWidget()) {
            if (auto* found = matchOrFindBelow(*c, name)) return found;
            continue;
        }
        // Plain nodes may hold widgets (a layer holding a layout).
        for (auto& g : c->getChildren())
            if (g->isWidget())
                if (auto* found = matchOrFindBelow(*g, name)) return found;
    }
    return nullptr;
}
}  // namespace

WidgetPtr Widget::getWidgetByName(const std::string& name) const {
    const Widget* found = findWidgetBelow(*this, name);
    if (!found) return nullptr;
    // A shared handle is taken for the result alone. The cast holds because the search returns
    // only nodes that passed isWidget.
    return std::static_pointer_cast<Widget>(const_cast<Widget*>(found)->self());
}

void Widget::addChild(const NodePtr& child, int zOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, zOrder);
}

void Widget::addChild(const NodePtr& child, int zOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, zOrder);
}

WidgetPtr Widget::clone() const {
    WidgetPtr w = createCloneInstance();
    w->copyProperties(*this);
    w->copyClonedWidgetChildren(*this);
    return w;
}

void Widget::copyProperties(const Widget& model) {
    model.copyNodeSettings(*this);
    mTouchEnabled = model.mTouchEnabled;
    mSwallow = model.mSwallow;
    mPropagate = model.mPropagate;
    mEnabled = model.mEnabled;
    mBright = model.mBright;
    mBrightStyle = model.mBrightStyle;
    mPressedAction = model.mPressedAction;
    mZoomScale = model.mZoomScale;
    mIgnoreSize = model.mIgnoreSize;
    mCustomSize = model.mCustomSize;
    // The nil check spares the copy an allocation. Touch and click callbacks are not carried over
    // here.
    if (model.mExtras && !model.mExtras->userData.isNil()) extras().userData = model.mExtras->userData;
    copyKindProperties(model);
    // The kind's own settings may have resized it; the model's size wins.
    Node::setContentSize(model.getContentSize());
    // Restored as well, since a kind that resized itself through setContentSize would have
    // replaced it.
    mCustomSize = model.mCustomSize;
}

void Widget::copyClonedWidgetChildren(const Widget& model) {
    if (!model.mayHoldWidgetsBelow()) return;
    const auto& children = model.getChildren();
    for (size_t i = 0, n = children.size(); i < n; ++i) {
        prefetchAhead(children, i);
        // Each clone brings its own widget children, so this recurses. Plain children, and widgets
        // under them, are left out.
        if (children[i]->isWidget())
            addChild(static_cast<const Widget&>(*children[i]).clone(), children[i]->getLocalZOrder());
    }
}

namespace {
Widget::ClickObserver& clickObserver() {
    static Widget::ClickObserver& observer = *new Widget::ClickObserver;
    return observer;
}
}  // namespace

void Widget::setClickObserver(ClickObserver observer) { clickObserver() = std::move(observer); }

void Widget::fireTouch(TouchEventType type) {
    if (!mExtras) return;
    NodePtr keep = self();  // a listener may remove this widget
    // Copies: a listener may replace itself (or the other) while it runs.
    auto cb = mExtras->touch;
    if (cb) cb(this, type);
    // Read after the touch callback, so a click handler it set or cleared counts for this same
    // release. The observer runs just before the click, and only if there is one.
    if (type == TouchEventType::ENDED && mExtras->click) {
        auto click = mExtras->click;
        if (auto observer = clickObserver()) observer(*this);
        click(this);
    }
}

void Widget::forwardToParent(TouchEventType type, Widget* sender, Touch& touch) {
    if (!mPropagate) return;
    for (Node* p = mParent; p; p = p->getParent())
        if (auto* w = asWidget(p)) {
            // Only the nearest widget ancestor is told. The base interceptTouchEvent climbs on
            // from there with the same sender, until a widget with mPropagate off or an override
            // that does not pass it on.
            w->interceptTouchEvent(type, sender, touch);
            return;
        }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    forwardToParent(type, sender, touch);
}

bool Widget::takesTouchAt(Vec2 world) const {
    // The cheap flags come first, before the walks up the tree. The dispatcher's takersAt asks
    // this too, so it agrees with onTouchBegan.
    if (!mTouchEnabled || !mEnabled || !isVisible() || !isAncestorsVisible() || !isAncestorsEnabled()) return false;
    return hitTest(world);
}

bool Widget::onTouchBegan(Touch& touch) {
    if (!takesTouchAt(touch.location)) return false;
    NodePtr keep = self();
    mTouchBegan = touch.location;
    mPressCancelled = false;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    fireTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch& touch) {
    NodePtr keep = self();
    mTouchMoved = touch.location;
    // Dragging off drops the highlight and dragging back restores it, unless the press was
    // cancelled; that lasts until the next began.
    if (!mPressCancelled) setHighlighted(hitTest(touch.location));
    propagate(TouchEventType::MOVED, touch);
    fireTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch& touch) {
    NodePtr keep = self();
    extras().touchEnded = touch.location;
    propagate(TouchEventType::ENDED, touch);
    // A release off the widget, or after a container took the drag, is a cancel.
    bool inside = !mPressCancelled && hitTest(touch.location) && mEnabled;
    // Cleared before the callbacks, so a click handler finds the widget at rest.
    setHighlighted(false);
    fireTouch(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch& touch) {
    NodePtr keep = self();
    // Also reached when a began handler threw, perhaps before the highlight was set; clearing it
    // then does nothing.
    setHighlighted(false);
    propagate(TouchEventType::CANCELED, touch);
    fireTouch(TouchEventType::CANCELED);
}

}  // namespace plat
