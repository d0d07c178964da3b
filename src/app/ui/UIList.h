// Turns a plain list view into a grid of selectable cells bound to a data table. The
// list's first item is the template; at most repeatY + 1 rows are held however long the
// data is, and rows are redrawn for other data rows when the grid moves.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/value.h"
#include "platform/ui/list_view.h"

namespace app {

class UIList {
public:
    using CellFunc = std::function<void(plat::Widget& cell)>;
    struct Layout {
        int repeatX = 1;
        int repeatY = 0;
        float spaceX = 1;
        float spaceY = 1;
    };
    struct Params {
        plat::WidgetPtr list;
        Layout layout;
        CellFunc updateItemfunc;
        CellFunc selectItemfunc;
        plat::Value data;
    };

    explicit UIList(const Params& params);
    // Rows call back into this object, so it is never copied.
    UIList(const UIList&) = delete;
    UIList& operator=(const UIList&) = delete;

    void setData(const plat::Value& data);
    const plat::Value& getData() const { return mData; }
    // Entries are keyed from 1, by number or by the number's text.
    plat::Value getDataByIndex(int i) const;
    int getDataCount() const;
    void ScrollTo(const plat::Value& index);
    void setSelectedIndex(int index);
    plat::WidgetPtr getSelectedItem() const { return mSelected.lock(); }
    int getSelectedIndex() const;
    void clearSelectedStyle();
    void handlerScrollChange(plat::Widget* list, plat::ScrollView::EventType eventType);
    void dispose();

    int firstRow() const { return mFirst; }
    size_t heldRows() const { return mList ? mList->getItems().size() : 0; }

private:
    int rows() const;
    void bindRow(const plat::WidgetPtr& row);
    void drawRow(const plat::WidgetPtr& row, int dataRow);
    void addRowAtEnd();
    void addRowAtTop();
    void hideAllSelections();
    void select(const plat::WidgetPtr& cell);

    std::shared_ptr<plat::ListView> mList;
    Layout mLayout;
    float mCellHeight = 0;
    CellFunc mUpdate, mSelect;
    plat::Value mData;
    bool mHasSelection = false;
    std::weak_ptr<plat::Widget> mSelected;
    int mFirst = 1;
    plat::WidgetPtr mTemplate;
    // Lives exactly as long as this controller; the rows' tap handlers check it.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

}  // namespace app
