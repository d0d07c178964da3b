/*
 * Drives the chat screen through stored history lines, taps and dispatched events, then checks row
 * counts, drawn text, raised events and reported channels. A screen test stores its lines, opens
 * the panel on a tab and looks rows up by number, counted from 1; a test that reopens the panel
 * calls close and then step(1) first. The last group of tests leaves the screen out and works the
 * list directly in a small view, where positions can be computed by hand.
 */
#include "src/app/panels/social/chat/chat_line.h"
#include "src/app/panels/social/chat/chat_list.h"
#include "src/app/util_text.h"
#include "src/app/world/util_links.h"
#include "tests/app/panels/social/chat/chat_fixture.h"

namespace chattest {
namespace {

using app::Const::str_chat_guild;
using app::Const::str_chat_world;
using app::chat::ChatList;

// Eight lines go into the history and the first tab lists seven of them, so even the widest tab
// leaves a stored line out. The guild tab lists a single one.
TEST_F(Chat, EachTabShowsTheLinesOfItsLabel) {
    NetChat system;
    system.m_strType = app::Const::str_chat_system;
    system.m_uSrcId = 0;
    system.m_strMsg = "server notice";
    NetChat empty = said(str_chat_world, "ann", "");
    history({said(str_chat_world, "ann", "w"), said(str_chat_guild, "bob", "g"),
             said(app::Const::str_chat_private, "cat", "p"), said(app::Const::str_chat_group, "dan", "t"),
             said(app::Const::str_chat_near, "eve", "n"), said(app::Const::str_chat_horn, "fay", "h"), system, empty});
    struct Case {
        int tab;
        int lines;
    };
    for (const Case& c : {Case{1, 7}, Case{2, 2}, Case{3, 1}}) {
        SCOPED_TRACE(c.tab);
        channels.clear();
        openChat({{"tab", c.tab}});
        EXPECT_EQ(chat()->chaIndex(), c.tab);
        EXPECT_EQ(chat()->list().listlen(), c.lines);
        EXPECT_EQ(channels, std::vector<int>{c.tab});
        // The first tab cannot speak: its note shows and the input line hides.
        EXPECT_EQ(find("lblnoinfo")->isVisible(), c.tab == 1);
        EXPECT_EQ(find("inputlayer")->isVisible(), c.tab != 1);
        close("panel_chat");
        step(1);
    }
}

// A wide character counts the full size and a narrow one half, so 【喇叭】hi at 22 gives 4 * 22 + 2 *
// 11 = 110. A label that becomes a picture counts 46 in place of 88, hence 46 + 22 = 68. It is
// replaced at the start of the text; in ab【世界】 it stays text and the width is 110 again.
TEST_F(Chat, TheWidthEstimatePutsInPicturesAndCountsThem) {
    struct Case {
        std::string text;
        double size;
        std::string out;
        double width;
    };
    const std::string pic = "<pic src='img_chat_world'/>";
    std::string codes, pictures;  // one code past the pictures a line shows
    for (int i = 0; i < app::util::kMaxEmoticonPictures; ++i) codes += "/01", pictures += "<pic src='img_em_01'/>";
    // An emoticon picture comes to 31 at both sizes tried: 33 - 2 at size 22 and 24 + 7 at size
    // 16. A code past the limit stays text at its full 33, so the long row is 50 * 31 + 33 = 1583.
    // Item markup counts just its name, 2 * 22 = 44, and font tags count nothing.
    const Case cases[] = {
        {"【喇叭】hi", 22, "【喇叭】hi", 110},
        {"【世界】ab", 22, pic + "ab", 68},
        {"【系统】ab", 22, "<pic src='img_chat_system'/>ab", 68},
        {"【帮会】ab", 22, "<pic src='img_chat_guild'/>ab", 68},
        {"【队伍】ab", 22, "<pic src='img_chat_group'/>ab", 68},
        {"【附近】ab", 22, "<pic src='img_chat_near'/>ab", 68},
        {"【私聊】ab", 22, "<pic src='img_chat_private'/>ab", 68},
        {"ab【世界】", 22, "ab【世界】", 110},
        {"/01/02", 22, "<pic src='img_em_01'/><pic src='img_em_02'/>", 62},
        {"/01", 16, "<pic src='img_em_01'/>", 24 + 7},
        {codes + "/01", 22, pictures + "/01", (153 + 153) * 22 / 4.0 - 50 * 2},
        {"<item src=\"屠龙,1,0\"/>", 22, "<item src=\"屠龙,1,0\"/>", 44},
        {"<font color=#ffffff>一</font>", 16, "<font color=#ffffff>一</font>", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto e = app::chat::callength(c.text, c.size);
        EXPECT_EQ(e.text, c.out);
        EXPECT_DOUBLE_EQ(e.width, c.width);
    }
}

TEST_F(Chat, ALineIsAtLeastThirtyAndAtMostTheViewWide) {
    NetChat tiny;
    tiny.m_strType = "";
    tiny.m_strMsg = "a";
    NetChat wide = said(str_chat_world, "ann", std::string(400, 'x'));
    struct Case {
        const NetChat* line;
        float width;
    };
    for (const Case& c : {Case{&tiny, 30}, Case{&wide, 300}}) {
        auto w = std::dynamic_pointer_cast<app::UIRichLabel>(app::chat::newModelBox(*c.line, "me", 300, nullptr, {}));
        ASSERT_TRUE(w);
        EXPECT_FLOAT_EQ(w->richlabel->getWrapWidth(), c.width);
    }
}

TEST_F(Chat, ANameLinkOpensTheCardOfTheFirstLineWithDetails) {
    // With its job reset, this line has no details for a card, so ann's link finds nothing to
    // open.
    NetChat bare = said(str_chat_world, "ann", "no details");
    bare.m_job.reset();
    NetChat system = said(str_chat_world, "sys", "from the server", 0);
    history({bare, said(str_chat_world, "bob", "hi"), said(str_chat_world, "bob", "again", 43), system,
             said(str_chat_world, "me", "mine")});
    openChat({{"tab", 2}});
    struct Case {
        std::vector<std::string> parts;
        bool opens;
    };
    // A link needs exactly three parts: a fourth is refused even when the third names a known
    // sender, as with bob and x. The player's own name, an unknown or empty one, and the senders
    // ann and sys raise no card either.
    const Case cases[] = {
        {{"local", "chat", "bob"}, true},    {{"local", "chat", "me"}, false},  {{"local", "chat", "a", "b"}, false},
        {{"local", "chat", "gone"}, false},  {{"local", "chat", "bob", "x"}, false},
        {{"local", "chat", "ann"}, false},   {{"local", "chat", "sys"}, false}, {{"local", "chat", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts.size() > 2 ? c.parts[2] : "");
        // The event log keeps what earlier cases raised, so a case is judged by how much the count
        // grows.
        const size_t before = events(app::EVENT_SHOW_TIPS).size();
        plat::ValueList parts;
        for (const auto& p : c.parts) parts.emplace_back(p);
        app::NetClient->dispatchEvent(app::EVENT_TALK_PANEL, {{"result", plat::Value(parts)}});
        auto shown = events(app::EVENT_SHOW_TIPS);
        ASSERT_EQ(shown.size(), before + (c.opens ? 1 : 0));
        if (!c.opens) continue;
        const plat::Value data = shown.back()["data"];
        EXPECT_EQ(shown.back()["str"].toString(), "friendOperate");
        EXPECT_EQ(data["name"].toString(), "bob");
        EXPECT_EQ(data["level"].asInt(), 30);
        EXPECT_EQ(data["job"].asInt(), 101);
        EXPECT_EQ(data["guild"].toString(), "Wolves");
        EXPECT_EQ(data["vip"].asInt(), 2);
    }
}

// What a link may do depends on who wrote it. In a player's words, item markup raises a tip and a
// map link with both coordinates walks, while guild, talk, open-panel and chat links do nothing.
// The sender's name before the words is built by the screen and does act, as the end of the test
// checks.
TEST_F(Chat, LinksInAPlayersWordsOnlyShowOrWalkWhileTheScreensOwnLinksAct) {
    cache({def(5001, ITEM_TYPE_OTHER, [](ItemDef& d) { d.mName = "屠龙"; })});
    std::vector<std::string> walks;
    app::util::linkWalks().startAutoMoveToMap = [&](const std::string& map, int x, int y, int) {
        walks.push_back(map + " " + std::to_string(x) + "," + std::to_string(y));
    };
    struct Case {
        const char* words;
        const char* effect;  // "", "tip" or "walk"
    };
    const Case cases[] = {
        {"<a href='event:guild_Wolves'>join us</a>", ""},
        {"<a href='event:talk_buy'>buy</a>", ""},
        {"<a href='event:local_OpenPanel_act13'>ranks</a>", ""},
        {"<a href='event:local_chat_bob'>bob</a>", ""},
        {"<item src=\"屠龙,5,2\"/>", "tip"},
        {"<a href='event:local_goto_m2_10_12'>here</a>", "walk"},
        {"<a href='event:local_goto_m2_10'>there</a>", ""},
    };
    for (const Case& c : cases) history({said(str_chat_world, "bob", c.words)});
    openChat({{"tab", 2}});
    // Labels count from 1 in the order the history was filled, so this loop must go through the
    // cases in the same order.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        auto l = label(++index);
        ASSERT_TRUE(l);
        auto found = links(*l);
        ASSERT_EQ(found.size(), 2u);  // the sender's name, then the words' link
        const size_t tipsBefore = events(app::EVENT_HANDLE_TIPS).size();
        const size_t closesBefore = events(app::EVENT_CLOSE_PANEL).size();
        walks.clear();
        app::util::touchlink(found[1], "panel_chat");
        EXPECT_EQ(events(app::EVENT_HANDLE_TIPS).size() - tipsBefore, std::string(c.effect) == "tip" ? 1u : 0u);
        EXPECT_EQ(walks.size(), std::string(c.effect) == "walk" ? 1u : 0u);
        EXPECT_EQ(events(app::EVENT_CLOSE_PANEL).size(), closesBefore);
        EXPECT_TRUE(isOpen("panel_chat"));
    }
    // The last case is the map link with one coordinate, so the list, emptied before that touch,
    // is still empty here.
    EXPECT_EQ(walks, std::vector<std::string>{});
    sent({});
    // The screen's own link, the sender's name, opens the card.
    const size_t before = events(app::EVENT_SHOW_TIPS).size();
    app::util::touchlink(links(*label(1))[0], "panel_chat");
    ASSERT_EQ(events(app::EVENT_SHOW_TIPS).size(), before + 1);
    EXPECT_EQ(events(app::EVENT_SHOW_TIPS).back()["data"]["name"].toString(), "bob");
}

// Item markup becomes a link when two numbers follow the name. Here one is not a number, one is
// missing or both are, yet the name must still be drawn.
TEST_F(Chat, ItemMarkupWithoutNumbersIsThePlainName) {
    for (const char* words : {"<item src=\"屠龙,x,2\"/>", "<item src=\"屠龙,5\"/>", "<item src=\"屠龙\"/>"}) {
        SCOPED_TRACE(words);
        app::NetClient->mChatHistroy.clear();
        history({said(str_chat_world, "bob", words)});
        openChat({{"tab", 2}});
        auto l = label(1);
        ASSERT_TRUE(l);
        EXPECT_EQ(links(*l).size(), 1u);  // the sender's name alone
        EXPECT_NE(shown(*l).find("屠龙"), std::string::npos) << shown(*l);
        close("panel_chat");
        step(1);
    }
}

TEST_F(Chat, MarkupAndQuotesInANameShowAsTextAndTheNameStillOpensItsCard) {
    for (const char* name : {"a<b>c", "o'neil", "x y", "q\"r"}) {
        SCOPED_TRACE(name);
        app::NetClient->mChatHistroy.clear();
        history({said(str_chat_world, name, "hello <font color=#ff0000>red</font>")});
        openChat({{"tab", 2}});
        auto l = label(1);
        ASSERT_TRUE(l);
        const std::string text = shown(*l);
        // Where linkName leaves the name as it is, the row must contain it unchanged; otherwise
        // the escaped form is looked for.
        EXPECT_NE(text.find(app::chat::linkName(name) == name ? name : app::util::escapeMarkup(name)), std::string::npos)
            << text;
        EXPECT_NE(text.find("hello red"), std::string::npos) << text;
        const size_t before = events(app::EVENT_SHOW_TIPS).size();
        app::util::touchlink(links(*l)[0], "panel_chat");
        ASSERT_EQ(events(app::EVENT_SHOW_TIPS).size(), before + 1);
        // The link must give back the name as it was stored, not an escaped form of it, to find
        // the sender's line.
        EXPECT_EQ(events(app::EVENT_SHOW_TIPS).back()["data"]["name"].toString(), name);
        close("panel_chat");
        step(1);
    }
}

TEST_F(Chat, AVoiceLineShowsItsSecondsAndHandsItsButtonToTheVoiceLayer) {
    struct Case {
        std::optional<double> ms;
        const char* shown;
    };
    // Milliseconds are rounded up to whole seconds: 3200 shows 4 and 1000 shows 1. A negative or
    // absurdly long duration shows 0, and so does an absent one, which is stored as 0 below.
    const Case cases[] = {{3200, "4\""}, {1000, "1\""}, {-5, "0\""}, {1e12, "0\""}, {std::nullopt, "0\""}};
    int index = 0;
    for (const Case& c : cases) {
        NetChat v = said(str_chat_world, "bob", "语音消息");
        v.httpPath = "https://voice.example/1.amr";
        v.duration = c.ms.value_or(0);
        history({v});
    }
    openChat({{"tab", 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto box = chat()->list().getModel(++index);
        ASSERT_TRUE(box);
        auto time = std::dynamic_pointer_cast<plat::Text>(box->findByName("chatTime"));
        ASSERT_TRUE(time);
        EXPECT_EQ(time->getString(), c.shown);
    }
    auto button = std::dynamic_pointer_cast<plat::Widget>(chat()->list().getModel(1)->findByName("btn_model_voice"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getProp("url").toString(), "https://voice.example/1.amr");
    EXPECT_FALSE(button->getProp("selfvoice").truthy());
    ASSERT_TRUE(press(button));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], button);
    // Its name opens the card straight from the line.
    const size_t before = events(app::EVENT_SHOW_TIPS).size();
    ASSERT_TRUE(press(std::dynamic_pointer_cast<plat::Widget>(chat()->list().getModel(1)->findByName("lbl_name"))));
    EXPECT_EQ(events(app::EVENT_SHOW_TIPS).size(), before + 1);
}

TEST_F(Chat, CloseForgetsTheTabAndStopsThePollWhileTheStripKeepsItsChannel) {
    openChat({{"tab", 3}});
    EXPECT_EQ(chat()->chaIndex(), 3);
    EXPECT_TRUE(chat()->polling());
    EXPECT_TRUE(app::game.isChatOpen);
    close("panel_chat");
    step(1);
    EXPECT_FALSE(chat()->polling());
    EXPECT_FALSE(app::game.isChatOpen);
    // After closing, the index holds no value at all, which is not the same as tab 1. The channel
    // list still has its one entry, so closing reported no channel.
    EXPECT_FALSE(chat()->chaIndex());
    EXPECT_EQ(channels, std::vector<int>{3});
    openChat();
    EXPECT_EQ(chat()->chaIndex(), 1);
    EXPECT_TRUE(chat()->polling());
}

TEST_F(Chat, ANewLineJoinsOnlyTheOpenTabThatShowsIt) {
    openChat({{"tab", 3}});
    app::NetClient->addToMsgHistory(said(str_chat_world, "ann", "world"));
    EXPECT_EQ(chat()->list().listlen(), 0);
    app::NetClient->addToMsgHistory(said(str_chat_guild, "bob", "guild"));
    EXPECT_EQ(chat()->list().listlen(), 1);
    EXPECT_TRUE(chat()->list().isPlaced(1));
    close("panel_chat");
    step(1);
    app::NetClient->addToMsgHistory(said(str_chat_guild, "bob", "late"));
    EXPECT_EQ(chat()->list().listlen(), 0);
}

// The list on its own: lines 40 high in a view 200 high.
class ChatListTest : public ::testing::Test {
protected:
    // Rows stand 50 apart, 40 for the line and 10 for the gap, so four of them fill the view.
    static constexpr float kLine = 40;
    // Must be declared before the view, because members are initialised in declaration order and
    // the view is made by this list. The callback gives all lines one height, which makes the
    // positions below predictable.
    ChatList list{[](const NetChat&) {
        auto w = plat::Widget::create();
        w->setContentSize({100, kLine});
        return w;
    }};
    plat::ScrollViewPtr view = list.makeView({300, 200});
    static NetChat line(const std::string& text) {
        NetChat c;
        c.m_strMsg = text;
        return c;
    }
    static std::vector<NetChat> lines(int n) {
        std::vector<NetChat> out;
        for (int i = 1; i <= n; ++i) out.push_back(line(std::to_string(i)));
        return out;
    }
    float offset() const { return view->getInnerContainerPosition().y; }
    float content() const { return view->getInnerContainerSize().height; }
};

TEST_F(ChatListTest, TheFirstLinesGoFromTheTopDown) {
    list.fill({});
    list.add(line("a"));
    list.add(line("b"));
    EXPECT_FLOAT_EQ(list.yOf(1), 150);
    EXPECT_FLOAT_EQ(list.yOf(2), 100);
    EXPECT_EQ(list.firstItemIndex, 1);
    EXPECT_EQ(list.lastItemIndex, 2);
}

// The fourth row stands at 0. The fifth takes that place and lifts the others by 50, so row 1 goes
// from 150 to 200 and the content grows to 250. The offset of -50 cancels the lift: row 1 still
// shows at 200 - 50 = 150 in the view.
TEST_F(ChatListTest, ALineBelowTheViewRaisesTheOthersAndGrowsTheContent) {
    list.fill({});
    for (const char* t : {"a", "b", "c", "d"}) list.add(line(t));
    EXPECT_FLOAT_EQ(list.yOf(4), 0);
    list.add(line("e"));
    EXPECT_FLOAT_EQ(list.yOf(5), 0);
    EXPECT_FLOAT_EQ(list.yOf(1), 200);
    EXPECT_FLOAT_EQ(content(), 250);
    EXPECT_FLOAT_EQ(offset(), -50);
}

// Of ten lines, 7 to 10 are placed. The content is sized as if the view held three of the ten, 10
// * 200 / 3 or about 667, which leaves room for the lines not placed yet.
TEST_F(ChatListTest, FillPlacesTheNewestAndSizesTheContentByTheShare) {
    list.fill(lines(10));
    EXPECT_EQ(list.firstItemIndex, 7);
    EXPECT_EQ(list.lastItemIndex, 10);
    EXPECT_FLOAT_EQ(list.yOf(10), 0);
    EXPECT_NEAR(content(), 10 * 200 / 3.0, 0.01);
    EXPECT_FLOAT_EQ(offset(), 0);
    list.fill(lines(2));  // few lines: the oldest touches the top
    EXPECT_FLOAT_EQ(list.yOf(1) + kLine, 200);
    EXPECT_FLOAT_EQ(content(), 200);
}

TEST_F(ChatListTest, ScrolledUpANewLineWaitsForThePollToPlaceIt) {
    list.fill(lines(10));
    // Moves the view to older lines. The polls then take the newest row off, and the rest of the
    // test means something once that has happened.
    view->setInnerContainerPosition({0, -300});
    for (int i = 0; i < 20; ++i) list.poll();
    ASSERT_FALSE(list.isPlaced(10));
    const int first = list.firstItemIndex;
    list.add(line("new"));
    EXPECT_EQ(list.listlen(), 11);
    EXPECT_FALSE(list.isPlaced(11));
    EXPECT_EQ(list.firstItemIndex, first);
    view->setInnerContainerPosition({0, 0});
    // Stops at the first poll that places the row, so the test sets a limit of 40 but no exact
    // number.
    for (int i = 0; i < 40 && !list.isPlaced(11); ++i) list.poll();
    EXPECT_TRUE(list.isPlaced(11));
    EXPECT_EQ(list.lastItemIndex, 11);
}

// An add at the limit drops the oldest line and every remaining line moves down one number. The
// placed rows 197 to 200 become 196 to 199 and the new line is 200, so the range is 196 to 200.
TEST_F(ChatListTest, AtTwoHundredTheOldestGoesAndIndicesFollowTheirLines) {
    list.fill(lines(200));
    EXPECT_EQ(list.firstItemIndex, 197);
    list.add(line("new"));
    EXPECT_EQ(list.listlen(), 200);
    EXPECT_EQ(list.line(1)->m_strMsg, "2");
    EXPECT_EQ(list.line(200)->m_strMsg, "new");
    EXPECT_EQ(list.firstItemIndex, 196);
    EXPECT_EQ(list.lastItemIndex, 200);
    EXPECT_TRUE(list.isPlaced(200));
    EXPECT_TRUE(list.isPlaced(196));
}

}  // namespace
}  // namespace chattest
