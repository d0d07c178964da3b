/*
 * Shows a long data set as a grid while holding only a few rows in a list view. The constructor
 * turns the list's first item into a row model, setData fills the held rows, and ScrollTo and
 * handlerScrollChange shift this window row by row. mFirst is the data row, counted from 1, that
 * the top held row shows; it has to change together with the rows, since the entry indexes are
 * worked out from it. Taps and setSelectedIndex both end in select, which marks the cell and
 * reports it.
 */
#include "src/app/ui/UIList.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/layout.h"

namespace app {

UIList::UIList(const Params& p) {
    auto list = plat::widgetCast<plat::ListView>(p.list);
    // The list has to arrive with at least one item, which becomes the cell template. Otherwise
    // mList stays null, and the calls that fill or move the grid return at once.
    if (!list || !list->getItem(0)) return;
    mList = list;
    mLayout = p.layout;
    if (p.updateItemfunc) mUpdate = p.updateItemfunc;
    if (p.selectItemfunc) mSelect = p.selectItemfunc;
    mList->setItemsMargin(mLayout.spaceY);

    mTemplate = mList->getItem(0);
    if (auto sel = mTemplate->getChildByName("img_selected")) {
        sel->setVisible(false);
        mHasSelection = true;
    }
    mList->removeItem(0);

    if (mLayout.repeatX >= 1) {
        plat::Size t = mTemplate->getContentSize();
        auto row = plat::Layout::create();
        row->setAnchorPoint({0, 1});
        // With 3 cells of width 80 and a spaceX of 10, the row is 280 wide and its cells start at
        // 0, 90 and 180.
        row->setContentSize({mLayout.repeatX * (t.width + mLayout.spaceX) + mLayout.spaceX, t.height});
        row->setTouchEnabled(false);
        for (int slot = 1; slot <= mLayout.repeatX; ++slot) {
            auto cell = mTemplate->clone();
            cell->setName("item_" + std::to_string(slot));
            cell->setAnchorPoint({0, 1});
            cell->setPosition((slot - 1) * (t.width + mLayout.spaceX), t.height);
            cell->setTouchEnabled(true);
            row->addChild(cell);
        }
        mList->setItemModel(row);
        mCellHeight = t.height;
    }
    setData(p.data);
}

int UIList::getDataCount() const {
    if (mData.isList()) return static_cast<int>(mData.size());
    if (mData.isMap()) return static_cast<int>(mData.asMap().size());
    return 0;
}

// Indexes count from 1. A map is searched under the index written as text, such as "3".
plat::Value UIList::getDataByIndex(int i) const {
    if (mData.isList()) return i >= 1 ? mData.at1(static_cast<size_t>(i)) : plat::Value();
    return mData.get(std::to_string(i));
}

int UIList::rows() const {
    return mLayout.repeatX >= 1 ? static_cast<int>(std::ceil(getDataCount() / double(mLayout.repeatX))) : 0;
}

// Copies of the row model lose their listeners, so every row added gets its taps here.
void UIList::bindRow(const plat::WidgetPtr& row) {
    for (int slot = 1; slot <= mLayout.repeatX; ++slot) {
        auto cell = plat::widgetCast<plat::Widget>(row->getChildByName("item_" + std::to_string(slot)));
        if (!cell) continue;
        std::weak_ptr<plat::Widget> weak = cell;
        // Rows can outlive this controller on screen: a tap after it is gone does nothing.
        std::weak_ptr<int> alive = mAlive;
        cell->addClickEventListener([this, weak, alive](plat::Widget*) {
            auto c = weak.lock();
            if (c && !alive.expired()) select(c);
        });
    }
}

void UIList::select(const plat::WidgetPtr& cell) {
    if (mHasSelection) {
        hideAllSelections();
        if (auto sel = cell->getChildByName("img_selected")) sel->setVisible(true);
    }
    // Set before the callback runs, so getSelectedIndex already gives the new index inside it.
    mSelected = cell;
    if (mSelect) mSelect(*cell);
}

void UIList::hideAllSelections() {
    if (!mList) return;
    for (const auto& row : mList->getItems())
        for (const auto& cell : row->getChildren())
            if (auto sel = cell->getChildByName("img_selected")) sel->setVisible(false);
}

// Cells get their index and entry also without an update callback: a tap reports the
// selected index from them.
void UIList::drawRow(const plat::WidgetPtr& row, int dataRow) {
    if (!row) return;
    for (int slot = 1; slot <= mLayout.repeatX; ++slot) {
        auto cell = plat::widgetCast<plat::Widget>(row->getChildByName("item_" + std::to_string(slot)));
        if (!cell) continue;
        // With four cells per row, slot 2 of data row 3 is index 10. Slots past the end of the
        // data still reach mUpdate, so the callback has to accept an index without an entry.
        int index = (dataRow - 1) * mLayout.repeatX + slot;
        cell->setProp("index", index);
        plat::Value entry = getDataByIndex(index);
        if (!entry.isNil()) cell->setProp("data", entry);
        if (mUpdate) mUpdate(*cell);
    }
}

void UIList::addRowAtEnd() {
    mList->pushBackDefaultItem();
    bindRow(mList->getItems().back());
}

void UIList::addRowAtTop() {
    mList->insertDefaultItem(0);
    bindRow(mList->getItem(0));
}

void UIList::setData(const plat::Value& data) {
    if (!mList || !(data.isList() || data.isMap())) return;
    mData = data;
    const int r = rows();
    // Data that fits into repeatY rows is held whole; otherwise one spare row is added. 50 entries
    // at 5 per row make 10 rows, and with a repeatY of 4 the list holds 5 of them.
    const size_t held = static_cast<size_t>(r <= mLayout.repeatY ? r : mLayout.repeatY + 1);
    while (mList->getItems().size() < held) addRowAtEnd();
    while (mList->getItems().size() > held) mList->removeLastItem();
    // The held rows are redrawn from the first data row, so the grid is back at the top;
    // keeping an earlier first row number would make later moves draw the wrong rows.
    mFirst = 1;
    mList->jumpToTop();
    for (size_t k = 0; k < mList->getItems().size(); ++k) drawRow(mList->getItem(k), static_cast<int>(k) + 1);
}

void UIList::ScrollTo(const plat::Value& indexValue) {
    if (!mList || indexValue.isNil() || (indexValue.isString() && indexValue.asString().empty())) return;
    auto n = indexValue.toNumber();
    if (!n || mLayout.repeatX < 1) return;
    const int held = static_cast<int>(mList->getItems().size());
    // With every row held there is nothing to move: moving would push the first rows out.
    if (held == 0 || rows() <= mLayout.repeatY) return;
    int t = static_cast<int>(std::ceil(*n / mLayout.repeatX));
    int last = mFirst + held - 1;
    // The last held row does not count as in view. With rows 1 to 5 held, target 7 takes three
    // steps and leaves rows 4 to 8, the target next to last. Moving up makes the target the top
    // row.
    if (t >= mFirst && t < last) return;
    t = std::clamp(t, 1, std::max(1, rows()));
    if (t >= last) {
        for (int k = 0; k < t - last + 1; ++k) {
            mList->removeItem(0);
            ++mFirst;
            addRowAtEnd();
            mList->jumpToBottom();
            drawRow(mList->getItems().back(), mFirst + held - 1);
        }
    } else if (t < mFirst) {
        for (int k = mFirst - t; k > 0; --k) {
            mList->removeLastItem();
            addRowAtTop();
            mList->jumpToTop();
            --mFirst;
            drawRow(mList->getItem(0), mFirst);
        }
    }
}

void UIList::setSelectedIndex(int index) {
    if (!mList || mLayout.repeatX < 1) return;
    mSelected.reset();
    ScrollTo(index);
    if (mHasSelection) hideAllSelections();
    // ScrollTo has to run before this because it may change mFirst. With four per row and mFirst
    // at 2, index 10 gives place 1 and slot 2. Index 8 has remainder 0 and so takes slot 4.
    int place = static_cast<int>(std::ceil((index - (mFirst - 1) * mLayout.repeatX) / double(mLayout.repeatX))) - 1;
    int slot = index % mLayout.repeatX == 0 ? mLayout.repeatX : index % mLayout.repeatX;
    if (place < 0) return;
    auto row = mList->getItem(static_cast<size_t>(place));
    auto cell = row ? plat::widgetCast<plat::Widget>(row->getChildByName("item_" + std::to_string(slot))) : nullptr;
    if (cell) select(cell);
}

int UIList::getSelectedIndex() const {
    // The cell is held weakly, so the answer is also -1 once its row has been dropped and freed.
    auto cell = mSelected.lock();
    return cell ? cell->getProp("index").asInt() : -1;
}

void UIList::clearSelectedStyle() {
    mSelected.reset();
    hideAllSelections();
}

void UIList::handlerScrollChange(plat::Widget*, plat::ScrollView::EventType eventType) {
    if (!mList || getDataCount() == 0 || rows() <= mLayout.repeatY) return;
    float drag = mList->getTouchMovePosition().y - mList->getTouchBeganPosition().y;
    float pitch = mCellHeight + mLayout.spaceY;
    if (pitch <= 0) return;
    // fmod keeps the sign of the drag, so a negative rest is moved up by one pitch. With a pitch
    // of 90, drags of 60 and -30 both give 60 and pass, while 30 and 130 stay below the half and
    // do nothing.
    float mod = std::fmod(drag, pitch);
    if (mod < 0) mod += pitch;
    if (mod <= pitch / 2) return;
    const int held = static_cast<int>(mList->getItems().size());
    if (eventType == plat::ScrollView::EventType::SCROLL_TO_TOP && mFirst > 1) {
        addRowAtTop();
        --mFirst;
        mList->removeLastItem();
        mList->jumpToBottom();
        drawRow(mList->getItem(0), mFirst);
    } else if (eventType == plat::ScrollView::EventType::SCROLL_TO_BOTTOM && mFirst + held - 1 < rows()) {
        addRowAtEnd();
        // The first step down from the top keeps the top row, so the window grows from repeatY + 1
        // to repeatY + 2 rows; later steps drop one. The row to draw is therefore worked out from
        // the actual count.
        if (mFirst > 1 || static_cast<int>(mList->getItems().size()) > mLayout.repeatY + 2) {
            mList->removeItem(0);
            ++mFirst;
        }
        mList->jumpToTop();
        drawRow(mList->getItems().back(), mFirst + static_cast<int>(mList->getItems().size()) - 1);
    }
}

// Only the references are released; the list widget keeps its rows. With mList null, later calls
// to fill, scroll or select return early.
void UIList::dispose() {
    mList.reset();
    mUpdate = nullptr;
    mSelect = nullptr;
    mData = plat::Value();
    mLayout = Layout{1, 0, 1, 1};
    mFirst = 1;
    mHasSelection = false;
    mSelected.reset();
    mCellHeight = 0;
    mTemplate.reset();
    // The rows may stay on screen; their taps must no longer reach this object.
    mAlive = std::make_shared<int>(0);
}

}  // namespace app
