/*
 * Shows a long run of chat lines while only a window of them hangs in the scroll view. Records and
 * widgets sit in two deques of equal length, addressed from 1 (oldest) upwards, and firstItemIndex
 * to lastItemIndex bound the window, both 0 when it is empty. makeView comes first; fill then lays
 * lines out from the bottom up, poll slides the window as the user scrolls, and add appends a line
 * with a short slide. Positions are content coordinates with y growing upwards, so newer lines
 * have smaller y and offset 0 shows the bottom of the content.
 */
#include "src/app/panels/social/chat/chat_list.h"

#include <algorithm>

#include "platform/core/actions.h"

namespace app::chat {

namespace {

constexpr int kMoveTag = 5101;
// Property holding a line's resting y. The widget's real position lags behind it during the slide,
// so neighbours are laid out from this value.
constexpr char kTargetY[] = "chatY";
// The oldest line leaves once it is this far above the view's top.
constexpr float kAboveTop = 30;

}  // namespace

// Just a weak reference is kept, so the caller must attach or hold the returned view; once it is
// gone, view() is null and lines can no longer be placed or added.
plat::ScrollViewPtr ChatList::makeView(plat::Size size) {
    auto v = plat::ScrollView::create();
    v->setDirection(plat::ScrollView::Direction::VERTICAL);
    v->setClippingEnabled(true);
    v->setBounceEnabled(true);
    v->setAnchorPoint({0, 0});
    v->setContentSize(size);
    v->setInnerContainerSize(size);
    mView = v;
    return v;
}

plat::Size ChatList::viewSize() const {
    auto v = view();
    return v ? v->getContentSize() : plat::Size();
}

// The pointer lasts until that line is dropped or the list is cleared or refilled; appending to a
// deque does not move its elements.
const NetChat* ChatList::line(int index) const {
    if (index < 1 || index > listlen()) return nullptr;
    return &mLines[index - 1];
}

plat::WidgetPtr ChatList::getModel(int index) {
    if (index < 1 || index > listlen()) return nullptr;
    plat::WidgetPtr& w = mModels[index - 1];
    // If the maker returns null the slot stays empty and the next call tries again.
    if (!w && mMake) w = mMake(mLines[index - 1]);
    return w;
}

bool ChatList::isPlaced(int index) const {
    if (index < 1 || index > listlen()) return false;
    const plat::WidgetPtr& w = mModels[index - 1];
    auto v = view();
    // Children of a scroll view hang in its inner container, so that is the parent to compare
    // with.
    return w && v && w->getParent() == v->getInnerContainer().get();
}

// The index is not checked here, so callers must pass a valid one. An unbuilt line has height 0.
float ChatList::heightOf(int index) const {
    const plat::WidgetPtr& w = mModels[index - 1];
    return w ? w->getContentSize().height : 0;
}

float ChatList::yOf(int index) const {
    if (index < 1 || index > listlen() || !mModels[index - 1]) return 0;
    const plat::WidgetPtr& w = mModels[index - 1];
    const plat::Value y = w->getProp(kTargetY);
    return y.isNumber() ? static_cast<float>(y.asNumber()) : w->getPositionY();
}

float ChatList::topOf(int index) const { return yOf(index) + heightOf(index); }

void ChatList::place(int index, float y) {
    auto v = view();
    auto w = getModel(index);
    if (!v || !w) return;
    w->setAnchorPoint({0, 0});
    w->setPosition(0, y);
    w->setProp(kTargetY, y);
    if (!isPlaced(index)) v->addChild(w);
}

void ChatList::takeOut(int index) {
    if (!isPlaced(index)) return;
    const plat::WidgetPtr& w = mModels[index - 1];
    // Stopped before removal so that a widget placed again later does not resume an old slide. The
    // widget itself stays in mModels for reuse.
    w->stopActionByTag(kMoveTag);
    w->removeFromParent();
}

float ChatList::offset() const {
    auto v = view();
    return v ? v->getInnerContainerPosition().y : 0;
}

void ChatList::setOffset(float y) {
    if (auto v = view()) v->setInnerContainerPosition({0, y});
}

float ChatList::contentHeight() const {
    auto v = view();
    return v ? v->getInnerContainerSize().height : 0;
}

void ChatList::setContentHeight(float h) {
    auto v = view();
    if (!v) return;
    const float keep = offset();
    v->setInnerContainerSize({v->getContentSize().width, h});
    setOffset(keep);
}

void ChatList::raisePlaced(float dy) {
    for (int i = firstItemIndex; i >= 1 && i <= lastItemIndex; ++i) {
        if (!isPlaced(i)) continue;
        const plat::WidgetPtr& w = mModels[i - 1];
        const float target = yOf(i) + dy;
        w->setProp(kTargetY, target);
        // MoveTo ends at an absolute point, so a running slide has to be replaced. A line at -30
        // heading for 20, raised by 15, continues from -15 to 35.
        if (w->getActionByTag(kMoveTag)) {
            w->stopActionByTag(kMoveTag);
            w->setPositionY(w->getPositionY() + dy);
            auto move = plat::MoveTo::create(kMoveSeconds, {0, target});
            move->setTag(kMoveTag);
            w->runAction(move);
        } else {
            w->setPositionY(target);
        }
    }
}

void ChatList::clear() {
    // Has to run before the deques are emptied, since takeOut finds the widget through its index.
    for (int i = 1; i <= listlen(); ++i) takeOut(i);
    mLines.clear();
    mModels.clear();
    firstItemIndex = lastItemIndex = 0;
    if (auto v = view()) {
        v->setInnerContainerSize(v->getContentSize());
        setOffset(0);
    }
}

void ChatList::fill(std::vector<NetChat> lines) {
    clear();
    // A fill from a longer history keeps the newest lines the list can hold.
    const size_t from = lines.size() > kMaxLines ? lines.size() - kMaxLines : 0;
    for (size_t i = from; i < lines.size(); ++i) mLines.push_back(std::move(lines[i]));
    mModels.assign(mLines.size(), nullptr);
    const float viewH = viewSize().height;
    float y = 0;
    for (int i = listlen(); i >= 1 && y < viewH; --i) {
        if (!getModel(i)) continue;
        place(i, y);
        y += heightOf(i) + kGap;
        firstItemIndex = i;
        if (lastItemIndex == 0) lastItemIndex = i;
    }
    if (lastItemIndex == 0) return;
    // Too few lines to fill the view are pushed up against its top. y includes one trailing gap:
    // at y 80 in a view of 100 the top line ends at 70, and raising by 30 brings it to 100.
    if (y < viewH) raisePlaced(viewH - y + kGap);
    float content;
    if (firstItemIndex == 1) content = std::max(y, viewH);
    else if (lastItemIndex == firstItemIndex) content = viewH;
    else content = std::max(viewH, listlen() * y / float(lastItemIndex - firstItemIndex));
    setContentHeight(content);
    setOffset(0);
}

void ChatList::poll() {
    auto v = view();
    if (!v || lastItemIndex == 0) return;
    const float viewH = viewSize().height;
    const float o = offset();
    // 1. At most one line leaves; the list always keeps one.
    if (lastItemIndex > firstItemIndex) {
        // With a view of 300 and offset -50, the oldest line leaves from just above y 380. At
        // offset 0 it stays, however high it is.
        if (o + yOf(firstItemIndex) > viewH + kAboveTop && o < 0) {
            takeOut(firstItemIndex++);
        } else if (lastItemIndex > 1 && o + topOf(lastItemIndex) + kGap < 0) {
            takeOut(lastItemIndex--);
        }
    }
    // 2. One older line above the oldest placed one.
    if (firstItemIndex > 1 && o + topOf(firstItemIndex) + kGap < viewH && !isPlaced(firstItemIndex - 1)) {
        const float y = topOf(firstItemIndex) + kGap;
        --firstItemIndex;
        if (getModel(firstItemIndex)) {
            place(firstItemIndex, y);
            const float top = topOf(firstItemIndex);
            if (firstItemIndex == 1) setContentHeight(top);
            else if (top + kGap > contentHeight()) setContentHeight(top + kGap);
        }
    }
    // 3. One newer line below the newest placed one.
    if (o + yOf(lastItemIndex) >= 0 && lastItemIndex < listlen() && !isPlaced(lastItemIndex + 1)) {
        const float bottom = yOf(lastItemIndex);
        ++lastItemIndex;
        if (!getModel(lastItemIndex)) return;
        float y = bottom - kGap - heightOf(lastItemIndex);
        place(lastItemIndex, y);
        // Content starts at 0, so a line that falls below lifts the whole window. With the newest
        // at 12 and a height of 30, y is -28: all placed lines, the new one included, rise by 28
        // and the offset becomes -28.
        if (y < 0) {
            const float over = -y;
            raisePlaced(over);
            setContentHeight(contentHeight() + over);
            setOffset(-over);
        }
    }
}

// Needs a non-empty list. Removing the front shifts each index down by one, so a window of 3 to 7
// becomes 2 to 6, and 1 to 5 becomes 1 to 4.
void ChatList::dropOldest() {
    takeOut(1);
    mLines.pop_front();
    mModels.pop_front();
    if (lastItemIndex == 0) return;
    if (firstItemIndex == 1 && lastItemIndex == 1) {
        firstItemIndex = lastItemIndex = 0;
        return;
    }
    firstItemIndex = std::max(1, firstItemIndex - 1);
    lastItemIndex -= 1;
}

void ChatList::add(NetChat record) {
    auto v = view();
    if (!v || !mMake) return;
    // Built before anything is dropped, so a line the maker refuses leaves the list as it was.
    auto w = mMake(record);
    if (!w) return;
    while (mLines.size() >= kMaxLines) dropOldest();
    // Read after the dropping above, which renumbers the lines.
    const int newest = listlen();
    const bool newestPlaced = newest >= 1 && isPlaced(newest);
    const float h = w->getContentSize().height;
    const float viewH = viewSize().height;
    // Below the newest line, or just under the view's top for the first: a view of 300 and a
    // height of 30 give 260.
    float y = newestPlaced ? yOf(newest) - kGap - h : viewH - h - kGap;
    mLines.push_back(std::move(record));
    mModels.push_back(w);
    const int index = listlen();
    // Scrolled away from the newest lines: kept for the poll to place.
    if (newest >= 1 && !newestPlaced) return;
    float over = 0;
    if (y < 0) {
        over = -y;
        // Room is made before the new line is placed, so it is not raised along with the others
        // and can stand at 0.
        setContentHeight(contentHeight() + over);
        raisePlaced(over);
        y = 0;
    }
    place(index, y);
    if (firstItemIndex == 0) firstItemIndex = index;
    lastItemIndex = index;
    // Just the drawn position goes below the content; the target stored by place stays y, so a
    // line arriving during the slide is still laid out correctly.
    w->setPositionY(-(h + kGap));
    auto move = plat::MoveTo::create(kMoveSeconds, {0, y});
    move->setTag(kMoveTag);
    w->runAction(move);
    if (over > 0) {
        // The negative offset cancels the raise, and the scroll then runs for the same time as the
        // slide.
        setOffset(-over);
        v->scrollToBottom(kMoveSeconds, false);
    }
}

}  // namespace app::chat
