/*
 * Tests the mail screen from the outside: a test puts a mail list into the network client, raises
 * the event that announces it, steps the frames and then reads back widgets, sent requests and
 * recorded events. The screen keeps no answers of its own here, so a state such as "attachments
 * taken" appears when a test supplies a new list. Requests pile up between checks, which means a
 * test has to account for the list request of opening and for the read request that follows a
 * non-empty redraw. Ages and times rest on the clock that the fixture pins.
 */
#include "platform/core/director.h"
#include "platform/ui/image_view.h"
#include "platform/ui/scroll_view.h"
#include "src/app/panels/social/mail/PanelMail.h"
#include "src/app/ui/UIRichLabel.h"
#include "tests/app/panels/social/social_fixture.h"

namespace socialtest {
namespace {

using app::NetMail;
using app::PanelMail;

constexpr int64_t kNow = 1478243220;  // 2016-11-04 07:07 UTC
constexpr int kDay = 86400;

// Builds a mail whose age is measured back from kNow; a negative age puts its date in the future.
// Attachment i gets id 1000 + i and count i + 1, so two items are {1000, 1} and {1001, 2}, and
// itemCount is kept equal to the vector's size. Mind the argument order: isReceive comes before
// isOpen.
NetMail mail(const std::string& id, int ageSeconds, int items = 0, int isReceive = 0, int isOpen = 0) {
    NetMail m;
    m.id = id;
    m.title = "title " + id;
    m.content = "text of " + id;
    m.date = int(kNow - ageSeconds);
    m.isOpen = isOpen;
    m.isReceive = isReceive;
    for (int i = 0; i < items; ++i) m.item.push_back({1000 + i, i + 1});
    m.itemCount = items;
    return m;
}

class Mail : public Social {
protected:
    // The clock is pinned so that kNow minus a mail's date is an exact age. The three events are
    // recorded before a screen opens, so that tests can read back what opening and drawing raise.
    void SetUp() override {
        Social::SetUp();
        clock().pinWallSeconds(kNow);
        clock().setUtcOffsetSeconds(8 * 3600);
        record(app::EVENT_SHOW_REDPOINT);
        record(app::EVENT_REMOVE_REDPOINT);
        record(app::EVENT_SHOW_BOTTOM);
    }
    static plat::Clock& clock() { return plat::Director::instance().getClock(); }
    // Null when the module is absent or of another type. The manager still returns the panel after
    // it was closed, which the closed-screen test depends on.
    std::shared_ptr<PanelMail> screen() {
        return std::dynamic_pointer_cast<PanelMail>(panels().module("main_mail"));
    }
    // An ASSERT that fails in here returns from this helper alone; the calling test goes on with
    // its next line.
    void openMail() {
        // The attachment cells' definitions, so that no definition request goes out.
        for (int t = 1000; t < 1010; ++t) cache({itemscreens::def(t, app::Const::ITEM_TYPE_OTHER)});
        open("main_mail");
        step(2);
        ASSERT_TRUE(screen() && screen()->root());
    }
    // A new list from the network client, as its reader raises it.
    void mailbox(std::vector<NetMail> mails) {
        // The list has to be in place before the event is raised, because the event carries no
        // mails. Its need2SelectFirst is false, yet the tests expect the first mail to be selected
        // after the redraw.
        app::NetClient->mails = std::move(mails);
        app::NetClient->dispatchEvent(app::EVENT_GET_MAILS, {{"need2SelectFirst", false}});
        step(2);  // rows are filled a frame after they are placed
    }
    // The ids of the mail requests (by message id) sent since the last check.
    std::vector<std::pair<uint16_t, std::string>> mailRequests(const std::vector<uint16_t>& ids) {
        // The bodies come back parallel to the ids asked for, so ids[i] tells how to read
        // bodies[i]. A deletion carries an int ahead of the mail id, which must be read off first
        // or the string would start at the wrong place. A list request has no mail id and is
        // reported as an empty string.
        std::vector<std::pair<uint16_t, std::string>> out;
        auto bodies = sent(ids);
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (ids[i] == msg::cReqDeleteMail) bodies[i].readInt();
            out.push_back({ids[i], ids[i] == msg::cReqGetMails ? "" : bodies[i].readString()});
        }
        return out;
    }
    plat::WidgetPtr mailRow(int i) { return row("list_mails", i); }
    bool pressNamed(const std::string& name) { return press(std::dynamic_pointer_cast<plat::Widget>(find(name))); }
};

TEST_F(Mail, DaysLeftFollowTheAgeAndDrawingDeletesNothing) {
    struct Case {
        double ageDays;
        const char* label;  // nullptr: hidden
    };
    // The label is 15 minus the age in days, rounded down: 10.2 days leave 4.8, shown as 4. At
    // exactly 15.0 the result is 0 and still shows, while 16 gives -1 and hides the label. A mail
    // dated one day ahead gives 16, and one 7000 days ahead would give 7015 but is held at 999. An
    // age of 20000 days makes the date negative, which still fits the int field.
    const Case cases[] = {
        {10.2, "剩余4天"}, {14.5, "剩余0天"}, {14.99, "剩余0天"}, {15.0, "剩余0天"},
        {16, nullptr},     {-1, "剩余16天"},  {-7000, "剩余999天"}, {20000, nullptr},
    };
    openMail();
    // Starts with the list request of opening and grows by one read per case. The mails are built
    // with isOpen 1, so a mail already marked as read is still requested again when a redraw
    // selects it.
    std::vector<uint16_t> expected{msg::cReqGetMails};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ageDays);
        mailbox({mail("m", int(c.ageDays * kDay), 0, 0, 1)});
        auto r = mailRow(1);
        ASSERT_TRUE(r);
        EXPECT_EQ(shownIn(r, "lbl_day_remain"), c.label != nullptr);
        if (c.label) { EXPECT_EQ(text(r, "lbl_day_remain"), c.label); }
        expected.push_back(msg::cReqOpenMail);
    }
    // Only the list request and the reads of the selected mail: no row asks for a
    // deletion, not even one at 剩余0天 (expiry is the server's).
    sent(expected);
    // The two ends of a 32-bit date: the oldest gives plain -1 and not a huge negative count, the
    // latest gives the cap.
    EXPECT_EQ(PanelMail::daysLeft(kNow, int64_t(INT32_MIN)), -1);
    EXPECT_EQ(PanelMail::daysLeft(kNow, int64_t(INT32_MAX)), PanelMail::kMaxDaysShown);
}

