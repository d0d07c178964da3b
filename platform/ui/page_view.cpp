#include "platform/ui/page_view.h"

#include <algorithm>
#include <cmath>

namespace plat {

PageView::PageView() {
    mDirection = Direction::HORIZONTAL;
    mScrollCallback = [this](Widget* sender, ScrollView::EventType type) { onScrollEvent(sender, type); };
}

void PageView::onScrollEvent(Widget* sender, ScrollView::EventType type) {
    if (mUserScroll) {
        auto cb = mUserScroll;
        cb(sender, type);
    }
    if (type != ScrollView::EventType::AUTOSCROLL_ENDED || !mTurning) return;
    mTurning = false;
    if (mPageCallback) {
        NodePtr keep = self();
        auto cb = mPageCallback;
        cb(this, PageView::EventType::TURNING);
    }
}

void PageView::addPage(const WidgetPtr& page) { insertPage(page, mPages.size()); }

void PageView::insertPage(const WidgetPtr& page, size_t index) {
    if (!page || std::find(mPages.begin(), mPages.end(), page) != mPages.end()) return;
    index = std::min(index, mPages.size());
    // A page put in front of the shown one leaves that page shown.
    if (mPages.size() > 0 && index <= mCurrent) ++mCurrent;
    mPages.insert(mPages.begin() + long(index), page);
    mInner->addChild(page);
    layoutPages();
}

void PageView::removePage(const WidgetPtr& page) {
    auto it = std::find(mPages.begin(), mPages.end(), page);
    if (it != mPages.end()) removePageAtIndex(size_t(it - mPages.begin()));
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= mPages.size()) return;
    WidgetPtr page = mPages[index];
    mPages.erase(mPages.begin() + long(index));
    mInner->removeChild(page);
    // Removing a page in front of the shown one leaves that page shown.
    if (index < mCurrent) --mCurrent;
    if (mCurrent >= mPages.size()) mCurrent = mPages.empty() ? 0 : mPages.size() - 1;
    layoutPages();
}

void PageView::removeAllPages() {
    for (auto& p : mPages) mInner->removeChild(p);
    mPages.clear();
    mCurrent = 0;
    mTurning = false;
    layoutPages();
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
}

void PageView::layoutPages() {
    if (!mInner) return;
    Size view = getContentSize();
    setInnerContainerSize(Size(view.width * float(std::max<size_t>(1, mPages.size())), view.height));
    for (size_t i = 0; i < mPages.size(); ++i) {
        auto& p = mPages[i];
        Vec2 a = p->getAnchorPoint();
        Size s = p->getContentSize();
        p->setPosition(view.width * float(i) + a.x * s.width, a.y * s.height);
    }
    mInner->setPosition(Vec2(-view.width * float(mCurrent), 0));
}

void PageView::setCurrentPageIndex(size_t index) {
    if (mPages.empty()) return;
    mCurrent = std::min(index, mPages.size() - 1);
    stopAutoScroll();
    mTurning = false;
    setInnerContainerPosition(Vec2(-getContentSize().width * float(mCurrent), 0));
}

void PageView::scrollToPage(size_t index, float seconds) {
    if (mPages.empty()) return;
    turnTo(std::min(index, mPages.size() - 1), seconds);
}

void PageView::turnTo(size_t index, float seconds) {
    mCurrent = index;
    // The turn event follows when this scroll ends.
    mTurning = true;
    startAutoScroll(Vec2(-getContentSize().width * float(index), 0), seconds, true);
}

void PageView::onDragEnded() {
    if (mPages.empty()) return;
    float width = getContentSize().width;
    float threshold = mThreshold > 0 ? mThreshold : width / 2;
    // How far the container moved from the current page: positive means towards the next.
    float moved = -width * float(mCurrent) - mInner->getPositionX();
    size_t target = mCurrent;
    if (moved > threshold && mCurrent + 1 < mPages.size()) target = mCurrent + 1;
    else if (moved < -threshold && mCurrent > 0) target = mCurrent - 1;
    turnTo(target, 0.3f);
}

void PageView::copyKindProperties(const Widget& model) {
    ScrollView::copyKindProperties(model);
    auto& m = static_cast<const PageView&>(model);
    mThreshold = m.mThreshold;
}

void PageView::copyClonedWidgetChildren(const Widget& model) {
    auto& m = static_cast<const PageView&>(model);
    for (auto& p : m.mPages) addPage(p->clone());
    setCurrentPageIndex(m.mCurrent);
}

}  // namespace plat
