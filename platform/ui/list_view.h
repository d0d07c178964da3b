// A list view: a scroll view whose items are laid out one after another along its
// direction, with a margin between items and a gravity across it.
#pragma once

#include <vector>

#include "platform/ui/scroll_view.h"

namespace plat {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ListCallback = std::function<void(Widget* sender, EventType type)>;

    ListView();
    ~ListView() override;
    static std::shared_ptr<ListView> create() { return makeNode<ListView>(); }
    const char* kindName() const override { return "ListView"; }

    // The model is cloned for default items.
    void setItemModel(const WidgetPtr& model) { mModel = model; }
    WidgetPtr getItemModel() const { return mModel; }
    void pushBackDefaultItem();
    void insertDefaultItem(size_t index);
    void pushBackCustomItem(const WidgetPtr& item);
    // An index past the end appends.
    void insertCustomItem(const WidgetPtr& item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    // Items read through the list are laid out.
    WidgetPtr getItem(size_t index) const {
        ensureLayout();
        return index < mItems.size() ? mItems[index] : nullptr;
    }
    const std::vector<WidgetPtr>& getItems() const {
        ensureLayout();
        return mItems;
    }
    // -1 when the item is not in the list.
    long getIndex(const Widget* item) const;
    size_t getCurSelectedIndex() const { return mSelected; }

    void setItemsMargin(float m);
    float getItemsMargin() const { return mMargin; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return mGravity; }

    // Puts the item at a point of the view: ratios in 0..1 of the view and of the item,
    // (0.5, 0.5) centring it; the result stays inside the scroll range.
    void jumpToItem(size_t index, Vec2 positionRatioInView, Vec2 itemAnchor);
    void scrollToItem(size_t index, Vec2 positionRatioInView, Vec2 itemAnchor, float seconds = 0.5f);
    // Lays the items out now. Changes batch their layout: it runs once, before the
    // next frame's input and drawing or when the list or its container is read.
    void doLayout();
    void refreshView() { doLayout(); }

    void addEventListener(ListCallback cb) { mListCallback = std::move(cb); }
    using ScrollView::addEventListener;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;

protected:
    WidgetPtr createCloneInstance() const override { return makeNode<ListView>(); }
    void copyKindProperties(const Widget& model) override;
    void copyClonedWidgetChildren(const Widget& model) override;
    void onSizeChanged() override;
    void ensureLayout() const override;
    void requestItemsLayout();
    Vec2 positionForItem(size_t index, Vec2 ratioInView, Vec2 itemAnchor) const;

    std::vector<WidgetPtr> mItems;
    WidgetPtr mModel;
    float mMargin = 0;
    Gravity mGravity = Gravity::CENTER_VERTICAL;
    size_t mSelected = 0;
    ListCallback mListCallback;
    bool mLayoutPending = false;
};
using ListViewPtr = std::shared_ptr<ListView>;

}  // namespace plat
