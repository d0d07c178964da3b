// A page view: pages of the view's size side by side; a drag past the turn threshold
// turns to the next or previous page, a shorter one springs back. The turn event comes
// once the view has settled on a page, after every drag and every animated scroll.
#pragma once

#include <vector>

#include "platform/ui/scroll_view.h"

namespace plat {

class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageCallback = std::function<void(Widget* sender, EventType type)>;

    PageView();
    static std::shared_ptr<PageView> create() { return std::make_shared<PageView>(); }
    const char* kindName() const override { return "PageView"; }

    void addPage(const WidgetPtr& page);
    void insertPage(const WidgetPtr& page, size_t index);
    void removePage(const WidgetPtr& page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    const std::vector<WidgetPtr>& getPages() const { return mPages; }
    WidgetPtr getPage(size_t index) const { return index < mPages.size() ? mPages[index] : nullptr; }

    size_t getCurrentPageIndex() const { return mCurrent; }
    // Jumps without animation; out of range is clamped.
    void setCurrentPageIndex(size_t index);
    void scrollToPage(size_t index, float seconds = 0.3f);
    // Distance a drag must pass to turn a page; 0 means half the view's width.
    void setCustomScrollThreshold(float d) { mThreshold = d; }
    float getCustomScrollThreshold() const { return mThreshold; }
    void addEventListener(PageCallback cb) { mPageCallback = std::move(cb); }
    // The view watches its own scroll events to finish turns; listeners get them too.
    void addEventListener(ScrollCallback cb) { mUserScroll = std::move(cb); }

protected:
    WidgetPtr createCloneInstance() const override { return std::make_shared<PageView>(); }
    void copyKindProperties(const Widget& model) override;
    void copyClonedWidgetChildren(const Widget& model) override;
    void onSizeChanged() override;
    void onDragEnded() override;
    void layoutPages();
    void turnTo(size_t index, float seconds);
    void onScrollEvent(Widget* sender, ScrollView::EventType type);

    std::vector<WidgetPtr> mPages;
    size_t mCurrent = 0;
    float mThreshold = 0;
    PageCallback mPageCallback;
    ScrollCallback mUserScroll;
    bool mTurning = false;
};
using PageViewPtr = std::shared_ptr<PageView>;

}  // namespace plat
