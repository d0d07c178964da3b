#include "platform/ui/list_view.h"

#include <algorithm>

#include "platform/core/director.h"

namespace plat {

ListView::ListView() { mDirection = Direction::VERTICAL; }

namespace {
// How far ahead the loops over a long list's items ask for an item's first lines
// (its count, kind, size and position), so that their misses overlap.
constexpr size_t kItemAhead = 8;
[[gnu::always_inline]] inline void prefetchItemHead(const Widget* item) {
    const char* p = reinterpret_cast<const char*>(item);
    __builtin_prefetch(p - 16, 1);  // the shared count sits just before the node
    __builtin_prefetch(p + 48);
}
}  // namespace

// The items are let go in order, as the vector would, but fetched ahead: each one is
// otherwise a wait for memory in a long list.
ListView::~ListView() {
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (i + kItemAhead < mItems.size()) prefetchItemHead(mItems[i + kItemAhead].get());
        mItems[i].reset();
    }
    mItems.clear();
    detail::SpareArray<std::vector<WidgetPtr>>::keep(mItems);
}

void ListView::pushBackDefaultItem() {
    if (mModel) pushBackCustomItem(mModel->clone());
}

void ListView::insertDefaultItem(size_t index) {
    if (mModel) insertCustomItem(mModel->clone(), index);
}

void ListView::pushBackCustomItem(const WidgetPtr& item) { insertCustomItem(item, mItems.size()); }

void ListView::insertCustomItem(const WidgetPtr& item, size_t index) {
    if (!item) return;
    // Only a child of the container can already be an item: a new one costs no scan.
    if (item->getParent() == mInner.get() && getIndex(item.get()) >= 0) return;
    index = std::min(index, mItems.size());
    detail::SpareArray<std::vector<WidgetPtr>>::growInto(mItems);
    mItems.insert(mItems.begin() + long(index), item);
    mInner->makeRoomForChild();
    mInner->addChild(item);
    requestItemsLayout();
}

void ListView::removeItem(size_t index) {
    if (index >= mItems.size()) return;
    WidgetPtr item = mItems[index];
    mItems.erase(mItems.begin() + long(index));
    mInner->removeChild(item);
    requestItemsLayout();
}

void ListView::removeLastItem() {
    if (!mItems.empty()) removeItem(mItems.size() - 1);
}

void ListView::removeAllItems() {
    // When the items are all the container holds, they leave in one pass.
    bool onlyItems = mInner->getChildrenCount() == mItems.size() &&
                     std::all_of(mItems.begin(), mItems.end(), [&](auto& i) { return i->getParent() == mInner.get(); });
    if (onlyItems) mInner->removeAllChildren();
    else
        for (auto& item : mItems) mInner->removeChild(item);
    mItems.clear();
    requestItemsLayout();
}

void ListView::requestItemsLayout() {
    if (mLayoutPending) return;
    auto guard = weak_from_this();
    if (guard.expired()) {
        doLayout();  // not shared yet: nothing could hold it for later
        return;
    }
    mLayoutPending = true;
    Director::instance().requestLayout(guard, [this] { ensureLayout(); });
}

void ListView::ensureLayout() const {
    if (mLayoutPending) const_cast<ListView*>(this)->doLayout();
}

long ListView::getIndex(const Widget* item) const {
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].get() == item) return long(i);
    return -1;
}

void ListView::setItemsMargin(float m) {
    mMargin = m;
    requestItemsLayout();
}

void ListView::setGravity(Gravity g) {
    mGravity = g;
    requestItemsLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    requestItemsLayout();
}

void ListView::doLayout() {
    mLayoutPending = false;
    if (!mInner) return;
    bool vertical = mDirection != Direction::HORIZONTAL;
    Size view = getContentSize();
    float total = 0;
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (i + kItemAhead < mItems.size()) prefetchItemHead(mItems[i + kItemAhead].get());
        Size s = mItems[i]->getContentSize();
        total += (vertical ? s.height : s.width) + (i ? mMargin : 0);
    }
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    Size in = mInner->getContentSize();
    float cursor = vertical ? in.height : 0;
    for (auto& item : mItems) {
        Size s = item->getContentSize();
        Vec2 a = item->getAnchorPoint();
        // Scale matters: an item drawn larger takes more room.
        float w = s.width * item->getScaleX(), h = s.height * item->getScaleY();
        float x, y;
        if (vertical) {
            float left = mGravity == Gravity::RIGHT ? in.width - w
                         : mGravity == Gravity::CENTER_HORIZONTAL ? (in.width - w) / 2 : 0;
            if (mGravity != Gravity::LEFT && mGravity != Gravity::RIGHT && mGravity != Gravity::CENTER_HORIZONTAL)
                left = (in.width - w) / 2;
            x = left + a.x * w;
            y = cursor - h + a.y * h;
            cursor -= h + mMargin;
        } else {
            float bottom = mGravity == Gravity::TOP ? in.height - h
                           : mGravity == Gravity::BOTTOM ? 0 : (in.height - h) / 2;
            x = cursor + a.x * w;
            y = bottom + a.y * h;
            cursor += w + mMargin;
        }
        item->setPosition(x, y);
    }
}

Vec2 ListView::positionForItem(size_t index, Vec2 ratioInView, Vec2 itemAnchor) const {
    auto item = getItem(index);  // lays the list out
    if (!item) return mInner->getPosition();
    Size view = getContentSize();
    Size s = item->getContentSize();
    Vec2 a = item->getAnchorPoint();
    Vec2 itemPoint = item->getPosition() + Vec2((itemAnchor.x - a.x) * s.width, (itemAnchor.y - a.y) * s.height);
    Vec2 viewPoint(view.width * ratioInView.x, view.height * ratioInView.y);
    Vec2 p = viewPoint - itemPoint;
    Vec2 cur = mInner->getPosition();
    if (mDirection == Direction::VERTICAL) p.x = cur.x;
    if (mDirection == Direction::HORIZONTAL) p.y = cur.y;
    return clampPosition(p);
}

void ListView::jumpToItem(size_t index, Vec2 ratioInView, Vec2 itemAnchor) {
    stopAutoScroll();
    setInnerContainerPosition(positionForItem(index, ratioInView, itemAnchor));
}

void ListView::scrollToItem(size_t index, Vec2 ratioInView, Vec2 itemAnchor, float seconds) {
    startAutoScroll(positionForItem(index, ratioInView, itemAnchor), seconds, true);
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (type == TouchEventType::MOVED) return;
    // The selected item is the direct item that holds the touched widget.
    for (Node* n = sender; n; n = n->getParent()) {
        long i = getIndex(asWidget(n));
        if (i >= 0) {
            mSelected = size_t(i);
            break;
        }
    }
    if (mListCallback && type == TouchEventType::BEGAN) mListCallback(this, EventType::ON_SELECTED_ITEM_START);
    if (mListCallback && type == TouchEventType::ENDED) mListCallback(this, EventType::ON_SELECTED_ITEM_END);
}

void ListView::copyKindProperties(const Widget& model) {
    ScrollView::copyKindProperties(model);
    auto& m = static_cast<const ListView&>(model);
    mModel = m.mModel;
    mMargin = m.mMargin;
    mGravity = m.mGravity;
}

void ListView::copyClonedWidgetChildren(const Widget& model) {
    auto& m = static_cast<const ListView&>(model);
    for (size_t i = 0; i < m.mItems.size(); ++i) {
        prefetchSubtreeAhead(m.mItems, i);
        pushBackCustomItem(m.mItems[i]->clone());
    }
}

}  // namespace plat
