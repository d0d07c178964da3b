/*
 * Runs a scrolling grid on top of a plat::TableView that asks for lines through data source
 * callbacks. Those callbacks read mListlen, mTotal, mLineSize and mFill, so a change of data
 * writes these first and touches the table afterwards. The cell of a line holds one box of model
 * clones tagged from 1 to mCelllen; placeCopies gives each clone its item index and queues its
 * fill. setModel fixes the line size from the view size, so the view has to be sized before it.
 * Scroll events come back through onScroll, which updates the current index, the optional thumb
 * and the border listener.
 */
#include "src/app/ui/UITableView.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/director.h"

namespace app {

namespace {

const char kItemIndex[] = "tag";  // the item index a copy shows, read by fill functions

// Takes the bounds in either order, so moveTo need not know which end of the scroll range is the
// smaller number.
float clampTo(float v, float a, float b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    return std::max(lo, std::min(hi, v));
}

// Every key of `sub` holds an equal value in `full` (tables compared the same way).
bool containsEqual(const plat::Value& full, const plat::Value& sub) {
    if (sub.isMap()) {
        if (!full.isMap()) return false;
        for (const auto& [k, v] : sub.asMap())
            if (!containsEqual(full.get(k), v)) return false;
        return true;
    }
    if (sub.isList()) {
        // A longer list in `full` still matches, because only the positions present in `sub` are
        // compared.
        if (!full.isList() || full.size() < sub.size()) return false;
        for (size_t i = 0; i < sub.size(); ++i)
            if (!containsEqual(full[i], sub[i])) return false;
        return true;
    }
    return full == sub;
}

}  // namespace

int UITableView::itemIndexOf(const plat::Node& copy) {
    const auto& v = copy.getProp(kItemIndex);
    return v.isNumber() ? v.asInt() : 0;
}

std::shared_ptr<UITableView> UITableView::create(const Params& p, bool withLines) {
    auto t = std::make_shared<UITableView>();
    t->mParams = p;
    t->mDirection = p.direction == 0 ? 0 : 1;
    // Layouts are outside input (a hot update replaces them): sizes are clamped so that
    // the cell count stays within reason and no product overflows.
    t->mCelllen = std::clamp(plat::Value(p.celllen).asInt(), 1, kMaxCellsPerLine);
    // The cap on lines depends on the cells per line: with 1000 cells at most 1000 lines remain,
    // so mTotal cannot pass kMaxItems.
    t->mListlen = withLines ? std::clamp(plat::Value(p.listlen).asInt(), 0, kMaxItems / t->mCelllen) : 0;
    t->mListspace = p.listspace;
    t->mCellspace = p.cellspace;
    t->mTotal = t->mListlen * t->mCelllen;
    t->mFill = p.updateCellFunc;

    plat::TableViewDataSource source;
    // The table is owned through mTable and holds these callbacks. A strong pointer in them would
    // close an ownership loop, and neither object would ever be freed.
    std::weak_ptr<UITableView> weak = t;
    source.numberOfCells = [weak](plat::TableView&) -> size_t {
        auto self = weak.lock();
        return self ? static_cast<size_t>(self->mListlen) : 0;
    };
    source.cellSizeForIndex = [weak](plat::TableView&, size_t line) {
        auto self = weak.lock();
        return self ? self->lineSizeAt(line) : plat::Size();
    };
    source.cellAtIndex = [weak](plat::TableView& tv, size_t line) {
        auto self = weak.lock();
        if (!self) {
            // Even without its owner the callback returns a real cell, a recycled one when there
            // is one.
            auto cell = tv.dequeueCell();
            return cell ? cell : plat::TableViewCell::create();
        }
        return self->cellFor(tv, line);
    };
    t->mTable = plat::TableView::create(std::move(source), t->mViewSize);
    t->mTable->setDirection(t->vertical() ? plat::ScrollView::Direction::VERTICAL
                                          : plat::ScrollView::Direction::HORIZONTAL);
    t->mTable->setVerticalFillOrder(plat::TableView::VerticalFillOrder::TOP_DOWN);
    t->mTable->setAnchorPoint({0, 0});
    t->mTable->setPosition(0, 0);
    t->mTable->addEventListener([weak](plat::Widget*, plat::ScrollView::EventType type) {
        if (type != plat::ScrollView::EventType::CONTAINER_MOVED) return;
        if (auto self = weak.lock()) self->onScroll();
    });
    t->Widget::addChild(t->mTable);
    if (p.slider) t->buildSlider(p.sliderImg);
    // No model is set yet, so the cells built here stay empty. Copies appear when cells are asked
    // for again after setModel, as the public reloadData does.
    t->mTable->reloadData();
    // The model lives as long as the table is on screen; lines built later stay empty.
    t->addEventHandler([weak](plat::NodeEvent e) {
        if (e != plat::NodeEvent::Exit) return;
        if (auto self = weak.lock()) self->mModel.reset();
    });
    return t;
}

// Builds from the creation params, so the clone starts with their listlen and updateCellFunc, not
// with the total or fill function a later reloadData put in place.
plat::WidgetPtr UITableView::createCloneInstance() const { return create(mParams); }

// The view size goes first because setModel derives the line size from it. A source whose model
// was already dropped gives a clone without one.
void UITableView::copyKindProperties(const plat::Widget& model) {
    const auto& table = static_cast<const UITableView&>(model);
    setViewSize(table.mTable->getContentSize());
    if (table.mModel) setModel(table.mModel->clone());
}

UITableView& UITableView::setViewSize(plat::Size s) {
    mTable->setContentSize(s);
    return *this;
}

// Stores the template and derives the line size, but does not reload, and cells that already have
// a box keep the copies in it. The view size is captured here, so a later resize leaves mLineSize
// as it was until the next call. With a model 80 high and a listspace of 10, a vertical line is 90
// high and as wide as the view. A null model is accepted and leaves the line size alone.
UITableView& UITableView::setModel(const plat::WidgetPtr& model) {
    // A model that holds the table would keep both alive for ever.
    for (const plat::Node* n = this; model && n; n = n->getParent()) {
        if (n == model.get()) {
            plat::log::error("UITableView: a model cannot be the table or hold it; refused");
            return *this;
        }
    }
    mModel = model;
    mTable->setTouchEnabled(true);
    // True means no slide-in, so a new model cancels one armed earlier; reloadData with `anim` can
    // arm it again afterwards.
    mEntryFlag = true;
    mViewSize = mTable->getContentSize();
    if (model) {
        model->setSwallowTouches(false);
        model->setAnchorPoint({0.5f, 0.5f});
        plat::Size m = model->getContentSize();
        mLineSize = vertical() ? plat::Size(mViewSize.width, m.height + static_cast<float>(mListspace))
                               : plat::Size(m.width + static_cast<float>(mListspace), mViewSize.height);
    }
    placeSlider();
    return *this;
}

plat::Size UITableView::lineSizeAt(size_t line) const {
    plat::Size s = mLineSize;
    // No gap follows the last line.
    if (mListspace > 0 && static_cast<int>(line) + 1 == mListlen) {
        if (vertical()) s.height -= static_cast<float>(mListspace);
        else s.width -= static_cast<float>(mListspace);
    }
    return s;
}

// Gives the copies in a box the item indexes of `line` and schedules their fill. It serves new
// boxes, recycled ones and lines shifted by an insert or remove, so it must reset everything that
// depends on the line.
void UITableView::placeCopies(plat::Widget& box, size_t line) {
    for (int slot = 1; slot <= mCelllen; ++slot) {
        auto copy = plat::widgetCast<plat::Widget>(box.getChildByTag(slot));
        if (!copy) continue;
        int index = static_cast<int>(line) * mCelllen + slot;
        copy->setProp(kItemIndex, index);
        bool shown = index <= mTotal;
        copy->setVisible(shown);
        if (!shown) continue;
        // Drops a fill still waiting from an earlier placement, so a copy placed twice before the
        // fill runs is filled once. It also ends any other action running on the copy.
        copy->stopAllActions();
        std::weak_ptr<UITableView> weak = std::static_pointer_cast<UITableView>(self());
        std::weak_ptr<plat::Widget> weakCopy = copy;
        // Filled one frame after the copy is placed, as screens expect.
        copy->runAction(plat::CallFunc::create([weak, weakCopy]() {
            auto self = weak.lock();
            auto c = weakCopy.lock();
            if (!self || !c) return;
            // The index and total are read again here because both may have changed since the fill
            // was queued. After a reload with fewer items, a copy beyond the new total is left
            // unfilled.
            if (self->mFill && itemIndexOf(*c) <= self->mTotal) self->mFill(*c);
            c->setSwallowTouches(false);
        }));
    }
    // The last line is shorter by the gap; a vertical one keeps its copies at its top. A
    // horizontal line's copies already start at its left, so nothing moves there.
    bool last = static_cast<int>(line) + 1 == mListlen;
    box.setPosition(0, last && vertical() ? -static_cast<float>(mListspace) : 0);
}

// Recycled cells keep their box and only get new indexes; cloning the model happens just for cells
// that have no box. A cell made before the model was set has none, so it is completed here when it
// comes round again.
plat::TableViewCellPtr UITableView::cellFor(plat::TableView& tv, size_t line) {
    plat::TableViewCellPtr cell = tv.dequeueCell();
    if (!cell) cell = plat::TableViewCell::create();
    if (!mModel) return cell;
    if (auto box = plat::widgetCast<plat::Widget>(cell->getChildByName("_widget"))) {
        placeCopies(*box, line);
        return cell;
    }
    auto box = plat::Widget::create();
    box->setName("_widget");
    box->setAnchorPoint({0, 0});
    box->setContentSize(mLineSize);
    plat::Size m = mModel->getContentSize();
    const float ls = static_cast<float>(mListspace), cs = static_cast<float>(mCellspace);
    for (int slot = 1; slot <= mCelllen; ++slot) {
        auto copy = mModel->clone();
        copy->setTag(slot);
        if (vertical()) {
            // The box has its origin at the bottom, so this puts the gap below the copy. With a
            // model 80 high and a gap of 10, the line is 90, the centre 45 + 5 = 50, and the copy
            // spans 10 to 90.
            copy->setPosition(m.width / 2 + (slot - 1) * (cs + m.width), mLineSize.height / 2 + ls / 2);
        } else {
            // Slot 1 gets the largest y, so items in a column read from top to bottom.
            copy->setPosition(m.width / 2 + ls / 2, m.height / 2 + (mCelllen - slot) * (cs + m.height));
        }
        box->addChild(copy);
    }
    cell->addChild(box);
    placeCopies(*box, line);

    // Read after placeCopies, which sets the resting position of the box; the slide-in has to end
    // there.
    const plat::Vec2 place = box->getPosition();
    const float n = static_cast<float>(line);
    bool inFirstScreen = vertical() ? mViewSize.height > n * mLineSize.height : mViewSize.width > n * mLineSize.width;
    // Only newly built boxes reach this point, so recycled cells never slide in. The first new
    // line beyond the first screen sets the flag, and lines built later by scrolling appear in
    // place.
    if (!mEntryFlag && inFirstScreen) {
        float seconds;
        if (vertical()) {
            box->setPosition(mViewSize.width, place.y);
            seconds = mViewSize.width / 2048.0f;
        } else {
            box->setPosition(place.x, place.y - m.height);
            seconds = mViewSize.height / 1024.0f;
        }
        box->runAction(plat::Sequence::create(plat::DelayTime::create(n * 0.1f), plat::MoveTo::create(seconds, place)));
    } else {
        mEntryFlag = true;
    }
    return cell;
}

// Replaces the item count and the fill function together; a total that is not a number, or an
// empty function, leaves the table untouched. An unset `anim` keeps the slide-in state as it is.
UITableView& UITableView::reloadData(const plat::Value& total, FillFunc func, std::optional<bool> anim,
                                     std::optional<float> offsetX) {
    if (!total.isNumber() || !func) return *this;
    mTotal = std::clamp(total.asInt(), 0, kMaxItems);
    // A partly filled line still needs a cell: 7 items at 3 per line make 3 lines.
    mListlen = static_cast<int>(std::ceil(static_cast<double>(mTotal) / mCelllen));
    if (anim) mEntryFlag = !*anim;
    if (mThumb) {
        if (mTotal == 0) mThumb->setVisible(false);
        // The offset counts from the right edge of the view and is ignored while the thumb is
        // hidden, which includes a total of 0.
        if (offsetX && mThumb->isVisible()) {
            float x = mTable->getContentSize().width + *offsetX;
            mThumb->setPositionX(x);
            if (vertical()) mTrack->setPositionX(x);
        }
    }
    mFill = std::move(func);
    mTable->reloadData();
    return *this;
}

// The model and fill function stay, so a later reloadData can fill the table again. A current
// index of 0 is also what onScroll reports for an empty table.
UITableView& UITableView::removeAllData() {
    mTotal = 0;
    mListlen = 0;
    mCurIndex = 0;
    mTable->reloadData();
    return *this;
}

// Calls the fill function at once, without the one-frame delay of placeCopies. Indexes and cells
// stay as they are, and hidden copies past the total are skipped.
void UITableView::updateCellInView() {
    if (!mFill) return;
    for (int line = 0; line < mListlen; ++line) {
        auto cell = mTable->cellAtIndex(static_cast<size_t>(line));
        if (!cell) continue;
        auto box = cell->getChildByName("_widget");
        if (!box) continue;
        for (int slot = 1; slot <= mCelllen; ++slot) {
            auto copy = plat::widgetCast<plat::Widget>(box->getChildByTag(slot));
            if (copy && itemIndexOf(*copy) <= mTotal) mFill(*copy);
        }
    }
}

// Refills only if `data` brings something that differs from the last bound table; keys it leaves
// out do not count as a change. The refill runs before mData is replaced, and a plain value is
// compared but not remembered.
void UITableView::bindData(const plat::Value& data) {
    if (!containsEqual(mData, data)) updateCellInView();
    if (data.isMap() || data.isList()) mData = data;
}

plat::TableViewCellPtr UITableView::cellAtIndex(int line) const {
    if (line < 0) return nullptr;
    return mTable->cellAtIndex(static_cast<size_t>(line));
}

plat::WidgetPtr UITableView::getModelByIndex(int index) const {
    if (index < 1 || index > mTotal) return nullptr;
    int line = (index + mCelllen - 1) / mCelllen - 1;
    int slot = index % mCelllen == 0 ? mCelllen : index % mCelllen;
    auto cell = cellAtIndex(line);
    if (!cell) return nullptr;
    auto box = cell->getChildByName("_widget");
    return box ? plat::widgetCast<plat::Widget>(box->getChildByTag(slot)) : nullptr;
}

int UITableView::lines() const { return static_cast<int>(std::ceil(static_cast<double>(mTotal) / mCelllen)); }

// The current index is the first item of the line at the top (left) edge of the view,
// so it follows the view through the whole scroll range.
void UITableView::onScroll() {
    mIdle = 100;
    updateThumb();
    plat::Vec2 off = mTable->getContentOffset();
    plat::Size in = mTable->getInnerContainerSize();
    plat::Size view = mTable->getContentSize();
    int topLine;
    double fraction = 0;
    if (vertical()) {
        float fromTop = off.y + in.height - view.height;
        // The small addition keeps a line that is exactly at the edge from being rounded down to
        // the one before by float error.
        topLine = mLineSize.height > 0 ? plat::Value(std::floor(fromTop / mLineSize.height + 1e-4)).asInt() : 0;
        float span = view.height - in.height;
        // Gives 0 at the top and 1 at the bottom: -600 / -600 leaves 0, and 0 / -600 leaves 1.
        // Nothing clamps it, so an offset past either end gives a value outside that range, and
        // content exactly as long as the view reports 0.
        if (span != 0) fraction = 1 - off.y / span;
    } else {
        topLine = mLineSize.width > 0 ? plat::Value(std::floor(-off.x / mLineSize.width + 1e-4)).asInt() : 0;
        float span = view.width - in.width;
        if (span != 0) fraction = off.x / span;
    }
    mCurIndex = mTotal > 0 ? std::clamp(topLine * mCelllen + 1, 1, mTotal) : 0;
    if (mBorder) mBorder(fraction);
}

// Limits the target to the table's offset range, so callers may aim past either end.
void UITableView::moveTo(plat::Vec2 target, float seconds) {
    plat::Vec2 lo = mTable->minContainerOffset(), hi = mTable->maxContainerOffset();
    target = {clampTo(target.x, lo.x, hi.x), clampTo(target.y, lo.y, hi.y)};
    plat::Vec2 now = mTable->getContentOffset();
    // Already there: moving would only restart the scroll.
    if (std::fabs(target.x - now.x) < 0.01f && std::fabs(target.y - now.y) < 0.01f) return;
    mTable->setContentOffsetInDuration(target, seconds);
}

// After both clamps `n` serves as a line number counted from 1, not as an item index.
UITableView& UITableView::autoMoveToIndex(int n) {
    if (mTotal <= 0) return *this;
    n = std::clamp(n, 1, mTotal);
    const int count = lines();
    n = std::clamp(n, 1, std::max(1, count));
    plat::Size view = mTable->getContentSize();
    plat::Vec2 off = mTable->getContentOffset();
    if (vertical()) {
        moveTo({off.x, view.height - (count - n + 1) * mLineSize.height}, 0.2f);
    } else {
        moveTo({(1 - n) * mLineSize.width + static_cast<float>(mCellspace), off.y}, 0.1f);
    }
    return *this;
}

UITableView& UITableView::moveToPreItem() {
    plat::Vec2 off = mTable->getContentOffset();
    if (vertical()) {
        float h = mLineSize.height;
        if (h > 0) moveTo({off.x, std::ceil((off.y + h) / h) * h}, 0.1f);
    } else {
        float w = mLineSize.width;
        // A larger x brings earlier columns back: with columns 100 wide, -300 becomes -200. At the
        // start the target is 100, which moveTo limits to the scroll range.
        if (w > 0) moveTo({std::ceil((off.x + w) / w) * w, off.y}, 0.1f);
    }
    return *this;
}

UITableView& UITableView::moveToNextItem() {
    plat::Vec2 off = mTable->getContentOffset();
    if (vertical()) {
        float h = mLineSize.height;
        if (h > 0) moveTo({off.x, std::ceil((off.y - h) / h) * h}, 0.1f);
    } else {
        float w = mLineSize.width;
        // From -300 with columns 100 wide the target is -400; from -250 it is -300, which first
        // completes the column that is half scrolled.
        if (w > 0) moveTo({std::ceil((off.x - w) / w) * w, off.y}, 0.1f);
    }
    return *this;
}

// Passes the offset on as given, without the limit that moveTo applies.
UITableView& UITableView::setContentOffset(plat::Vec2 offset, bool animated) {
    mTable->setContentOffset(offset, animated);
    return *this;
}

UITableView& UITableView::setContentOffsetInDuration(plat::Vec2 offset, float seconds) {
    mTable->setContentOffsetInDuration(offset, seconds);
    return *this;
}

UITableView& UITableView::setBounceEnabled(bool on) {
    mTable->setBounceEnabled(on);
    return *this;
}

UITableView& UITableView::setClippingToBounds(bool on) {
    mTable->setClippingEnabled(on);
    return *this;
}

UITableView& UITableView::setTouchEnabled(bool on) {
    mTable->setTouchEnabled(on);
    return *this;
}

// `line` may equal mListlen, which appends. The total grows by a full line, so 5 items at 3 per
// line become 8 on 3 lines. The counts change before the table is told, since it reads the line
// count through the data source.
UITableView& UITableView::insertCellAtIndex(int line) {
    if (line < 0 || line > mListlen) return *this;
    mTotal += mCelllen;
    mListlen = lines();
    mTable->insertCellAtIndex(static_cast<size_t>(line));
    replaceLinesFrom(line);
    return *this;
}

UITableView& UITableView::removeCellAtIndex(int line) {
    if (line < 0 || line >= mListlen) return *this;
    // A full line's worth of items goes even if the last line was partly filled: 7 items at 3 per
    // line become 4 on 2 lines. The lower bound covers a total smaller than one line.
    mTotal = std::max(0, mTotal - mCelllen);
    mListlen = lines();
    mTable->removeCellAtIndex(static_cast<size_t>(line));
    replaceLinesFrom(line);
    return *this;
}

// Lines from `line` on show other items after an insert or remove, and the line before
// may have become (or stopped being) the last one: their copies are re-indexed and
// refilled in place.
void UITableView::replaceLinesFrom(int line) {
    for (int l = std::max(0, line - 1); l < mListlen; ++l) {
        auto cell = mTable->cellAtIndex(static_cast<size_t>(l));
        if (!cell) continue;
        if (auto box = plat::widgetCast<plat::Widget>(cell->getChildByName("_widget")))
            placeCopies(*box, static_cast<size_t>(l));
    }
}

UITableView& UITableView::updateCellAtIndex(int line) {
    if (line >= 0 && line < mListlen) mTable->updateCellAtIndex(static_cast<size_t>(line));
    return *this;
}

// Both parts are children of this widget, not of the scrolling container, so they stay in place
// while the lines move. For a horizontal table they are turned by 90 degrees, so their height is
// still their length along the scroll direction.
void UITableView::buildSlider(const std::string& thumbFrame) {
    mTrack = plat::ImageView::create("img_slider_bg", plat::TextureResType::PLIST);
    mTrack->setScale9Enabled(true);
    mTrack->setCapInsets(plat::Rect(4, 8, 2, 366));
    mThumb = plat::ImageView::create(thumbFrame, plat::TextureResType::PLIST);
    mThumb->setName("list_slider");
    mThumb->setScale9Enabled(true);
    mThumb->setCapInsets(plat::Rect(3, 6, 2, 76));
    for (const auto& part : {mTrack, mThumb}) {
        part->setAnchorPoint({0.5f, 0});
        if (!vertical()) part->setRotation(90);
        Widget::addChild(part, 1);
    }
    std::weak_ptr<UITableView> weak = std::static_pointer_cast<UITableView>(self());
    // The idle counter runs down one step a frame; a scroll winds it up again.
    plat::Director::instance().getScheduler().schedule(
        [weak](float) {
            if (auto t = weak.lock()) t->tickSlider();
        },
        0, 0, 0, mThumb.get());
}

// Runs from setModel and sets both parts back to their starting places, which also undoes
// setSliderOffset. The thumb starts as long as the model, or 0 without one, until a scroll gives
// it its proportional length.
void UITableView::placeSlider() {
    if (!mThumb) return;
    plat::Size view = mTable->getContentSize();
    float modelLen = mModel ? (vertical() ? mModel->getContentSize().height : mModel->getContentSize().width) : 0;
    if (vertical()) {
        mTrack->setContentSize({14, view.height});
        mTrack->setPosition(view.width, 0);
        mThumb->setContentSize({13, modelLen});
        mThumb->setPosition(view.width, view.height - modelLen);
    } else {
        mTrack->setContentSize({14, view.width});
        mTrack->setPosition(0, 0);
        mThumb->setContentSize({13, modelLen});
        mThumb->setPosition(0, 0);
    }
}

void UITableView::updateThumb() {
    if (!mThumb) return;
    plat::Size view = mTable->getContentSize();
    plat::Vec2 off = mTable->getContentOffset();
    const float viewLen = vertical() ? view.height : view.width;
    const float offset = vertical() ? off.y : off.x;
    const float lineLen = vertical() ? mLineSize.height : mLineSize.width;
    const float content = mListlen * lineLen;
    // Offsets beyond the ends enlarge this length, so the thumb shrinks while the list is pulled
    // too far. With a view of 300 and content of 900 the thumb is 100 long; pulled past the top to
    // -700, the length is 1000 and the thumb 90.
    const float m = std::max({content, viewLen, viewLen + offset, viewLen - offset});
    if (m <= 0 || content <= 0) return;
    mThumb->setContentSize({8, viewLen * viewLen / m});
    const float p = (content + offset) / m;
    const float q = (content - viewLen) / content;
    // The first case is a pull beyond the start of a vertical list, or the end of a horizontal
    // one, and pins the thumb to that edge. Otherwise it follows the offset: with 900 of content
    // in 300, -600 gives 200 and 0 gives 0.
    float along = p < 1 - q ? (vertical() ? view.height * (1 - view.height / m) : view.width - view.width * view.width / m)
                            : (1 - std::min(p, 1.0f)) * viewLen;
    if (vertical()) mThumb->setPositionY(along);
    else mThumb->setPositionX(along);
}

// Needs no null check because only buildSlider schedules it, after making both parts. The counter
// stops at -1, which is the hidden state, and visibility is left alone unless the switch is on.
void UITableView::tickSlider() {
    mIdle = std::clamp(mIdle - 1, -1, 100);
    if (mSliderSwitch.value_or(false)) {
        bool show = mIdle >= 0 && mTotal > 0;
        mThumb->setVisible(show);
        mTrack->setVisible(show);
    }
}

// Switching on shows nothing by itself; the next tick does, and only if the idle count has not run
// out. Switching off hides both parts here because the tick then no longer touches them.
UITableView& UITableView::setSliderVisible(bool flag) {
    mSliderSwitch = flag;
    if (mThumb && !flag) {
        mThumb->setVisible(false);
        mTrack->setVisible(false);
    }
    return *this;
}

// The offset counts from the top right corner of the view, while the parts are anchored at their
// lower end. In a vertical table the next scroll sets the thumb's y again, so only its x shift
// lasts.
UITableView& UITableView::setSliderOffset(plat::Vec2 offset) {
    if (!mThumb) return *this;
    plat::Size view = mTable->getContentSize();
    mThumb->setPosition(view.width + offset.x, view.height + offset.y);
    if (vertical()) mTrack->setPosition(view.width + offset.x, view.height + offset.y);
    return *this;
}

UITableView& UITableView::setAnimateEnabled(bool flag) {
    mEntryFlag = flag;
    return *this;
}

}  // namespace app
