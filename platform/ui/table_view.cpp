/*
 * Shows a long list through a small set of cells. relayout asks the source for count and sizes,
 * fills mPositions with running starts and places the container; updateVisibleCells then turns the
 * scroll position into an index range, recycles cells outside it and asks the source for the
 * missing ones. Cells move between mUsed, keyed by index, and the mFree pool. Inserts and removals
 * shift the indices at once but postpone measuring, so code that reads mPositions must call
 * ensureLayout first.
 */
#include "platform/ui/table_view.h"

#include <algorithm>

#include "platform/core/director.h"

namespace plat {

TableView::TableView() { mDirection = Direction::VERTICAL; }

std::shared_ptr<TableView> TableView::create(TableViewDataSource source, Size viewSize) {
    auto t = std::make_shared<TableView>();
    t->setDataSource(std::move(source));
    t->setContentSize(viewSize);
    return t;
}

void TableView::onEnter() {
    ScrollView::onEnter();
    if (!mLoaded) reloadData();
}

void TableView::setVerticalFillOrder(VerticalFillOrder o) {
    mFillOrder = o;
    if (mLoaded) reloadData();
}

void TableView::onSizeChanged() {
    if (!mInner || !mLoaded) {
        ScrollView::onSizeChanged();
        return;
    }
    // The scroll distance is taken against the view size of the last layout, since the top-down
    // formula depends on it: a container 120 high at y -20 is scrolled 0 in a view of 100, but
    // would read as 20 in a view of 80.
    ensureLayout();
    float scrolled = scrolledFromStart(mLaidOutView);
    ScrollView::onSizeChanged();
    relayout(scrolled);
    updateVisibleCells();
}

// reset clears only the index, so a pooled cell keeps its old content and the data source has to
// fill it again.
void TableView::recycle(TableViewCellPtr cell) {
    mInner->removeChild(cell, false);
    cell->reset();
    mFree.push_back(std::move(cell));
}

// Distance from the first row, the measure that survives a change of content length. Top-down with
// content 120 and view 100, y -20 gives 0 and y 0 gives 20.
float TableView::scrolledFromStart(Size view) const {
    Vec2 p = mInner->getPosition();
    if (!vertical()) return -p.x;
    if (mFillOrder == VerticalFillOrder::BOTTOM_UP) return -p.y;
    // Top-down tables start with the container's top edge at the view's top.
    return p.y + mInner->getContentSize().height - view.height;
}

// Three rows of 40 give positions 0, 40, 80, 120; the extra last entry is the total length and
// lets row i end at entry i + 1.
void TableView::relayout(float scrolled) {
    mCount = mSource.numberOfCells ? mSource.numberOfCells(*this) : 0;
    mPositions.assign(mCount + 1, 0);
    float pos = 0;
    for (size_t i = 0; i < mCount; ++i) {
        mPositions[i] = pos;
        Size s = mSource.cellSizeForIndex ? mSource.cellSizeForIndex(*this, i) : Size();
        pos += vertical() ? s.height : s.width;
    }
    mPositions[mCount] = pos;
    Size view = getContentSize();
    mLaidOutView = view;
    // Exactly the cells' length (never less than the view), not what the container had.
    mInner->setContentSize(vertical() ? Size(view.width, std::max(pos, view.height))
                                      : Size(std::max(pos, view.width), view.height));
    Vec2 lo = minContainerPosition();
    scrolled = std::max(0.0f, scrolled);
    if (!vertical()) mInner->setPosition(Vec2(std::max(lo.x, -scrolled), 0));
    else if (mFillOrder == VerticalFillOrder::BOTTOM_UP) mInner->setPosition(Vec2(0, std::max(lo.y, -scrolled)));
    else mInner->setPosition(Vec2(0, std::min(0.0f, lo.y + scrolled)));
    checkEdges();
}

void TableView::placeUsedCells() {
    for (auto& [idx, cell] : mUsed) cell->setPosition(offsetFromIndex(idx));
}

void TableView::reloadData() {
    mRelayoutPending = false;  // the reload measures everything anyway
    for (auto& [idx, cell] : mUsed) recycle(cell);
    mUsed.clear();
    // The first load has no earlier layout to measure from, so it starts at 0.
    relayout(mLoaded ? scrolledFromStart(getContentSize()) : 0);
    mLoaded = true;
    updateVisibleCells();
}

void TableView::insertCellAtIndex(size_t idx) {
    if (!mLoaded) {
        reloadData();
        return;
    }
    size_t old = mCount;
    mCount = mSource.numberOfCells ? mSource.numberOfCells(*this) : 0;
    // Shifts only if the source really grew. Inserting at 2 with cells 1, 2, 3 in use leaves 1, 3,
    // 4, and the gap at 2 is filled by the next updateVisibleCells.
    if (mCount > old && idx < mCount) {
        std::map<size_t, TableViewCellPtr> moved;
        for (auto& [i, cell] : mUsed) {
            size_t to = i >= idx ? i + 1 : i;
            cell->setIdx(long(to));
            moved.emplace_hint(moved.end(), to, cell);
        }
        mUsed.swap(moved);
    }
    requestRelayout();
}

void TableView::requestRelayout() {
    if (mRelayoutPending) return;
    mRelayoutPending = true;
    auto guard = weak_from_this();
    // A table not owned by a shared pointer has no guard to pass on, so it is measured at once.
    if (guard.expired()) finishRelayout();
    else Director::instance().requestLayout(guard, [this] { ensureLayout(); });
}

void TableView::ensureLayout() const {
    if (mRelayoutPending) const_cast<TableView*>(this)->finishRelayout();
}

void TableView::finishRelayout() {
    // Cleared first: the calls below reach ensureLayout, which would otherwise come back here
    // without end.
    mRelayoutPending = false;
    relayout(scrolledFromStart(getContentSize()));
    // Must precede placing, because offsetFromIndex answers (0, 0) for an index past the end.
    recycleCellsPastEnd();
    placeUsedCells();
    updateVisibleCells();
}

// Cells past the current end (after a remove, or a source that did not grow) go back to
// the pool.
void TableView::recycleCellsPastEnd() {
    for (auto it = mUsed.begin(); it != mUsed.end();) {
        if (it->first < mCount) {
            ++it;
            continue;
        }
        recycle(it->second);
        it = mUsed.erase(it);
    }
}

// The removed line's cell goes to the pool and higher ones step down: removing 2 from 1, 2, 3
// leaves 1, 2.
void TableView::removeCellAtIndex(size_t idx) {
    if (!mLoaded || idx >= mCount) return;
    std::map<size_t, TableViewCellPtr> moved;
    for (auto& [i, cell] : mUsed) {
        if (i == idx) {
            recycle(cell);
            continue;
        }
        size_t to = i > idx ? i - 1 : i;
        cell->setIdx(long(to));
        moved.emplace_hint(moved.end(), to, cell);
    }
    mUsed.swap(moved);
    mCount = mSource.numberOfCells ? mSource.numberOfCells(*this) : 0;
    requestRelayout();
}

// Hands out the cell that has waited longest. The pool gives up its reference, so the caller owns
// the cell until it is used.
TableViewCellPtr TableView::dequeueCell() {
    if (mFree.empty()) return nullptr;
    auto c = mFree.front();
    mFree.pop_front();
    return c;
}

TableViewCellPtr TableView::findUsed(size_t idx) const {
    auto it = mUsed.find(idx);
    return it == mUsed.end() ? nullptr : it->second;
}

// Cells are anchored at their lower left corner, so a top-down row is placed by its end: with
// three rows of 40, row 0 sits at 120 - 40 = 80 and row 2 at 0.
Vec2 TableView::offsetFromIndex(size_t idx) const {
    ensureLayout();
    if (idx >= mCount) return Vec2();
    if (!vertical()) return Vec2(mPositions[idx], 0);
    if (mFillOrder == VerticalFillOrder::BOTTOM_UP) return Vec2(0, mPositions[idx]);
    // Top-down rows count from the container's top edge.
    return Vec2(0, mInner->getContentSize().height - mPositions[idx + 1]);
}

// Finds the last start not beyond `along`: with starts 0, 40, 80 and end 120, 40 gives row 1, and
// 130 is clamped to row 2. An empty table gives -1.
long TableView::indexFromOffset(float along) const {
    if (mCount == 0) return -1;
    auto it = std::upper_bound(mPositions.begin(), mPositions.end(), along);
    long i = long(it - mPositions.begin()) - 1;
    return std::clamp<long>(i, 0, long(mCount) - 1);
}

void TableView::updateCellAtIndex(size_t idx) {
    ensureLayout();
    if (idx >= mCount || !mSource.cellAtIndex) return;
    // The old cell is pooled before the source is asked, so the source can dequeue it for this
    // row.
    if (auto old = findUsed(idx)) {
        mUsed.erase(idx);
        recycle(old);
    }
    auto cell = mSource.cellAtIndex(*this, idx);
    // A null cell leaves the row empty and unrecorded, so the next update asks for it again.
    if (!cell) return;
    cell->setIdx(long(idx));
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != mInner.get()) mInner->addChild(cell);
    mUsed[idx] = cell;
}