TEST_F(Mail, EveryRedrawSelectsTheFirstMailAndReadsIt) {
    openMail();
    // The redraw selects row 1 by itself; pressing row 3 then has to move the highlight and give
    // row 1 its touch back, or it could not be chosen again.
    mailbox({mail("a", kDay), mail("b", kDay, 2), mail("c", 2 * kDay, 3)});
    EXPECT_TRUE(shownIn(mailRow(1), "img_highlight"));
    EXPECT_FALSE(mailRow(1)->isTouchEnabled());  // the selected row takes no touch
    ASSERT_TRUE(press(mailRow(3)));
    EXPECT_EQ(screen()->pushItemIdx(), 3);
    EXPECT_FALSE(shownIn(mailRow(1), "img_highlight"));
    EXPECT_TRUE(mailRow(1)->isTouchEnabled());
    EXPECT_EQ(text("text_mail_title"), "title c");
    // The take of the third mail comes back as a new list: the first mail again.
    auto taken = app::NetClient->mails;
    // The copy was taken after the third mail was pressed, so it carries whatever the screen wrote
    // into the client's list by then.
    taken[2].isReceive = 1;
    mailbox(taken);
    EXPECT_EQ(screen()->pushItemIdx(), 1);
    EXPECT_EQ(text("text_mail_title"), "title a");
    // The whole sequence in order: the list on opening, a on the first redraw, c on the press, and
    // a once more on the second redraw.
    EXPECT_EQ(mailRequests({msg::cReqGetMails, msg::cReqOpenMail, msg::cReqOpenMail, msg::cReqOpenMail}),
              (std::vector<std::pair<uint16_t, std::string>>{
                  {msg::cReqGetMails, ""}, {msg::cReqOpenMail, "a"}, {msg::cReqOpenMail, "c"}, {msg::cReqOpenMail, "a"}}));
    // Mail c was built with isOpen 0 and the test never sets it, so the 1 was written by the
    // screen when c was read, without an answer from the server.
    EXPECT_EQ(app::NetClient->mails[2].isOpen, 1);
}

TEST_F(Mail, ReadMarksAndAttachmentCells) {
    openMail();
    // The second mail has two items with isReceive 1 and isOpen 0, which separates "taken" from
    // "opened". The third has neither flag and no items, so it is the one that stays unread. Ids
    // 1000 to 1006 of the first lie within the definitions that openMail caches.
    mailbox({mail("seven", kDay, 7), mail("taken", kDay, 2, 1, 0), mail("plain", kDay)});
    // Seven attachments: five cells, the take button.
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(find("img_mailIcon_" + std::to_string(k))->isVisible()) << k;
    EXPECT_TRUE(find("btn_get_award")->isVisible());
    EXPECT_EQ(text(mailRow(1), "lbl_read_flag"), "(已读)");  // just read
    // Attachments taken: no cell, reads as read though never opened, only deletion.
    EXPECT_EQ(text(mailRow(2), "lbl_read_flag"), "(已读)");
    auto frame = std::dynamic_pointer_cast<plat::ImageView>(mailRow(2));
    EXPECT_EQ(frame->getImage().name, "img_mail_item_read");
    EXPECT_EQ(text(mailRow(3), "lbl_read_flag"), "(未读)");
    EXPECT_EQ(std::dynamic_pointer_cast<plat::ImageView>(mailRow(3))->getImage().name, "img_mail_item_unread");
    ASSERT_TRUE(press(mailRow(2)));
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(find("img_mailIcon_" + std::to_string(k))->isVisible()) << k;
    EXPECT_FALSE(find("btn_get_award")->isVisible());
    // The screen's flag follows the selected mail, here the second one.
    EXPECT_EQ(screen()->isReceive(), 1);
}

