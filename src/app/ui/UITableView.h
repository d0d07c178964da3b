// The grid list of the toolkit: a scrolling table whose lines (rows of a vertical
// table, columns of a horizontal one) each hold `celllen` copies of one template widget,
// the model. Only lines in view have cells; copies are made once per cell and refilled
// in place as cells are recycled. The screen fills each copy through one fill function.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/value.h"
#include "platform/ui/image_view.h"
#include "platform/ui/table_view.h"
#include "platform/ui/widget.h"

namespace app {

class UITableView : public plat::Widget {
public:
    using FillFunc = std::function<void(plat::Widget& copy)>;
    using BorderListener = std::function<void(double fraction)>;

    struct Params {
        int direction = 1;  // 1 vertical, 0 horizontal
        double listlen = 0;
        double celllen = 1;
        double listspace = 0;
        double cellspace = 0;
        FillFunc updateCellFunc;
        bool slider = false;
        std::string sliderImg = "img_slider";
    };

    // Bounds for sizes from layouts and data.
    static constexpr int kMaxItems = 1000000;
    static constexpr int kMaxCellsPerLine = 1000;

    // `withLines` false starts the table with no lines (its params still hold the grid):
    // for a layout's table, which its screen fills, so none is built only to be let go.
    static std::shared_ptr<UITableView> create(const Params& params, bool withLines = true);
    const char* kindName() const override { return "UITableView"; }

    // The item index a copy shows (from 1); 0 for a widget that is no copy.
    static int itemIndexOf(const plat::Node& copy);

    UITableView& setModel(const plat::WidgetPtr& model);
    plat::WidgetPtr getModel() const { return mModel; }
    // Only when `total` is a number and `func` is set; `anim` true arms the slide-in.
    UITableView& reloadData(const plat::Value& total, FillFunc func, std::optional<bool> anim = {},
                            std::optional<float> offsetX = {});
    UITableView& removeAllData();
    void updateCellInView();
    void bindData(const plat::Value& data);
    plat::WidgetPtr getModelByIndex(int index) const;
    plat::TableViewCellPtr cellAtIndex(int line) const;

    UITableView& autoMoveToIndex(int n);
    UITableView& moveToPreItem();
    UITableView& moveToNextItem();
    UITableView& setContentOffset(plat::Vec2 offset, bool animated = false);
    UITableView& setContentOffsetInDuration(plat::Vec2 offset, float seconds);
    plat::Vec2 getContentOffset() const { return mTable->getContentOffset(); }
    int getCurIndex() const { return mCurIndex; }
    void addBorderEventListener(BorderListener fn) { mBorder = std::move(fn); }

    UITableView& setBounceEnabled(bool on);
    UITableView& setClippingToBounds(bool on);
    UITableView& setTouchEnabled(bool on);
    plat::LayoutPtr getContainer() const { return mTable->getInnerContainer(); }
    plat::TableViewPtr getTableView() const { return mTable; }

    // The table's size is its view size; its own widget size stays 0.
    plat::Size getContentSize() const override { return mTable->getContentSize(); }
    void setContentSize(plat::Size s) override { mTable->setContentSize(s); }
    plat::Size getViewSize() const { return mTable->getContentSize(); }
    UITableView& setViewSize(plat::Size s);

    // One line more (its items join the total) or less, the other lines moving with the
    // scroll position kept; items after `line` are refilled under their new indexes.
    UITableView& insertCellAtIndex(int line);
    UITableView& removeCellAtIndex(int line);
    UITableView& updateCellAtIndex(int line);
    UITableView& setAnimateEnabled(bool flag);
    // The scroll thumb of tables made with `slider`: hidden after 100 idle frames once
    // switched on; off hides it for good.
    UITableView& setSliderVisible(bool flag);
    UITableView& setSliderOffset(plat::Vec2 offset);
    plat::ImageViewPtr getSliderThumb() const { return mThumb; }
    plat::ImageViewPtr getSliderTrack() const { return mTrack; }

    // What the table was made with; lines follow the item count after that.
    const Params& params() const { return mParams; }
    int direction() const { return mDirection; }
    int celllen() const { return mCelllen; }
    int listlen() const { return mListlen; }
    double listspace() const { return mListspace; }
    double cellspace() const { return mCellspace; }
    int total() const { return mTotal; }
    plat::Size lineSize() const { return mLineSize; }
    bool entryFlag() const { return mEntryFlag; }

protected:
    // Clones as a table of the same settings and a clone of its model; its lines are
    // built for its own data, not copied.
    plat::WidgetPtr createCloneInstance() const override;
    void copyKindProperties(const plat::Widget& model) override;
    void copyClonedWidgetChildren(const plat::Widget&) override {}

private:
    bool vertical() const { return mDirection == 1; }
    plat::Size lineSizeAt(size_t line) const;
    plat::TableViewCellPtr cellFor(plat::TableView& tv, size_t line);
    void placeCopies(plat::Widget& box, size_t line);
    void replaceLinesFrom(int line);
    void onScroll();
    int lines() const;
    void moveTo(plat::Vec2 target, float seconds);
    void buildSlider(const std::string& thumbFrame);
    void placeSlider();
    void updateThumb();
    void tickSlider();

    Params mParams;
    plat::TableViewPtr mTable;
    plat::WidgetPtr mModel;
    int mDirection = 1;
    int mCelllen = 1;
    int mListlen = 0;
    double mListspace = 0;
    double mCellspace = 0;
    int mTotal = 0;
    plat::Size mLineSize{200, 20};
    plat::Size mViewSize{200, 200};
    FillFunc mFill;
    bool mEntryFlag = true;
    int mCurIndex = 0;
    BorderListener mBorder;
    plat::Value mData;
    plat::ImageViewPtr mThumb, mTrack;
    int mIdle = 100;
    std::optional<bool> mSliderSwitch;  // unset until setSliderVisible is first called
};

using UITableViewPtr = std::shared_ptr<UITableView>;

}  // namespace app
