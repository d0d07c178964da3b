// The chat screen's list: a vertical scroll view holding widgets only for the lines near
// the view. It keeps its own records of the shown lines (taken at a fill, extended by each
// accepted line), so a list index names the same line however the history moves; at most
// 200 lines are kept, the oldest dropped first. A poll adds at most one line at each end
// and takes out at most one per run.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"
#include "src/app/net/social_records.h"

namespace app::chat {

class ChatList {
public:
    using Maker = std::function<plat::WidgetPtr(const NetChat& line)>;
    static constexpr size_t kMaxLines = 200;
    static constexpr float kGap = 10;
    static constexpr float kMoveSeconds = 0.1f;

    explicit ChatList(Maker make) : mMake(std::move(make)) {}

    // Made once by the screen (initChatView); the list is placed by its caller.
    plat::ScrollViewPtr makeView(plat::Size viewSize);
    plat::ScrollViewPtr view() const { return mView.lock(); }

    // Takes every line out of the view and forgets the built widgets.
    void clear();
    // updateChatView: the lines a tab shows, newest at the bottom of the view.
    void fill(std::vector<NetChat> lines);
    // One run of the poll.
    void poll();
    // A line the selected tab shows arrived (handleNewChatMsg after its checks).
    void add(NetChat line);

    // The widget of list index `index` (1-based), built and kept on first use; null when
    // the index names no line.
    plat::WidgetPtr getModel(int index);
    bool isPlaced(int index) const;

    int firstItemIndex = 0, lastItemIndex = 0;
    int listlen() const { return static_cast<int>(mLines.size()); }
    // The record of list index `index`, or null.
    const NetChat* line(int index) const;
    // Where the line of `index` stands or is moving to (its bottom, content coordinates).
    float yOf(int index) const;

private:
    float heightOf(int index) const;
    float topOf(int index) const;
    void place(int index, float y);
    void takeOut(int index);
    // Moves every placed line up by `dy`, retargeting a line still moving in.
    void raisePlaced(float dy);
    float offset() const;
    void setOffset(float y);
    float contentHeight() const;
    // Sets the content's height and keeps its offset (the platform keeps the top edge).
    void setContentHeight(float h);
    void dropOldest();
    plat::Size viewSize() const;

    Maker mMake;
    std::weak_ptr<plat::ScrollView> mView;
    std::deque<NetChat> mLines;
    std::deque<plat::WidgetPtr> mModels;  // aligned with mLines; null until built
};

}  // namespace app::chat