void TableView::updateVisibleCells() {
    // A nested call, such as one from a container move inside a source callback, must not alter
    // mUsed while the loops below work on it.
    if (mUpdating) return;
    ensureLayout();
    mUpdating = true;
    Size view = getContentSize(), in = mInner->getContentSize();
    Vec2 pos = mInner->getPosition();
    // Visible span along the direction, in the data's own order (from the first row).
    float from, to;
    if (!vertical()) {
        from = -pos.x;
        to = from + view.width;
    } else if (mFillOrder == VerticalFillOrder::BOTTOM_UP) {
        from = -pos.y;
        to = from + view.height;
    } else {
        // Rows count down from the container's top edge.
        from = in.height - (-pos.y + view.height);
        to = in.height + pos.y;
    }
    long first = -1, last = -1;
    if (mCount > 0) {
        first = indexFromOffset(std::max(0.0f, from));
        // The small step back keeps out a row that starts exactly where the view ends: a span
        // ending at 80 stops at row 1.
        last = indexFromOffset(std::max(0.0f, to - 0.01f));
    }
    // Recycle cells that left the span.
    for (auto it = mUsed.begin(); it != mUsed.end();) {
        long i = long(it->first);
        if (i < first || i > last) {
            recycle(it->second);
            it = mUsed.erase(it);
        } else {
            ++it;
        }
    }
    // With no rows both ends are -1, so the loop above recycles everything and this one does
    // nothing.
    for (long i = first; i >= 0 && i <= last; ++i)
        if (!mUsed.count(size_t(i))) updateCellAtIndex(size_t(i));
    mUpdating = false;
}

void TableView::onContainerMoved() {
    if (mLoaded) updateVisibleCells();
}

void TableView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, 0.15f);
        return;
    }
    // A scroll still running would carry the container away from the offset set here.
    stopAutoScroll();
    setInnerContainerPosition(offset);
}

void TableView::setContentOffsetInDuration(Vec2 offset, float seconds) { startAutoScroll(offset, seconds, false); }

void TableView::onTouchEnded(Touch& touch) {
    ensureLayout();
    // Read before the base handler, which may change the flag; a release that ends a drag is not a
    // tap.
    bool wasDragging = mDragging;
    ScrollView::onTouchEnded(touch);
    if (wasDragging || !mTouched || !hitTest(touch.location)) return;
    Vec2 local = mInner->convertToNodeSpace(touch.location);
    for (auto& [idx, cell] : mUsed) {
        Vec2 o = cell->getPosition();
        Size s = mSource.cellSizeForIndex ? mSource.cellSizeForIndex(*this, idx) : cell->getContentSize();
        if (Rect(o.x, o.y, s.width, s.height).contains(local)) {
            mTouched(*this, *cell);
            // Stops at the first hit, also because the callback may reload the table and change
            // the map being walked.
            return;
        }
    }
}

}  // namespace plat
