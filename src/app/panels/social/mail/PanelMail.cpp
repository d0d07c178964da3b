/*
 * Draws the mails cached in the network client and turns button taps into requests for them.
 * Opening the panel asks for the mails; the event that follows runs refreshPanel, which reloads
 * the list, and the row whose index equals mPushItemIdx selects itself while being filled.
 * Selecting a row marks its mail open, fills the content pane and sets the tag that the take and
 * delete buttons check later. Mail indexes count from 1 throughout. The view is held only weakly,
 * so methods lock it again and do nothing once it is gone.
 */
#include "src/app/panels/social/mail/PanelMail.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/director.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/screen_registry.h"

namespace app {

using guild_view::find;
using guild_view::setText;

namespace {

constexpr char kUntaken[] = "还有附件未提取！";
const plat::Color4B kOutline(0, 0, 0, 255);

plat::Clock& clock() { return plat::Director::instance().getClock(); }

void outline(const plat::NodePtr& root, const std::string& name) {
    if (auto t = find<plat::Text>(root, name)) t->enableOutline(kOutline, 1);
}

// Used with both the show and the remove event, so the two carry the same position and act on the
// same dot.
void redDot(const EventName& event) {
    if (NetClient) NetClient->dispatchEvent(event, {{"lv", PanelMail::kMailRedDot}, {"index", 1}});
}

}  // namespace

const std::vector<const char*>& PanelMail::widgets() {
    static const std::vector<const char*> w = {
        "panel_cheng",     "panel_close",   "list_mails",     "btn_onekey_award", "btn_clean_mails",
        "Text_1",          "box_mail_content", "text_mail_from", "text_mail_title", "text_mail_time",
        "scroll_mail_content", "img_mailIcon_1", "img_mailIcon_2", "img_mailIcon_3", "img_mailIcon_4",
        "img_mailIcon_5",  "btn_get_award", "btn_delete_mail", "lbl_no_mails"};
    return w;
}

// A mail aged 1.5 days gives floor(13.5) = 13, one aged exactly 15 days gives 0, and one aged 20
// days gives -5, clamped to -1. Rounding down makes a mail half a day past its life read as -1 and
// not 0. The clamp works on the double, before the cast, so an extreme date cannot leave the range
// of int.
int PanelMail::daysLeft(int64_t now, int64_t date) {
    const double age = double(now - date) / 3600.0 / 24.0;
    const double d = std::floor(double(kLifeDays) - age);
    return int(std::clamp(d, -1.0, double(kMaxDaysShown)));
}

std::string PanelMail::updateTime(int64_t date) {
    const std::tm t = clock().localDate(date);
    // Hours 0 and 12 both show as 12, told apart by the morning or afternoon word; 15 shows as 03.
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d年%02d月%02d日  %s%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour < 12 ? "上午" : "下午", hour12, t.tm_min);
    return buf;
}

// A mail whose attachments were taken reads as read even if isOpen is still 0. In the other cases
// isOpen alone decides, so an opened mail with attachments still waiting also reads as read.
bool PanelMail::readsUnread(const NetMail& m) {
    if (!m.item.empty() && m.isReceive != 0) return false;
    return m.isOpen == 0;
}

plat::NodePtr PanelMail::initView(const plat::Value&) {
    mOpen = false;
    mPushItemIdx = 1;
    mIsReceive = 0;
    mSelectedRow.reset();
    auto root = UILuaLoader::load("uilayout/PanelMail.uif");
    if (!root || !bindScreen(root, "main_mail")) return nullptr;
    mRoot = root;
    guild_view::setVisible(root, "box_mail_content", false);
    guild_view::setVisible(root, "lbl_no_mails", false);
    // The tap callbacks live on widgets below the root. A strong pointer in them would keep the
    // root alive through its own children; the weak one also tells whether the view still exists
    // before `this` is used.
    std::weak_ptr<plat::Widget> alive = root;
    auto bind = [&](const char* name, void (PanelMail::*fn)()) {
        guild_view::onTap(find(root, name), [this, alive, fn] {
            if (!alive.expired()) (this->*fn)();
        });
    };
    bind("btn_get_award", &PanelMail::onTakeButton);
    bind("btn_delete_mail", &PanelMail::onDeleteButton);
    bind("btn_clean_mails", &PanelMail::onCleanButton);
    bind("btn_onekey_award", &PanelMail::onTakeAllButton);
    if (AppBus) EventProxy(AppBus, root).addEventListener(EVENT_GET_MAILS, EventSignal([this] { refreshPanel(); }));
    return root;
}

