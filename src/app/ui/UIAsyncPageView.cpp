/*
 * Maps a data list whose entries count from 1 onto the base view's pages, which count from 0 and
 * exist only for the entries in `mBuilt`. `addPageByIndex` builds a page and `getRealIndex` gives
 * its place among the built ones; turning, jumping and scrolling all go through these two.
 * `onTurned` closes each turn by clearing the scrolling flag, telling the listeners and building
 * the new neighbours. The page's "index" property leads back from a page to its entry.
 */
#include "src/app/ui/UIAsyncPageView.h"

#include <algorithm>

#include "platform/core/director.h"
#include "platform/ui/layout.h"

namespace app {

namespace {
int indexOf(const plat::Widget& page) { return page.getProp("index").asInt(); }
}  // namespace

std::shared_ptr<UIAsyncPageView> UIAsyncPageView::create() {
    auto view = std::make_shared<UIAsyncPageView>();
    view->setup();
    return view;
}

// Called by `create` and not by a constructor, because `weak_from_this` is empty until a shared
// pointer owns the view.
void UIAsyncPageView::setup() {
    std::weak_ptr<plat::Node> weak = weak_from_this();
    PageView::addEventListener([weak](plat::Widget*, PageView::EventType) {
        if (auto self = std::static_pointer_cast<UIAsyncPageView>(weak.lock())) self->onTurned();
    });
    addEventHandler([weak](plat::NodeEvent e) {
        if (e != plat::NodeEvent::Exit) return;
        auto self = std::static_pointer_cast<UIAsyncPageView>(weak.lock());
        if (!self || !self->mTimer) return;
        plat::Director::instance().getScheduler().unschedule(self->mTimer);
        self->mTimer = 0;
        // Leaving the scene ends the updates for good: with this set, `addPageUpdateFunc` stores a
        // function but starts no timer.
        self->mTimerEnded = true;
    });
}

UIAsyncPageView& UIAsyncPageView::bindData(const plat::Value& list) {
    mData = list;
    const int len = length();
    for (auto it = mBuilt.begin(); it != mBuilt.end();) it = (*it >= 1 && *it <= len) ? std::next(it) : mBuilt.erase(it);
    return *this;
}

void UIAsyncPageView::addPageUpdateFunc(UpdateFunc fn) {
    mUpdate = std::move(fn);
    // One timer serves the view. It reads `mUpdate` at each tick, so a later function replaces the
    // earlier one without rescheduling.
    if (mTimer || mTimerEnded) return;
    std::weak_ptr<plat::Node> weak = weak_from_this();
    mTimer = plat::Director::instance().getScheduler().schedule(
        [weak](float) {
            auto self = std::static_pointer_cast<UIAsyncPageView>(weak.lock());
            if (self && self->mUpdate) self->mUpdate(*self);
        },
        1.0f / 30.0f, 0, 0, this);
}

UIAsyncPageView& UIAsyncPageView::addScrollEventListener(ScrollListener fn) {
    if (fn) mScroll = std::move(fn);
    return *this;
}

void UIAsyncPageView::notifyScroll() {
    if (mScroll) mScroll(*this, mScrolling);
}

// Counts the built entries below `i`, so it also answers for an entry not built yet, giving the
// place it would take. With 2, 3 and 5 built, entry 5 is at position 2 and entry 4 would go in at
// 2, pushing 5 to 3.
std::optional<size_t> UIAsyncPageView::getRealIndex(int i) const {
    if (i < 0 || i > length()) return std::nullopt;
    return static_cast<size_t>(std::count_if(mBuilt.begin(), mBuilt.end(), [i](int b) { return b < i; }));
}

bool UIAsyncPageView::addPageByIndex(int i) {
    // Refusing indexes outside the list lets callers ask for `i - 1` and `i + 1` at either end
    // without a check. It also ensures that `getRealIndex` below has a value.
    if (i < 1 || i > length() || isBuilt(i)) return false;
    auto page = plat::Layout::create();
    page->setContentSize(getContentSize());
    page->setName("layout" + std::to_string(i));
    page->setProp("index", i);
    if (mInit) mInit(*page, mData.at1(static_cast<size_t>(i)), i);
    size_t position = *getRealIndex(i);
    mBuilt.insert(i);
    insertPage(page, position);
    return true;
}

UIAsyncPageView& UIAsyncPageView::setCurPageIndex(int i) {
    const int len = length();
    if (len == 0) return *this;
    i = std::clamp(i, 1, len);
    addPageByIndex(i - 1);
    addPageByIndex(i);
    addPageByIndex(i + 1);
    // The position is read only after the neighbours exist, since building `i - 1` moves page `i`
    // along. From an empty view, entry 3 of 5 builds 2, 3 and 4 and lands at position 1.
    setCurrentPageIndex(*getRealIndex(i));
    mCurIndex = i;
    if (mTurn) mTurn(*this, mData.at1(static_cast<size_t>(i)), i);
    return *this;
}

void UIAsyncPageView::onTurned() {
    const size_t shown = getCurrentPageIndex();
    mScrolling = false;
    notifyScroll();
    auto page = getPage(shown);
    if (!page) return;
    const int index = indexOf(*page);
    mCurIndex = index;
    if (mTurn) mTurn(*this, mData.at1(static_cast<size_t>(index)), index);
    addPageByIndex(index - 1);
    addPageByIndex(index + 1);
    // Near the front, building the previous entry shifts the shown page. With 2, 3 and 4 built and
    // 2 shown at position 0, entry 1 goes in at 0 and 2 moves to 1, so the position is set again.
    // `mTurn` is then called a second time for the same entry and must cope with that.
    if (shown <= 1) setCurPageIndex(index);
}

UIAsyncPageView& UIAsyncPageView::scrollToPage(int i) {
    if (!mData.isList()) return *this;
    addPageByIndex(i);
    std::weak_ptr<plat::Node> weak = weak_from_this();
    // The neighbours and the scroll start on the next frame, never in the frame of the call.
    plat::Director::instance().getScheduler().performInNextFrame(
        [weak, i]() {
            auto self = std::static_pointer_cast<UIAsyncPageView>(weak.lock());
            if (!self) return;
            self->addPageByIndex(i - 1);
            self->addPageByIndex(i + 1);
            self->mScrolling = true;
            auto target = self->getRealPage(i);
            auto position = self->getRealIndex(i);
            if (target && position && *position != self->getCurrentPageIndex()) {
                self->PageView::scrollToPage(*position);
            } else {
                // No turn will start when the page is missing or already shown, so `onTurned`
                // can't be relied on to clear the flag.
                self->mScrolling = false;
            }
            self->notifyScroll();
        },
        weak);
    return *this;
}

UIAsyncPageView& UIAsyncPageView::scrollToPrev() {
    if (mCurIndex > 1) scrollToPage(mCurIndex - 1);
    return *this;
}

UIAsyncPageView& UIAsyncPageView::scrollToNext() {
    // Before the first turn `mCurIndex` is 0, so this goes to entry 1 while `scrollToPrev` does
    // nothing.
    if (mCurIndex < length()) scrollToPage(mCurIndex + 1);
    return *this;
}

int UIAsyncPageView::getCurPageIdx() const {
    auto page = getPage(getCurrentPageIndex());
    return page ? indexOf(*page) : 0;
}

plat::WidgetPtr UIAsyncPageView::getRealPage(int i) const {
    for (const auto& p : getPages())
        if (indexOf(*p) == i) return p;
    return nullptr;
}

UIAsyncPageView& UIAsyncPageView::removePageAtIndex(int i) {
    if (!isBuilt(i)) return *this;
    // `i` is a data index here, unlike in the base method of the same name, so the page is found
    // by its property and not by position.
    if (auto page = getRealPage(i)) removePage(page);
    mBuilt.erase(i);
    return *this;
}

UIAsyncPageView& UIAsyncPageView::removeAllPages() {
    while (!getPages().empty()) PageView::removePageAtIndex(getPages().size() - 1);
    // The data goes too, which makes `length` 0; no page can be built until `bindData` is called
    // again.
    mData = plat::Value();
    mBuilt.clear();
    return *this;
}

bool UIAsyncPageView::onTouchBegan(plat::Touch& touch) {
    if (!PageView::onTouchBegan(touch)) return false;
    mScrolling = true;
    notifyScroll();
    return true;
}

}  // namespace app
