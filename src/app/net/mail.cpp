// The mailbox as the server last listed it, in display order. It lives on the client
// itself: a reconnection keeps it, a relogin (game.cleanGame) empties it.
#include "src/app/net/mail.h"

#include <algorithm>

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"

namespace app {

using namespace plat::msg;

namespace {
constexpr int kMailRedDot = 2051;

bool wantsAttention(const NetMail& m) { return m.item.empty() ? m.isOpen == 0 : m.isReceive == 0; }
}  // namespace

void NetClientImpl::getMails() {
    ByteArray ba = BuildBA(cReqGetMails);
    sendMsg(ba);
}

void NetClientImpl::readMail(const std::string& mailId) {
    ByteArray ba = BuildBA(cReqOpenMail);
    ba.writeString(mailId);
    sendMsg(ba);
    checkMailRedPoint();
}

void NetClientImpl::getMailAward(const std::string& mailId) {
    ByteArray ba = BuildBA(cReqReceiveMailItems);
    ba.writeString(mailId);
    sendMsg(ba);
}

void NetClientImpl::deleteMail(const std::string& mailId) {
    ByteArray ba = BuildBA(cReqDeleteMail);
    ba.writeInt(1);
    ba.writeString(mailId);
    sendMsg(ba);
}

void NetClientImpl::checkMailRedPoint() {
    bool any = std::any_of(mails.begin(), mails.end(), wantsAttention);
    dispatchEvent(any ? EVENT_SHOW_REDPOINT : EVENT_REMOVE_REDPOINT, {{"lv", kMailRedDot}, {"index", 1}});
}

void NetClientImpl::clearMailbox() {
    mails.clear();
    mailCount.reset();
}

namespace {

constexpr size_t kMinMailBytes = 3 * 2 + 4 * 4;
constexpr size_t kMailItemBytes = 2 * 4;

// Fields: id, title, content, date, isOpen, isReceive, itemCount, itemCount x (id, count).
NetMail readMail(ByteArray& msg) {
    NetMail m;
    m.id = msg.readString();
    m.title = msg.readString();
    m.content = msg.readString();
    m.date = msg.readInt();
    m.isOpen = msg.readInt();
    m.isReceive = msg.readInt();
    m.itemCount = readCount(msg, kMailItemBytes, "mail attachment");
    for (int i = 0; i < m.itemCount && !msg.isShort(); ++i) {
        MailItem it;
        it.id = msg.readInt();
        it.count = msg.readInt();
        if (m.item.size() < social_caps::kMailItems) m.item.push_back(it);
    }
    return m;
}

// Fields: count, count x mail.
void on_cResGetMails(NetClientImpl& c, ByteArray& msg) {
    int count = readCount(msg, kMinMailBytes, "mail");
    std::vector<NetMail> list;
    for (int i = 0; i < count && !msg.isShort(); ++i) {
        NetMail m = readMail(msg);
        if (list.size() < social_caps::kMails) list.push_back(std::move(m));
    }
    if (msg.isShort()) return;
    bool need2SelectFirst = c.mails.empty();
    bool countChanged = c.mailCount && *c.mailCount != count;
    plat::ValueList& tips = c.tipsQueue("tip_mail").asList();
    tips.clear();
    c.mails.clear();
    // Each mail goes to the front, so the list is in reverse message order before the
    // stable sort.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->isOpen == 0 && countChanged && tips.size() < social_caps::kTipsPerKey) tips.push_back(it->id);
        c.mails.push_back(std::move(*it));
    }
    // The tips follow message order, as the mails were read.
    std::reverse(tips.begin(), tips.end());
    std::stable_sort(c.mails.begin(), c.mails.end(), [](const NetMail& a, const NetMail& b) {
        if (a.isOpen != b.isOpen) return a.isOpen < b.isOpen;
        if (a.isReceive != b.isReceive) return a.isReceive < b.isReceive;
        return a.date > b.date;
    });
    c.dispatchEvent(EVENT_GET_MAILS, {{"need2SelectFirst", need2SelectFirst}});
    if (countChanged) c.dispatchEvent(EVENT_SHOW_BOTTOM, {{"str", "tip_mail"}});
    c.mailCount = count;
    c.checkMailRedPoint();
    c.dispatchEvent(EVENT_CHECK_MAIL_FULL);
}

// Fields: number of mails (not used: the list is asked for).
void on_cNotifyMailNum(NetClientImpl& c, ByteArray& msg) {
    msg.readInt();
    if (msg.isShort()) return;
    c.getMails();
}

// Fields: mail id.
void on_cNotifyMailReceiveSuccess(NetClientImpl& c, ByteArray& msg) {
    std::string id = msg.readString();
    if (msg.isShort()) return;
    for (NetMail& m : c.mails)
        if (m.id == id) m.isReceive = 1;
    c.dispatchEvent(EVENT_GET_MAILS);
    c.checkMailRedPoint();
}

}  // namespace

const MessageGroup& mailGroup() {
    static const MessageGroup group{"mail",
                                    {
                                        {cResGetMails, on_cResGetMails},
                                        {cNotifyMailNum, on_cNotifyMailNum},
                                        {cNotifyMailReceiveSuccess, on_cNotifyMailReceiveSuccess},
                                    }};
    return group;
}

}  // namespace app