bool PanelMail::onPanelOpen(const plat::Value&) {
    // Set before the request, because refreshPanel ignores the mail event while the panel counts
    // as closed.
    mOpen = true;
    if (NetClient) NetClient->getMails();
    return true;
}

bool PanelMail::onPanelClose() {
    mOpen = false;
    mPushItemIdx = 1;
    if (NetClient) {
        // The queue is emptied before the event goes out, so a listener that looks at it finds no
        // mail tips left.
        NetClient->tipsQueue("tip_mail").asList().clear();
        NetClient->dispatchEvent(EVENT_SHOW_BOTTOM, {{"str", "tip_mail"}, {"noAction", true}});
    }
    return true;
}

// Index 1 is the first mail; 0 or anything past the end gives null. The pointer leads into the
// client's vector and must be fetched again after any call that may change the list. A non-null
// result also proves that NetClient exists.
const NetMail* PanelMail::mail(int index) const {
    if (!NetClient || index < 1 || index > static_cast<int>(NetClient->mails.size())) return nullptr;
    return &NetClient->mails[size_t(index - 1)];
}

void PanelMail::refreshPanel() {
    auto root = mRoot.lock();
    if (!mOpen || !root || !NetClient) return;
    // The selection goes back to the first mail before the reload, since fillRow compares each
    // index with mPushItemIdx. Any mail event on an open panel therefore returns the reader to the
    // top mail.
    mSelectedRow.reset();
    mPushItemIdx = 1;
    const int count = static_cast<int>(NetClient->mails.size());
    if (auto list = find<UITableView>(root, "list_mails")) {
        std::weak_ptr<plat::Widget> alive = root;
        list->reloadData(count, [this, alive](plat::Widget& cell) {
            if (!alive.expired()) fillRow(cell);
        }, false);
    }
    guild_view::setVisible(root, "box_mail_content", count > 0);
    guild_view::setVisible(root, "lbl_no_mails", count == 0);
}

void PanelMail::fillRow(plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    const NetMail* m = mail(index);
    if (!m) return;
    auto row = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    // A cell may have shown another mail before, so the highlight is cleared first and only
    // selectRow puts it back.
    guild_view::setVisible(row, "img_highlight", false);
    // Expiry is the server's: drawing a row never deletes its mail, whatever it reads.
    const int d = daysLeft(clock().wallSeconds(), m->date);
    // On the last day the label reads 0 days; once the value is negative the label is hidden
    // further down.
    setText(row, "lbl_day_remain", "剩余" + std::to_string(std::max(d, 0)) + "天");
    outline(row, "lbl_day_remain");
    outline(row, "lbl_mail_from");
    guild_view::setVisible(row, "lbl_day_remain", d >= 0);
    setText(row, "lbl_mail_title", m->title);
    outline(row, "lbl_mail_title");
    if (auto title = find(row, "lbl_mail_title")) title->setTouchEnabled(false);
    cell.setSwallowTouches(false);
    // The callback is stored on the cell itself, so it holds a raw pointer, as a shared one would
    // make the cell own itself. The index is read at the time of the tap because the cell may hold
    // another mail by then.
    plat::Widget* raw = &cell;
    std::weak_ptr<plat::Widget> alive = mRoot;
    guild_view::onTap(row, [this, raw, alive] {
        if (!alive.expired()) selectRow(UITableView::itemIndexOf(*raw), std::static_pointer_cast<plat::Widget>(raw->self()));
    });
    // Must follow onTap, which turns touches on, because selectRow turns them off for the selected
    // row. selectRow also ends with handleRedPoint, after the mail is marked open, so the flag is
    // drawn once and already as read.
    if (index == mPushItemIdx) selectRow(index, row);
    else handleRedPoint(cell, *m);
}

