// A page view whose pages belong to an ordered data list and are built only when
// needed: the shown entry's page and its two neighbours. Built pages stay, in data order.
#pragma once

#include <functional>
#include <optional>
#include <set>

#include "platform/core/scheduler.h"
#include "platform/core/value.h"
#include "platform/ui/page_view.h"

namespace app {

class UIAsyncPageView : public plat::PageView {
public:
    using PageInit = std::function<void(plat::Widget& page, const plat::Value& entry, int index)>;
    using TurnCallback = std::function<void(UIAsyncPageView& view, const plat::Value& entry, int index)>;
    using UpdateFunc = std::function<void(UIAsyncPageView& view)>;
    using ScrollListener = std::function<void(UIAsyncPageView& view, bool scrolling)>;

    static std::shared_ptr<UIAsyncPageView> create();
    const char* kindName() const override { return "UIAsyncPageView"; }

    UIAsyncPageView& bindData(const plat::Value& list);
    void addPageInitFunc(PageInit fn) { mInit = std::move(fn); }
    void addEventListener(TurnCallback fn) { mTurn = std::move(fn); }
    void addPageUpdateFunc(UpdateFunc fn);
    UIAsyncPageView& addScrollEventListener(ScrollListener fn);
    // True when it built entry i's page.
    bool addPageByIndex(int i);
    UIAsyncPageView& setCurPageIndex(int i);
    UIAsyncPageView& scrollToPage(int i);
    UIAsyncPageView& scrollToPrev();
    UIAsyncPageView& scrollToNext();
    int getCurPageIdx() const;
    size_t getCurPageIndex() const { return getCurrentPageIndex(); }
    std::optional<size_t> getRealIndex(int i) const;
    plat::WidgetPtr getRealPage(int i) const;
    UIAsyncPageView& removePageAtIndex(int i);
    UIAsyncPageView& removeAllPages();
    bool isScrolling() const { return mScrolling; }
    int currentDataIndex() const { return mCurIndex; }
    bool isBuilt(int i) const { return mBuilt.count(i) > 0; }

    bool onTouchBegan(plat::Touch& touch) override;

protected:
    // Clones as itself; its pages belong to its data, which a clone does not take.
    plat::WidgetPtr createCloneInstance() const override { return create(); }
    void copyClonedWidgetChildren(const plat::Widget&) override {}

private:
    void setup();
    int length() const { return mData.isList() ? static_cast<int>(mData.size()) : 0; }
    void onTurned();
    void notifyScroll();

    plat::Value mData;
    std::set<int> mBuilt;
    PageInit mInit;
    TurnCallback mTurn;
    UpdateFunc mUpdate;
    ScrollListener mScroll;
    int mCurIndex = 0;
    bool mScrolling = false;
    plat::ScheduleId mTimer = 0;
    bool mTimerEnded = false;
};

using UIAsyncPageViewPtr = std::shared_ptr<UIAsyncPageView>;

}  // namespace app
