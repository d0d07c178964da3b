/*
 * Checks what the chat input sends. Text gets in by typing, by picking an item or emoticon or by
 * the position button; sendMsg turns placeholders and the pending position into link markup, and
 * the result is read from the messages sent or the alerts raised. The tests share two bag items, a
 * sword and a potion, and set a guild title and name where the guild tab's permission matters.
 */
#include "platform/native/world_messages.h"
#include "src/app/panels/social/chat/chat_composer.h"
#include "tests/app/panels/social/chat/chat_fixture.h"

namespace chattest {
namespace {

namespace w = plat::world;
using app::chat::execItemString;
using app::chat::itemMarkup;

class Composer : public Chat {
protected:
    void SetUp() override {
        Chat::SetUp();
        cache({equipment(kSword, 1, [](ItemDef& d) { d.mName = "屠龙"; }),
               def(kPotion, ITEM_TYPE_DRUG, [](ItemDef& d) { d.mName = "金创药"; })});
        // The sword at position -2 carries 7 and 2, the two numbers its link must show. The potion
        // has neither, so its link is built with 0 and 0.
        place({item(-2, kSword, 1, 7), item(3, kPotion, 5)});
        app::NetClient->mItems[-2].mZLevel = 2;
    }
    // The own avatar with a guild title and name, on map "m2" cell (2, 2).
    void guild(int title, const std::string& name) {
        world->deliver(plat::wmsg::write(
            plat::wmsg::GhostAttr{7, {{w::net_guild_title, plat::Value(title)}, {w::net_guild_name, plat::Value(name)}}}));
        // Lets the delivered attributes reach the client before a test opens the chat.
        step(1);
    }
    app::chat::ChatComposer& composer() { return chat()->composer(); }
    // The texts sent on the chat channels since the last read.
    std::vector<std::string> said(const std::vector<uint16_t>& ids) {
        std::vector<std::string> out;
        for (auto& b : sent(ids)) out.push_back(b.readString());
        return out;
    }
    static constexpr int kSword = 10001, kPotion = 20001;
};

TEST_F(Composer, PlaceholdersBecomeAtMostThreeItemLinks) {
    const std::string sword = itemMarkup("屠龙", 7, 2);
    struct Case {
        const char* text;
        std::string out;
    };
    // A placeholder holds a name and a position. For ##屠龙,-2## the name is a known item and the
    // bag has it at -2, so a link results. If the bag does not agree, the bare name remains, and
    // an unknown name leaves nothing. The fourth of four placeholders is past the limit and
    // becomes the name too. A lone ## stays as typed.
    const Case cases[] = {
        {"see ##屠龙,-2##,", "see " + sword + ","},
        {"##屠龙,-2####屠龙,-2####屠龙,-2####屠龙,-2##", sword + sword + sword + "屠龙"},
        {"##屠龙,3##", "屠龙"},            // another item at that position
        {"##屠龙,9##", "屠龙"},            // nothing there any more
        {"##屠龙,x##", "屠龙"},            // a position that is no number
        {"##无名,3##", ""},                // no definition of that name
        {"a##屠龙##b", "ab"},              // no comma
        {"a####b", "ab"},
        {"##金创药,3##", itemMarkup("金创药", 0, 0)},
        {"open ## only", "open ## only"},
        {"##屠龙,-2,extra##", sword},
    };
    openChat({{"tab", 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(execItemString(c.text), c.out);
    }
}

TEST_F(Composer, SendingTurnsTheInputIntoTheLineOfItsChannel) {
    struct Case {
        const char* name;
        int tab;
        std::string input;
        int title;
        const char* guildName;
        std::vector<uint16_t> ids;
        std::vector<std::string> texts;
        const char* notice;
        bool inputKept;
    };
    // A refused guild line still empties the input, while text made of nothing but tags stays in
    // it. A title alone is not enough: 200 without a guild name is refused, as is 101 with one.
    const Case cases[] = {
        {"tags between letters go", 2, "a<b>x</b>c", 0, "", {msg::cReqWorldChat}, {"axc"}, nullptr, false},
        {"only tags: nothing, input kept", 2, "<b></b>", 0, "", {}, {}, nullptr, true},
        {"a placeholder becomes a link", 2, "##屠龙,-2##,", 0, "", {msg::cReqWorldChat},
         {itemMarkup("屠龙", 7, 2) + ","}, nullptr, false},
        {"@ goes raw", 2, "@cmd ##屠龙,-2##", 0, "", {msg::cReqWorldChat}, {"@cmd ##屠龙,-2##"}, nullptr, false},
        {"a guild member speaks", 3, "hi", 102, "Wolves", {msg::cReqGuildChat}, {"hi"}, nullptr, false},
        {"an applicant is refused", 3, "hi", 101, "Wolves", {}, {}, "你还没有帮会！", false},
        {"no guild name is refused", 3, "hi", 200, "", {}, {}, "你还没有帮会！", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guild(c.title, c.guildName);
        openChat({{"tab", c.tab}});
        const size_t alerts0 = alerts().size();
        composer().setText(c.input);
        composer().sendMsg();
        EXPECT_EQ(said(c.ids), c.texts);
        auto shown = alerts();
        ASSERT_EQ(shown.size(), alerts0 + (c.notice ? 1 : 0));
        if (c.notice) { EXPECT_EQ(shown.back(), c.notice); }
        EXPECT_EQ(composer().text(), c.inputKept ? c.input : "");
        close("panel_chat");
        step(1);
        advance(11);  // past the world interval
    }
}

TEST_F(Composer, ThePositionIsLinkedWhereItsTextStillStandsAndKeptOnAGuildRefusal) {
    app::NetClient->mNetMap.mMapID = plat::Value("m2");
    // The name holds characters that have a meaning in search patterns, so the text must be
    // matched character by character.
    app::NetClient->mNetMap.mName = "比奇(1)*[城]+";
    guild(101, "Wolves");
    openChat({{"tab", 3}});
    composer().setText("at");
    composer().insertPosition();
    ASSERT_TRUE(composer().pending());
    const std::string text = "比奇(1)*[城]+ 2,2";
    EXPECT_EQ(composer().text(), "at " + text + " ");
    composer().sendMsg();
    EXPECT_EQ(alerts().back(), "你还没有帮会！");
    EXPECT_TRUE(composer().pending());  // kept for the next try
    close("panel_chat");
    step(1);
    openChat({{"tab", 2}});
    composer().insertPosition();
    // The refused send emptied the box, so the text now starts with a blank. The position stands
    // in it twice, the second time with an x right behind it, and both places must become links.
    composer().setText(composer().text() + "and " + text + "x");
    composer().sendMsg();
    const std::string link = "<a underline=00ff00 color=#00ff00 href='event:local_goto_m2_2_2'>" + text + "</a>";
    EXPECT_EQ(said({msg::cReqWorldChat}), std::vector<std::string>{" " + link + " and " + link + "x"});
    EXPECT_FALSE(composer().pending());
}

TEST_F(Composer, TheReturnKeyDropsBlanksUnlessTheTextStartsWithAnAt) {
    openChat({{"tab", 2}});
    auto box = composer().editBox();
    ASSERT_TRUE(box);
    for (auto [in, out] : {std::pair{"a b  c", "abc"}, std::pair{"@a b", "@a b"}}) {
        box->setText(in);
        box->openKeyboard();
        box->submit();
        EXPECT_EQ(box->getText(), out);
    }
}

TEST_F(Composer, TheNetworkClientsLimitsHoldForTheComposer) {
    openChat({{"tab", 2}});
    const std::string limit(511, 'a');
    composer().setText(limit + "a");
    composer().sendMsg();
    EXPECT_EQ(said({}), std::vector<std::string>{});
    EXPECT_EQ(alerts().back(), app::Const::str_msg_too_long);
    EXPECT_EQ(composer().text(), "");  // emptied after the client's refusal too
    // The text refused for its length started no waiting time, so this one goes out at once. Nine
    // seconds later one second is still missing. That refused try does not begin the wait anew,
    // since the next one passes at ten.
    composer().setText(limit);
    composer().sendMsg();
    EXPECT_EQ(said({msg::cReqWorldChat}), std::vector<std::string>{limit});
    advance(9);
    composer().setText("again");
    composer().sendMsg();
    EXPECT_EQ(said({}), std::vector<std::string>{});
    EXPECT_EQ(alerts().back(), "距下次世界频道发言1秒");
    advance(1);
    composer().setText("again");
    composer().sendMsg();
    EXPECT_EQ(said({msg::cReqWorldChat}), std::vector<std::string>{"again"});
}

TEST_F(Composer, TheDrawerSlidesTheScreenAndItsPagesFillFromTheBag) {
    openChat({{"tab", 2}});
    auto root = chat()->root();
    const float y = root->getPositionY();
    composer().setEmojVisible();
    // Lets the slide run to its end before the position is read.
    advance(0.25);
    step(2);
    EXPECT_FLOAT_EQ(root->getPositionY(), y + app::chat::kDrawerHeight);
    EXPECT_TRUE(composer().isShow());
    composer().showBag();
    EXPECT_EQ(composer().bagPositions(), (std::vector<int>{-2, 3}));
    EXPECT_FALSE(find("emoj_bg")->isVisible());
    // Picks are added behind the text: the item as its placeholder with a comma after it, the
    // emoticon as its code /20.
    composer().clickItem(3);
    composer().addEmoticon(20);
    EXPECT_EQ(composer().text(), "##金创药,3##,/20");
    composer().showEmoticons();
    EXPECT_TRUE(find("emoj_bg")->isVisible());
    ASSERT_TRUE(find("emoji20"));
    composer().setEmojVisible();
    advance(0.25);
    step(2);
    EXPECT_FLOAT_EQ(root->getPositionY(), y);
    EXPECT_FALSE(composer().isShow());
}

}  // namespace
}  // namespace chattest
