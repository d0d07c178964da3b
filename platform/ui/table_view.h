// A table view: only the cells in view exist; cells that scroll out are kept for
// reuse and handed back through dequeueCell. Rows are asked of a data source.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/scroll_view.h"

namespace plat {

class TableView;

class TableViewCell : public Node {
public:
    static std::shared_ptr<TableViewCell> create() { return std::make_shared<TableViewCell>(); }
    const char* kindName() const override { return "TableViewCell"; }
    long getIdx() const { return mIdx; }
    void setIdx(long i) { mIdx = i; }
    void reset() { mIdx = -1; }

private:
    long mIdx = -1;
};
using TableViewCellPtr = std::shared_ptr<TableViewCell>;

struct TableViewDataSource {
    std::function<Size(TableView&, size_t idx)> cellSizeForIndex;
    std::function<TableViewCellPtr(TableView&, size_t idx)> cellAtIndex;
    std::function<size_t(TableView&)> numberOfCells;
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    TableView();
    // Does not ask the data source yet: the table loads on its first reloadData or when
    // it first enters the scene, so the source may rely on the caller holding the table.
    static std::shared_ptr<TableView> create(TableViewDataSource source, Size viewSize);
    const char* kindName() const override { return "TableView"; }

    void setDataSource(TableViewDataSource source) { mSource = std::move(source); }
    void setVerticalFillOrder(VerticalFillOrder o);
    VerticalFillOrder getVerticalFillOrder() const { return mFillOrder; }
    // Called with the cell a tap ended on.
    void setCellTouchedCallback(std::function<void(TableView&, TableViewCell&)> cb) { mTouched = std::move(cb); }

    // Asks the data source again: sizes, count, every visible cell. The first load shows
    // the start of the table; later ones keep the scroll position (measured from the
    // start), limited to the new content.
    void reloadData();
    // One line added (the source already counts it) or removed: the other cells move
    // with their lines and keep their content; the scroll position is kept.
    // Both batch the re-measuring of the rows: it runs once, before the next frame's
    // input and drawing or when the table is read.
    void insertCellAtIndex(size_t idx);
    void removeCellAtIndex(size_t idx);
    // A recycled cell, or null when none is free.
    TableViewCellPtr dequeueCell();
    TableViewCellPtr cellAtIndex(size_t idx) const {
        ensureLayout();
        return findUsed(idx);
    }
    void updateCellAtIndex(size_t idx);
    size_t getCellCount() const { return mCount; }
    size_t freeCellCount() const {
        ensureLayout();
        return mFree.size();
    }
    size_t usedCellCount() const {
        ensureLayout();
        return mUsed.size();
    }

    // The content offset is the inner container's position.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const { return getInnerContainerPosition(); }
    Vec2 minContainerOffset() const { return minContainerPosition(); }
    Vec2 maxContainerOffset() const { return maxContainerPosition(); }
    // Cell origin in the container.
    Vec2 offsetFromIndex(size_t idx) const;

    void onTouchEnded(Touch& touch) override;

protected:
    void onEnter() override;
    void ensureLayout() const override;
    void requestRelayout();
    // Re-measures now after inserts and removals.
    void finishRelayout();
    TableViewCellPtr findUsed(size_t idx) const;
    void onContainerMoved() override;
    // Re-reads the count and sizes and places the container `scrolled` from the start,
    // limited to the new content.
    void relayout(float scrolled);
    float scrolledFromStart(Size view) const;
    void placeUsedCells();
    void recycle(TableViewCellPtr cell);
    void recycleCellsPastEnd();
    void onSizeChanged() override;
    void updateVisibleCells();
    long indexFromOffset(float along) const;
    bool vertical() const { return mDirection != Direction::HORIZONTAL; }

    TableViewDataSource mSource;
    VerticalFillOrder mFillOrder = VerticalFillOrder::TOP_DOWN;
    std::vector<float> mPositions;  // start of each cell along the direction, plus the end
    size_t mCount = 0;
    std::map<size_t, TableViewCellPtr> mUsed;
    std::deque<TableViewCellPtr> mFree;
    std::function<void(TableView&, TableViewCell&)> mTouched;
    bool mUpdating = false;
    bool mLoaded = false;
    bool mRelayoutPending = false;
    Size mLaidOutView;
};
using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace plat