TEST_F(Mail, ButtonsSendOneRequestOrOneNoticePerMail) {
    openMail();
    mailbox({mail("gift", kDay, 2), mail("old", kDay), mail("gift2", kDay, 1)});
    // The result is dropped on purpose of the call's other effect: it clears the opening's
    // requests, so that later checks see button presses alone.
    mailRequests({msg::cReqGetMails, msg::cReqOpenMail});
    // Delete on a mail still holding attachments: refused.
    ASSERT_TRUE(pressNamed("btn_delete_mail"));
    EXPECT_EQ(alerts(), std::vector<std::string>{"还有附件未提取！"});
    // The take is a request and nothing answers it, so "gift" still counts as holding its two
    // attachments in the steps below.
    ASSERT_TRUE(pressNamed("btn_get_award"));
    EXPECT_EQ(mailRequests({msg::cReqReceiveMailItems}),
              (std::vector<std::pair<uint16_t, std::string>>{{msg::cReqReceiveMailItems, "gift"}}));
    // "清理邮箱": one deletion, a notice for each of the two others.
    ASSERT_TRUE(pressNamed("btn_clean_mails"));
    EXPECT_EQ(mailRequests({msg::cReqDeleteMail}),
              (std::vector<std::pair<uint16_t, std::string>>{{msg::cReqDeleteMail, "old"}}));
    // The refusal of the single deletion is still in the list: 1 + 2 = 3.
    EXPECT_EQ(alerts().size(), 3u);
    // "一键提取": one take per mail, attachments or not.
    ASSERT_TRUE(pressNamed("btn_onekey_award"));
    EXPECT_EQ(mailRequests({msg::cReqReceiveMailItems, msg::cReqReceiveMailItems, msg::cReqReceiveMailItems}),
              (std::vector<std::pair<uint16_t, std::string>>{{msg::cReqReceiveMailItems, "gift"},
                                                            {msg::cReqReceiveMailItems, "old"},
                                                            {msg::cReqReceiveMailItems, "gift2"}}));
    // A mail without attachments deletes; the take button does nothing in that state.
    ASSERT_TRUE(press(mailRow(2)));
    ASSERT_TRUE(pressNamed("btn_delete_mail"));
    EXPECT_EQ(mailRequests({msg::cReqOpenMail, msg::cReqDeleteMail}),
              (std::vector<std::pair<uint16_t, std::string>>{{msg::cReqOpenMail, "old"}, {msg::cReqDeleteMail, "old"}}));
    // The handler is called directly instead of through the button, so the check covers its own
    // guard; the empty request list then states that nothing was sent.
    screen()->onTakeButton();
    mailRequests({});
}

TEST_F(Mail, ReadingQueuedMailsUpdatesRedDotEight) {
    openMail();
    auto& queue = app::NetClient->tipsQueue("tip_mail").asList();
    // The queue must be filled before the list arrives, because the redraw reads x at once and
    // takes it out.
    queue = {plat::Value("x"), plat::Value("y")};
    // Show events raised up to here are skipped below by starting the slice at this count.
    const size_t shownBefore = events(app::EVENT_SHOW_REDPOINT).size();
    mailbox({mail("x", kDay), mail("y", kDay)});
    // Mail x read on the redraw: y still waits.
    ASSERT_EQ(app::NetClient->tipsQueue("tip_mail").asList().size(), 1u);
    EXPECT_EQ(app::NetClient->tipsQueue("tip_mail").asList()[0].toString(), "y");
    // Counts the red-dot events of level 8, leaving out other levels that may be raised along the
    // way.
    auto lv8 = [](const std::vector<plat::Value>& es) {
        return std::count_if(es.begin(), es.end(), [](const plat::Value& e) { return e["lv"].asInt() == 8; });
    };
    auto shown = events(app::EVENT_SHOW_REDPOINT);
    // Reading x leaves y waiting, so the dot is raised once more and not removed; removal comes
    // when reading y empties the queue.
    EXPECT_EQ(lv8({shown.begin() + long(shownBefore), shown.end()}), 1);
    EXPECT_EQ(lv8(events(app::EVENT_REMOVE_REDPOINT)), 0);
    ASSERT_TRUE(press(mailRow(2)));
    EXPECT_TRUE(app::NetClient->tipsQueue("tip_mail").asList().empty());
    EXPECT_EQ(lv8(events(app::EVENT_REMOVE_REDPOINT)), 1);
    // Closing empties the queue and drops the bottom bar's mail button.
    app::NetClient->tipsQueue("tip_mail").asList().push_back(plat::Value("z"));
    close("main_mail");
    step(1);
    EXPECT_TRUE(app::NetClient->tipsQueue("tip_mail").asList().empty());
    auto bottom = events(app::EVENT_SHOW_BOTTOM);
    ASSERT_FALSE(bottom.empty());
    EXPECT_EQ(bottom.back()["str"].toString(), "tip_mail");
    EXPECT_TRUE(bottom.back()["noAction"].truthy());
}