void PanelMail::handleRedPoint(plat::Widget& row, const NetMail& m) {
    auto self = std::static_pointer_cast<plat::Widget>(row.shared_from_this());
    const bool unread = readsUnread(m);
    setText(self, "lbl_read_flag", unread ? "(未读)" : "(已读)", unread ? 0xFF3E3F : 0x18D129);
    outline(self, "lbl_read_flag");
    // The background changes only when the row widget itself is an image view; other rows just get
    // the text flag.
    if (auto frame = std::dynamic_pointer_cast<plat::ImageView>(self))
        frame->loadTexture(unread ? "img_mail_item_unread" : "img_mail_item_read", plat::TextureResType::PLIST);
}

void PanelMail::selectMail(int index) {
    auto list = find<UITableView>(mRoot.lock(), "list_mails");
    // Without a list or a row widget for this index, null is passed on: the mail is still opened
    // and shown, just without a highlight.
    selectRow(index, list ? list->getModelByIndex(index) : nullptr);
}

// Moves the highlight, opens the mail and sets the buttons. An unknown index returns early and
// leaves the former selection as it was. `row` may be null.
void PanelMail::selectRow(int index, const plat::WidgetPtr& row) {
    auto root = mRoot.lock();
    const NetMail* m = mail(index);
    if (!m || !root) return;
    // The old row takes touches again, so it can be chosen later. Selecting the same row twice
    // skips this step.
    if (auto previous = mSelectedRow.lock(); previous && previous != row) {
        previous->setTouchEnabled(true);
        guild_view::setVisible(previous, "img_highlight", false);
    }
    if (row) {
        row->setTouchEnabled(false);
        guild_view::setVisible(row, "img_highlight", true);
    }
    mSelectedRow = row;
    mPushItemIdx = index;
    mIsReceive = m->isReceive;
    updateMailContent(index);
    // Fetched again because updateMailContent calls readMail, whose events may change the mail
    // vector and leave the earlier pointer dangling.
    m = mail(index);
    if (!m) return;
    const bool take = m->isReceive == 0 && !m->item.empty();
    guild_view::setVisible(root, "btn_get_award", take);
    // Both buttons get the same tag. With attachments waiting it is RECEIVE, so the take button
    // sends its request and the delete button only shows the notice; with none, or once they are
    // taken, it is DELETE.
    const int state = take ? MAIL_STATES::RECEIVE : MAIL_STATES::DELETE;
    for (const char* b : {"btn_get_award", "btn_delete_mail"})
        if (auto w = find(root, b)) w->setTag(state);
    if (row) handleRedPoint(*row, *m);
}

// Null until updateMailContent has shown a first mail; that method creates the label under this
// name and reuses it afterwards.
std::shared_ptr<UIRichLabel> PanelMail::labelTalk() const {
    auto scroll = find<plat::ScrollView>(mRoot.lock(), "scroll_mail_content");
    return scroll ? std::dynamic_pointer_cast<UIRichLabel>(scroll->findByName("labelTalk")) : nullptr;
}

// NetClient must exist; the only caller has checked it. An id that is not queued sends no event.
// Otherwise the dot goes away with the last queued mail and is shown again while others remain.
void PanelMail::dropFromTipQueue(const std::string& id) {
    plat::ValueList& queue = NetClient->tipsQueue("tip_mail").asList();
    auto it = std::find_if(queue.begin(), queue.end(), [&](const plat::Value& v) { return v.isString() && v.asString() == id; });
    if (it == queue.end()) return;
    queue.erase(it);
    redDot(queue.empty() ? EVENT_REMOVE_REDPOINT : EVENT_SHOW_REDPOINT);
}

