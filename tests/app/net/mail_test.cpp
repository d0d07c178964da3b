/*
 * Feeds hand-built mailbox messages to the client and checks what it stores and which events it
 * raises. The helper list() writes a whole mailbox reply; ids(), tips() and redDot() then read
 * back the stored order, the tip queue and the latest red-dot event. Events pile up within a test,
 * so counts are running totals, and names must be registered in SetUp before they can be seen.
 */
#include <string>
#include <vector>

#include "tests/app/net/social_fixture.h"

using namespace app;

namespace {

// Field order matters because the tests fill this by position: {"a", 1, 1, 0, {{5, 1}}} is mail a,
// date 1, opened, not yet taken, with one item of id 5 and count 1. Values left out stay zero, so
// {"a", 1} is unread and has no items.
struct Mail {
    std::string id{};
    int date = 0, isOpen = 0, isReceive = 0;
    std::vector<std::pair<int, int>> items{};
};

class MailTest : public SocialTest {
protected:
    void list(const std::vector<Mail>& mails) {
        deliver(msg::cResGetMails, [&](plat::ByteArray& b) {
            b.writeInt(static_cast<int>(mails.size()));
            for (const Mail& m : mails) {
                b.writeString(m.id);
                b.writeString("title " + m.id);
                b.writeString("text");
                // The number of items must go out last of these four, directly before the id and
                // count pairs, since the reader needs it to know where the next mail starts.
                for (int v : {m.date, m.isOpen, m.isReceive, static_cast<int>(m.items.size())}) b.writeInt(v);
                for (auto [id, n] : m.items) {
                    b.writeInt(id);
                    b.writeInt(n);
                }
            }
        });
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& m : NetClient->mails) out.push_back(m.id);
        return out;
    }
    std::vector<std::string> tips() {
        std::vector<std::string> out;
        for (const auto& v : NetClient->tipsQueue("tip_mail").asList()) out.push_back(v.asString());
        return out;
    }
    std::string redDot() const {
        // Searching from the newest event gives the dot's current state; an empty string means
        // neither event has been recorded yet.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            std::string n = (*it)["name"].asString();
            if (n == EVENT_SHOW_REDPOINT || n == EVENT_REMOVE_REDPOINT) return n;
        }
        return "";
    }
    void SetUp() override {
        SocialTest::SetUp();
        for (const std::string& e : {EVENT_GET_MAILS, EVENT_SHOW_BOTTOM, EVENT_SHOW_REDPOINT, EVENT_REMOVE_REDPOINT,
                              EVENT_CHECK_MAIL_FULL})
            record(e);
    }
};

TEST_F(MailTest, TheListIsSortedUnreadThenItemsToTakeThenNewest) {
    // The newest mail, "read" at 300, must still come last because it is opened and taken. The two
    // unread ones lead by date, 200 before 100, and "items" follows them despite its date of 50.
    list({{"read", 300, 1, 1, {{5, 1}}}, {"old", 100, 0, 0}, {"new", 200, 0, 0}, {"items", 50, 1, 0, {{6, 2}}}});
    EXPECT_EQ(ids(), (std::vector<std::string>{"new", "old", "items", "read"}));
    EXPECT_TRUE(last(EVENT_GET_MAILS)["need2SelectFirst"].asBool());
    EXPECT_EQ(redDot(), EVENT_SHOW_REDPOINT);
    EXPECT_EQ(last(EVENT_SHOW_REDPOINT)["lv"].asInt(), 2051);
    EXPECT_EQ(count(EVENT_CHECK_MAIL_FULL), 1u);
    ASSERT_EQ(NetClient->mails[2].item.size(), 1u);
    EXPECT_EQ(NetClient->mails[2].item[0].count, 2);
}

TEST_F(MailTest, OnlyAChangedCountAnnouncesTheUnreadMails) {
    list({{"a", 1}, {"b", 2}});
    EXPECT_TRUE(tips().empty());  // the first list only sets the count
    EXPECT_EQ(count(EVENT_SHOW_BOTTOM), 0u);
    // The count goes from 2 to 3 and a and b are now opened, so c is the one mail left to
    // announce.
    list({{"a", 1, 1}, {"b", 2, 1}, {"c", 3}});
    EXPECT_EQ(tips(), std::vector<std::string>{"c"});
    EXPECT_EQ(count(EVENT_SHOW_BOTTOM), 1u);
    list({{"a", 1, 1}, {"b", 2, 1}, {"d", 4}});  // same count, a new one replaced another
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(count(EVENT_SHOW_BOTTOM), 1u);
    list({});
    EXPECT_FALSE(last(EVENT_GET_MAILS)["need2SelectFirst"].asBool());
    EXPECT_EQ(redDot(), EVENT_REMOVE_REDPOINT);
    EXPECT_EQ(count(EVENT_SHOW_BOTTOM), 2u);  // the count fell: announced with no tips
}

TEST_F(MailTest, ATakenAttachmentClearsTheRedDot) {
    list({{"a", 1, 1, 0, {{5, 1}}}});
    EXPECT_EQ(redDot(), EVENT_SHOW_REDPOINT);
    auto success = [&](const std::string& id) {
        deliver(msg::cNotifyMailReceiveSuccess, [&](plat::ByteArray& b) { b.writeString(id); });
    };
    // An id that is not in the mailbox must leave the dot as it was.
    success("zzz");
    EXPECT_EQ(redDot(), EVENT_SHOW_REDPOINT);
    success("a");
    EXPECT_EQ(NetClient->mails[0].isReceive, 1);
    EXPECT_EQ(redDot(), EVENT_REMOVE_REDPOINT);
    // The list reply raised this event with the key present, so its absence here proves that
    // taking an attachment raised a newer event without it.
    EXPECT_FALSE(last(EVENT_GET_MAILS).has("need2SelectFirst"));
}

TEST_F(MailTest, AReconnectionKeepsTheMailboxAndARelogInEmptiesIt) {
    list({{"a", 1}});
    NetClient->init();  // reconnection, cross-server
    EXPECT_EQ(ids(), std::vector<std::string>{"a"});
    EXPECT_EQ(NetClient->mailCount, std::optional<int>(1));
    game.cleanGame();  // relogin, reselect, host logout
    EXPECT_TRUE(NetClient->mails.empty());
    // An empty count differs from 0: with 0 stored, the next list of two would look like a change
    // and be announced.
    EXPECT_FALSE(NetClient->mailCount);
    // The next account's first list announces nothing.
    list({{"b", 1}, {"c", 2}});
    EXPECT_TRUE(tips().empty());
}

TEST_F(MailTest, RequestsCarryTheirFields) {
    list({{"a", 1, 0, 0}});
    auto sent = sentBy([&] {
        NetClient->readMail("a");
        NetClient->getMailAward("a");
        NetClient->deleteMail("a");
        // No request is made by hand here: being told of 3 mails while holding one makes the
        // client ask for the list, which is the fourth message.
        deliver(msg::cNotifyMailNum, [](plat::ByteArray& b) { b.writeInt(3); });
    });
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].id, msg::cReqOpenMail);
    EXPECT_EQ(sent[1].id, msg::cReqReceiveMailItems);
    plat::ByteArray del = sent[2].body();
    EXPECT_EQ(del.readInt(), 1);
    EXPECT_EQ(del.readString(), "a");
    EXPECT_EQ(sent[3].id, msg::cReqGetMails);
}

}  // namespace
