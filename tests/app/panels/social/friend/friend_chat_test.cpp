/*
 * Follows private chat both ways: from the client's message history to the bubbles on the friends
 * screen, and from the composer to the messages sent. The tests write history lines and recent
 * contacts into the network client, open the screen, settle on a contact and read the rows as
 * pairs of template and shown name. The contact in view decides both which lines appear and who
 * gets the next one. The client's records outlive a closed screen, so a test that opens it
 * repeatedly clears them first.
 */
#include "src/app/const.h"
#include "src/app/panels/social/chat/chat_composer.h"
#include "src/app/panels/social/friend/friend_chat.h"
#include "tests/app/panels/social/friend/friend_fixture.h"

namespace friendtest {
namespace {

namespace fc = app::friend_chat;
using Bubbles = std::vector<std::pair<std::string, std::string>>;

class PrivateChat : public Friends {
protected:
    void SetUp() override {
        Friends::SetUp();
        // Both have the same title and online state, so the level decides the order on the friends
        // page: cid with 30 is row 1, ann with 20 is row 2.
        relation("ann", 100, 1, 20);
        relation("cid", 100, 1, 30);
    }
    // A private line as the network client records it: history, then the recent contacts.
    void arrives(const NetChat& line) {
        // The line must carry a name, since it is dereferenced for the recent contacts.
        app::NetClient->addToMsgHistory(line);
        app::NetClient->addChatRecentPlayer(*line.m_strName);
        step(1);
    }
    void send(const std::string& text) {
        screen()->conversation().composer().setText(text);
        screen()->conversation().composer().sendMsg();
    }
};

TEST_F(PrivateChat, SelectingAContactShowsTheirPrivateLinesInOrder) {
    history({privateLine("ann", "hi"), said(app::Const::str_chat_world, "ann", "world line"),
             privateLine("ann", "hello ann", true), privateLine("cid", "other"), privateLine("ann", "bye")});
    openFriends();
    screen()->switchPage(2);
    // With the target emptied, what is shown below comes from the two selections and not from an
    // earlier choice.
    app::NetClient->m_strPrivateChatTarget.clear();
    screen()->selectContact(1);  // cid, level 30, first
    screen()->selectContact(2);
    // Two of the five lines stay out: cid's, and the world line although ann wrote it. The own
    // line is filed under ann, its addressee, but shows "me".
    EXPECT_EQ(bubbles(), (Bubbles{{"chatother", "ann"}, {"chatself", "me"}, {"chatother", "ann"}}));
    // Someone the client knows nothing of: an empty view.
    screen()->conversation().refresh("ghost");
    EXPECT_TRUE(bubbles().empty());
}

TEST_F(PrivateChat, AtMostFortyNineRowsStay) {
    for (int i = 0; i < 60; ++i) app::NetClient->mChatHistroy.push_back(privateLine("ann", "n" + std::to_string(i)));
    openFriends();
    screen()->switchPage(2);
    screen()->conversation().refresh("ann");
    auto list = screen()->conversation().view();
    ASSERT_EQ(list->getItems().size(), size_t(fc::kMaxRows));
    EXPECT_EQ(text(list->getItems().back(), "lbl_name"), "ann");
}

TEST_F(PrivateChat, TheBubbleWidthCountsBytesCharactersFacesAndItemNames) {
    const std::string face = app::Const::expressions_item[0].first;
    struct Case {
        std::string text;
        float width;
    };
    // The widths fit 6 for each byte plus 6 for each character: "a" is 1 and 1, so 12; "中" is 3
    // bytes and 1 character, so 24, as wide as "ab". A face takes 5 off, and an item link counts
    // by its name alone, giving 24 for "剑". A hundred letters would make 1200 but stop at 380, and
    // an empty text still gets 10.
    const Case cases[] = {
        {"", 10},
        {"a", 12},
        {"ab", 24},
        {"中", 24},
        {face, float(face.size() * 2 * 6 - 5)},
        {"<item src=\"剑,1,2\"/>", 24},
        {std::string(100, 'x'), 380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(fc::bubbleWidth(c.text), c.width);
    }
    // The length is in thousandths of a second and rounds up: 900 gives 1, 3200 gives 4. A
    // negative length gives 0.
    EXPECT_EQ(fc::voiceTime(900), "1''");
    EXPECT_EQ(fc::voiceTime(3200), "4''");
    EXPECT_EQ(fc::voiceTime(-5), "0''");
}

TEST_F(PrivateChat, AVoiceBubbleShowsItsTimeAndHandsItselfToThePlayback) {
    NetChat voice = privateLine("ann", "");
    voice.httpPath = "https://voice.example/a.amr";
    voice.duration = 900;
    history({voice});
    openFriends();
    screen()->switchPage(2);
    screen()->conversation().refresh("ann");
    auto list = screen()->conversation().view();
    ASSERT_EQ(list->getItems().size(), 1u);
    auto bubble = std::dynamic_pointer_cast<plat::Widget>(list->getItems()[0]->findByName("contentbg"));
    EXPECT_EQ(text(bubble, "chatTime"), "1''");
    auto mark = bubble->findByName("img_voice_chat");
    ASSERT_TRUE(mark);
    EXPECT_FLOAT_EQ(mark->getRotation(), 180);
    EXPECT_EQ(bubble->getContentSize().width, 120 + 27);
    ASSERT_TRUE(press(bubble));
    ASSERT_EQ(played.size(), 1u);
    // Compares addresses: the playback must get the pressed bubble itself, not one with the same
    // content.
    EXPECT_EQ(played[0].get(), bubble.get());
}

// A line of another writer never joins the conversation in view, and the answer goes to
// the contact whose conversation is shown.
TEST_F(PrivateChat, ANewWriterNeverJoinsTheShownConversation) {
    struct Case {
        int page;
        Bubbles shown;       // after cid's line
        const char* answer;  // to whom the next send goes
    };
    const Case cases[] = {
        // The recent contacts follow the new writer: cid's row selects itself.
        {1, {{"chatother", "cid"}}, "cid"},
        // The friends page stays with ann.
        {2, {{"chatother", "ann"}}, "ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The cases share one client. Without this, cid's line from the first case would already
        // be there when the second expects ann's alone.
        app::NetClient->mChatHistroy.clear();
        app::NetClient->chatRecent.clear();
        arrives(privateLine("ann", "from ann"));
        openFriends();
        screen()->switchPage(c.page);
        ASSERT_EQ(screen()->chatTarget(), "ann");
        ASSERT_EQ(bubbles(), (Bubbles{{"chatother", "ann"}}));
        arrives(privateLine("cid", "from cid"));
        EXPECT_EQ(bubbles(), c.shown);
        // cid wrote last in both cases, yet the reply goes to whoever is in view: cid on page 1,
        // ann on page 2.
        send("reply");
        EXPECT_EQ(privateSent(1), (std::vector<std::pair<std::string, std::string>>{{c.answer, "reply"}}));
        close("main_friend");
        step(1);
    }
}

TEST_F(PrivateChat, TheComposerSendsWithoutAddressesAndOnlyTruthfulItemLinks) {
    cache({equipment(10001, 1, [](ItemDef& d) { d.mName = "屠龙"; }), def(20001, ITEM_TYPE_DRUG)});
    // Position -2 holds the item named "屠龙" and position 3 a different one, so a typed link with
    // that name is true only for -2.
    place({item(-2, 10001, 1, 7), item(3, 20001, 5)});
    openFriends();
    screen()->switchPage(2);
    // With no contact chosen the text brings a notice and is not sent, but the box is emptied all
    // the same.
    send("hello");
    EXPECT_EQ(alerts().back(), fc::kNoTarget);
    EXPECT_EQ(screen()->conversation().composer().text(), "");
    sent({});
    screen()->selectContact(2);  // ann
    struct Case {
        const char* typed;
        std::string out;
    };
    // An address runs from "@" to the next ":" and is cut out whole. "@A: at 10:30" loses "@A:"
    // and keeps its later colon, which has no "@" before it; "mail@" has no colon after it and
    // stays. Text of spaces alone is still sent.
    const Case cases[] = {
        {"@A: at 10:30", " at 10:30"},
        {"@A:hi @B:yo", "hi yo"},
        {"mail@", "mail@"},
        {"   ", "   "},
        {"##屠龙,-2##", app::chat::itemMarkup("屠龙", 7, 0)},
        {"##屠龙,3##", "屠龙"},  // another item lies there now: the plain name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        send(c.typed);
        EXPECT_EQ(privateSent(1), (std::vector<std::pair<std::string, std::string>>{{"ann", c.out}}));
    }
    // A run holds no ">": markup that the input could still carry stays whole.
    EXPECT_EQ(fc::stripAddress("a@b>c:d"), "a@b>c:d");
    EXPECT_EQ(fc::stripAddress("@x:@y:z"), "z");
}

TEST_F(PrivateChat, PrivateChatToOpensTheFriendsScreenWithThatContact) {
    history({privateLine("ann", "hi")});
    app::NetClient->privateChatTo("ann");
    // No screen was opened beforehand; the call has to bring it up itself, so a few steps pass
    // before it is looked for.
    step(3);
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->pageIndex(), 1);
    EXPECT_EQ(screen()->chatTarget(), "ann");
    EXPECT_EQ(bubbles(), (Bubbles{{"chatother", "ann"}}));
    EXPECT_FALSE(isOpen("panel_chat"));
    send("psst");
    // On the private channel to ann, nothing on the guild's.
    EXPECT_EQ(privateSent(1), (std::vector<std::pair<std::string, std::string>>{{"ann", "psst"}}));
}

}  // namespace
}  // namespace friendtest