TEST_F(Mail, AClosedScreenIgnoresNewLists) {
    openMail();
    // An empty list has no first mail: the notice replaces the content box, and no read request
    // goes out, as the check further down confirms.
    mailbox({});
    EXPECT_TRUE(find("lbl_no_mails")->isVisible());
    EXPECT_FALSE(find("box_mail_content")->isVisible());
    EXPECT_TRUE(find("btn_clean_mails")->isVisible());
    close("main_mail");
    step(1);
    // The client's list does change here, but the screen draws no row and keeps its index at 1.
    mailbox({mail("late", kDay)});
    EXPECT_FALSE(screen()->openState());
    EXPECT_EQ(screen()->pushItemIdx(), 1);
    EXPECT_EQ(table("list_mails")->getModelByIndex(1), nullptr);
    mailRequests({msg::cReqGetMails});  // no read of "late"
    openMail();
    // Opening again asks for the list anew. There is no read of "late" either, as drawing waits
    // for the list event.
    EXPECT_EQ(mailRequests({msg::cReqGetMails}).size(), 1u);
}

TEST_F(Mail, TheMailTimeReadsInLocalTwelveHourForm) {
    struct Case {
        int64_t utc;
        const char* text;
    };
    // The zone is UTC+8.
    const Case cases[] = {
        {1478243220, "2016年11月04日  下午03:07"},
        {1478188800, "2016年11月04日  上午12:00"},
        {1478232000, "2016年11月04日  下午12:00"},
        {1478231999, "2016年11月04日  上午11:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(PanelMail::updateTime(c.utc), c.text) << c.utc;
}

TEST_F(Mail, TextStartsAtTheTopForShortAndLongMails) {
    openMail();
    NetMail longMail = mail("long", kDay);
    // One run of 3000 letters without a space, so wrapping cannot lean on word breaks.
    longMail.content = std::string(3000, 'x');
    NetMail shortMail = mail("short", kDay);
    auto scroll = std::dynamic_pointer_cast<plat::ScrollView>(find("scroll_mail_content"));
    ASSERT_TRUE(scroll);
    // Heights count upwards, so text at the top means that the label's upper edge meets the inner
    // container's height. The container's y must then be the view minus the inner height: a view
    // of 300 over 1000 of content would sit at -700, and content that just fills the view at 0.
    auto atTop = [&] {
        auto label = screen()->labelTalk();
        ASSERT_TRUE(label);
        const float inner = scroll->getInnerContainerSize().height;
        EXPECT_FLOAT_EQ(label->getPositionY() + label->getContentSize().height, inner);
        EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().y, PanelMail::kViewHeight - inner);
    };
    // Long before short checks that the inner height shrinks back to the view; the reversed list
    // below checks that it grows again when a long mail is chosen by a press.
    mailbox({longMail, shortMail});
    EXPECT_GT(scroll->getInnerContainerSize().height, PanelMail::kViewHeight);
    atTop();
    ASSERT_TRUE(press(mailRow(2)));
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, PanelMail::kViewHeight);
    atTop();
    mailbox({shortMail, longMail});
    ASSERT_TRUE(press(mailRow(2)));
    atTop();
    EXPECT_FLOAT_EQ(screen()->labelTalk()->getContentSize().width <= PanelMail::kViewWidth - PanelMail::kTextRoom, true);
}

TEST_F(Mail, MailTextLinksAreMarkedAsAnotherPlayersWords) {
    openMail();
    NetMail m = mail("link", kDay);
    m.content = "<a href=event:open_panel_bag>go</a>";
    mailbox({m});
    auto label = screen()->labelTalk();
    ASSERT_TRUE(label);
    bool marked = false;
    // The mark sits on an element's node as a property. Its presence is what counts, not its
    // value, and one marked element is enough.
    for (const auto& e : label->richlabel->getElements())
        if (e.node && !e.node->getProp(app::utilapp::kUntrustedLink).isNil()) marked = true;
    EXPECT_TRUE(marked);
}

}  // namespace
}  // namespace socialtest
