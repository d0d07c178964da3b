/*
 * Keeps a capped, scrolling list of text rows, oldest at the top. Both append forms cut their text
 * to a byte limit and meet in add, which builds the label, pushes it and trims the excess from the
 * top. appendAll and replace add a whole batch and then settle the scroll position once through
 * endBatch. The list widget is held weakly, so once it is gone the methods do nothing or return
 * empty results.
 */
#include "src/app/panels/kit/record_list.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "src/app/ui/UIRichLabel.h"

namespace app {

namespace {

constexpr float kLineMargin = 2;
constexpr int kScrollTag = 0x5ec0;  // the pending scroll of the list, replaced by the next batch
constexpr const char kLineProp[] = "recordLine";

}  // namespace

RecordList::RecordList(const plat::ListViewPtr& list, RecordListStyle style) : mList(list), mStyle(std::move(style)) {
    if (!list) return;
    list->setDirection(plat::ScrollView::Direction::VERTICAL);
    list->setClippingEnabled(true);
    list->setScrollBarEnabled(false);
    list->setItemsMargin(kLineMargin);
}

namespace {

// The text cut to `max` bytes, before a character rather than inside one.
std::string cutTo(const std::string& text, size_t max) {
    if (text.size() <= max) return text;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the start of a character. "a元" is 4
    // bytes; cut to 3, the end moves from 3 past 2 to 1 and leaves "a".
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string RecordList::capped(const std::string& line) { return cutTo(line, kMaxLineBytes); }

// Entries that are not strings are skipped and do not count towards `keep`.
std::vector<std::string> RecordList::textsOf(const plat::Value& field, size_t keep) {
    std::vector<std::string> out;
    if (!field.isList() || keep == 0) return out;
    const auto& all = field.asList();
    // Walk back from the end so a huge list costs only what is kept.
    for (auto it = all.rbegin(); it != all.rend() && out.size() < keep; ++it)
        if (it->isString()) out.push_back(it->asString());
    // Collected newest first, so the order is turned back to that of the field.
    std::reverse(out.begin(), out.end());
    return out;
}

void RecordList::append(const std::string& line) {
    const std::string text = capped(line);
    add({{text, mStyle.untrusted}}, text);
}

void RecordList::append(const std::vector<utilapp::TextSpan>& spans) {
    std::vector<utilapp::TextSpan> cut;
    std::string shown;
    for (const auto& s : spans) {
        // The spans share one byte limit, so each piece may use only what the earlier ones left.
        if (shown.size() >= kMaxLineBytes) break;
        std::string piece = cutTo(s.text, kMaxLineBytes - shown.size());
        shown += piece;
        // The list's style can mark a span untrusted but never clears the span's own mark.
        cut.push_back({std::move(piece), s.untrusted || mStyle.untrusted});
    }
    add(cut, shown);
}

void RecordList::add(const std::vector<utilapp::TextSpan>& spans, const std::string& shown) {
    auto list = mList.lock();
    if (!list || mStyle.cap == 0) return;
    UIRichLabelParams params;
    params.size = {mStyle.width, mStyle.height};
    params.space = mStyle.lineSpace;
    auto label = UIRichLabel::create(params);
    plat::Size s = label->setRichLabel(spans, plat::Value(mStyle.owner), mStyle.fontSize);
    // A row is at least the style's height and grows when the text needs more.
    label->setContentSize({mStyle.width, std::max(mStyle.height, s.height)});
    // The plain text stays on the row so that lines() can read it back.
    label->setProp(kLineProp, plat::Value(shown));
    list->pushBackCustomItem(label);
    trim();
}

void RecordList::trim() {
    auto list = mList.lock();
    if (!list) return;
    while (list->getItems().size() > mStyle.cap) list->removeItem(0);
}

// With a cap of 50, 60 lines give a skip of 10, and only indexes 10 to 59 are built.
void RecordList::appendAll(const std::vector<std::string>& lines, Settle settle) {
    // Lines that the cap would drop again at once are never built.
    const size_t skip = lines.size() > mStyle.cap ? lines.size() - mStyle.cap : 0;
    for (size_t i = skip; i < lines.size(); ++i) append(lines[i]);
    endBatch(settle);
}

void RecordList::replace(const std::vector<std::string>& lines, Settle settle) {
    clear();
    appendAll(lines, settle);
}

void RecordList::clear() {
    if (auto list = mList.lock()) list->removeAllItems();
}

void RecordList::endBatch(Settle settle) {
    auto list = mList.lock();
    if (!list || settle == Settle::None) return;
    // Drops a scroll still waiting from an earlier batch, also before a jump. Settle::None has
    // returned by now and leaves it pending.
    list->stopActionByTag(kScrollTag);
    if (settle == Settle::Jump) {
        list->jumpToBottom();
        return;
    }
    // The delayed callback must not keep the list alive, so it locks a weak pointer when it fires.
    std::weak_ptr<plat::ListView> weak = list;
    auto scroll = plat::Sequence::create(plat::DelayTime::create(kScrollDelay), plat::CallFunc::create([weak] {
                                             if (auto l = weak.lock()) l->scrollToBottom(kScrollSeconds, true);
                                         }));
    scroll->setTag(kScrollTag);
    list->runAction(scroll);
}

size_t RecordList::size() const {
    auto list = mList.lock();
    return list ? list->getItems().size() : 0;
}

std::vector<std::string> RecordList::lines() const {
    std::vector<std::string> out;
    auto list = mList.lock();
    if (!list) return out;
    for (const auto& item : list->getItems()) out.push_back(item->getProp(kLineProp).toString());
    return out;
}

}  // namespace app