void PanelMail::updateMailContent(int index) {
    auto root = mRoot.lock();
    if (!root || !NetClient || !mail(index)) return;
    // Marked locally at once, so the row reads as read without waiting for an answer.
    NetClient->mails[size_t(index - 1)].isOpen = 1;
    const NetMail m = NetClient->mails[size_t(index - 1)];  // readMail's events may redraw the list
    NetClient->readMail(m.id);
    dropFromTipQueue(m.id);
    if (auto scroll = find<plat::ScrollView>(root, "scroll_mail_content")) {
        scroll->setContentSize({kViewWidth, kViewHeight});
        scroll->setClippingEnabled(true);
        scroll->setBounceEnabled(true);
        auto label = labelTalk();
        if (!label) {
            UIRichLabelParams p;
            p.size = {kViewWidth - kTextRoom, 0};
            p.space = kLineSpace;
            label = UIRichLabel::create(p);
            label->setName("labelTalk");
            label->setAnchorPoint({0, 0});
            scroll->addChild(label);
        }
        // Mails carry no sender and may hold another player's words.
        const plat::Size size = label->setRichLabel(m.content, plat::Value(""), kFontSize, {}, true);
        // The label is anchored at its bottom left, so short text has to be lifted to start at the
        // top: a height of 120 gives an inner height of 200 and y = 80. A height of 500 makes the
        // inner area 500 and y = 0, and the text scrolls.
        const float inner = std::max(kViewHeight, size.height);
        scroll->setInnerContainerSize({kViewWidth, inner});
        label->setPosition(0, inner - size.height);
        scroll->jumpToTop();
    }
    setText(root, "text_mail_title", m.title);
    setText(root, "text_mail_time", updateTime(m.date));
    for (int k = 1; k <= kCells; ++k) {
        auto cell = find(root, "img_mailIcon_" + std::to_string(k));
        if (!cell) continue;
        // Cell k shows attachment k - 1: with two attachments, cells 1 and 2 are shown and 3 to 5
        // hidden. Once the attachments are taken all five are hidden. A sixth attachment has no
        // cell.
        const bool has = size_t(k) <= m.item.size();
        cell->setVisible(has && m.isReceive == 0);
        if (has) UIItem::getItemOfType(cell, m.item[size_t(k - 1)].id, m.item[size_t(k - 1)].count);
    }
}

void PanelMail::onTakeButton() {
    auto button = find(mRoot.lock(), "btn_get_award");
    const NetMail* m = mail(mPushItemIdx);
    if (m && button && button->getTag() == MAIL_STATES::RECEIVE) NetClient->getMailAward(m->id);
}

void PanelMail::onDeleteButton() {
    auto button = find(mRoot.lock(), "btn_delete_mail");
    const NetMail* m = mail(mPushItemIdx);
    if (!m || !button) return;
    if (button->getTag() == MAIL_STATES::DELETE) NetClient->deleteMail(m->id);
    else NetClient->alertLocalMsg(kUntaken, "alert");
}

void PanelMail::onCleanButton() {
    if (!NetClient) return;
    // Loops over a copy, so a change to the client's list during a request cannot break the
    // iteration.
    const std::vector<NetMail> all = NetClient->mails;
    for (const NetMail& m : all) {
        // Mails with attachments still waiting are kept, and each of them raises its own notice.
        if (m.isReceive != 0 || m.item.empty()) NetClient->deleteMail(m.id);
        else NetClient->alertLocalMsg(kUntaken, "alert");
    }
}

void PanelMail::onTakeAllButton() {
    if (!NetClient) return;
    // Copied for the same reason as in onCleanButton; here the request goes out for each mail,
    // with or without attachments.
    const std::vector<NetMail> all = NetClient->mails;
    for (const NetMail& m : all) NetClient->getMailAward(m.id);
}

}  // namespace app
