/*
 * Drives the two entry points for links, touchlink for a tapped widget and litenerTaskLink for a
 * task text, and checks what comes out on three channels: bus events, requests to the fake server
 * and calls to the world seams. The fixture puts recording functions into the global seams and
 * walks, and tap() turns a link string into a tapped widget. The records pile up from call to
 * call, so the table loops clear them before a row. The parent panel's name and the untrusted mark
 * both change what a link may do.
 */
#include "src/app/world/util_links.h"

#include "platform/ui/widget.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "platform/ui/rich_text.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_richtext.h"
#include "src/app/world/world_seams.h"
#include "tests/app/net/social_fixture.h"

namespace app::util {
namespace {

using plat::Value;

// The links against the fake game server: bus events, requests, notices, walks (a
// recording seam) and the ending of each action.
class Links : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // The resets come before the recorders go in; done afterwards they would take the
        // recorders out again.
        resetWorldSeams();
        resetLinkWalks();
        for (const std::string& e : {EVENT_CLOSE_PANEL, EVENT_MAINUI_VISIBLE, EVENT_OPEN_PANEL, EVENT_TALK_PANEL,
                              EVENT_HANDLE_TIPS, EVENT_SHOW_CHAT_SELL, EVENT_ADD_ALERT, EVENT_SHOW_GUIDE,
                              EVENT_TASK_GET_EQUIP})
            record(e);
        auto& s = worldSeams();
        s.NpcTalk = [this](int npc, const std::string& c) { seams.push_back("NpcTalk " + std::to_string(npc) + " " + c); };
        s.PlayerTalk = [this](int npc, const std::string& c) { seams.push_back("PlayerTalk " + std::to_string(npc) + " " + c); };
        s.ItemTalk = [this](int item, int npc, const std::string& c) {
            seams.push_back("ItemTalk " + std::to_string(item) + " " + std::to_string(npc) + " " + c);
        };
        s.ServerScript = [this](const std::string& c) { seams.push_back("ServerScript " + c); };
        // One item is known, by name and by id 5001, so a found item can be told from a missing
        // one.
        s.getItemDefByName = [](const std::string& n) { return n == "屠龙" ? std::optional<ItemLook>({5001, 0, 3}) : std::nullopt; };
        s.getItemDefByID = [](int id) { return id == 5001 ? std::optional<ItemLook>({5001, 0, 3}) : std::nullopt; };
        auto& w = linkWalks();
        w.startAutoMoveToPos = [this](int x, int y, int mode) {
            seams.push_back("walk " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(mode));
            return true;
        };
        w.startAutoMoveToMap = [this](const std::string& map, int x, int y, int mode) {
            seams.push_back("walkmap " + map + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(mode));
        };
        w.setTargetNPCName = [this](const std::string& n) { seams.push_back("target " + n); };
        w.startAutoFight = [this] { seams.push_back("autofight"); };
        // Two different ids show which one lands where: a talk from panel_itemtalk must come out
        // as item 88, then npc 77.
        NetClient->m_nNpcTalkId = 77;
        NetClient->m_nItemTalkId = 88;
    }
    void TearDown() override {
        // The seams and walks are global and their functions hold this fixture's pointer, so they
        // must be gone before the fixture is.
        resetWorldSeams();
        resetLinkWalks();
        SocialTest::TearDown();
    }
    // Taps a link widget carrying `link`; the requests it sent, one id each.
    std::vector<uint16_t> tap(const std::string& link, const std::string& parent, bool untrusted = false) {
        // touchlink takes the link text from the user_data property and the untrusted mark from a
        // second one, which is left unset in the ordinary case.
        auto w = plat::Widget::create();
        w->setProp("user_data", link);
        if (untrusted) w->setProp(utilapp::kUntrustedLink, true);
        std::vector<uint16_t> ids;
        for (const auto& r : sentBy([&] { touchlink(w.get(), parent); })) ids.push_back(r.id);
        return ids;
    }
    // The names of the recorded events, in order.
    std::string eventNames() const {
        // The names keep their order, so a row can demand that the new panel opens before the old
        // one closes.
        std::string out;
        for (const auto& e : events) out += (out.empty() ? "" : " ") + e["name"].asString();
        return out;
    }
    std::vector<std::string> seams;
};

// The ending: the parent panel closes first, then the main UI event follows. Rows without it are
// links that leave the panel open.
const char kEnd[] = "EVENT_CLOSE_PANEL EVENT_MAINUI_VISIBLE";

struct LinkCase {
    const char* link;
    const char* parent;
    std::string events;
    std::vector<uint16_t> requests;
    std::vector<std::string> seams;
};

// Most malformed links, such as talk without a number or sell with four fields instead of five,
// still run the ending and do nothing else. An unknown item and a text without the event: prefix
// do not even do that, so their rows are empty.
TEST_F(Links, EveryActionWithItsEnding) {
    showSelf();
    const std::string end = kEnd;
    // Fields are split at underscores and surplus ones are ignored by talk: talk_buy_item passes
    // on just "buy". The parent picks the talk function, and panel_chat has none, so talk_7 there
    // leaves only the ending. The goto link is the other way round: it walks from panel_chat and
    // merely ends from panel_npctalk.
    const std::vector<LinkCase> cases = {
        {"event:panel_menu_forge", "panel_npctalk", "EVENT_OPEN_PANEL " + end, {}, {}},
        {"event:talk_buy_item", "panel_npctalk", end, {}, {"NpcTalk 77 buy"}},
        {"event:talk_7", "panel_playertalk", end, {}, {"PlayerTalk 77 7"}},
        {"event:talk_7", "panel_itemtalk", end, {}, {"ItemTalk 88 77 7"}},
        {"event:talk_7", "panel_chat", end, {}, {}},
        {"event:talk", "panel_npctalk", end, {}, {}},
        {"event:local_chat_bob_1", "panel_chat", "EVENT_TALK_PANEL", {}, {}},
        {"event:local_chat_bob", "panel_npctalk", end, {}, {}},
        {"event:local_goto_m2_10_12", "panel_npctalk", end, {}, {}},
        {"event:local_goto_m2_10_12", "panel_chat", "", {}, {"walkmap m2 10,12 2"}},
        {"event:local_itemname_屠龙_5_2", "panel_chat", "EVENT_HANDLE_TIPS", {}, {}},
        {"event:local_itemname_无名", "panel_chat", "", {}, {}},
        {"event:local_itemid_5001", "tips", "EVENT_HANDLE_TIPS", {}, {}},
        {"event:local_itemid_abc", "tips", "", {}, {}},
        {"event:local_OpenPanel_act24", "p", "EVENT_OPEN_PANEL " + end, {}, {}},
        {"event:local_OpenPanel_act26", "p", end, {}, {}},
        {"event:local_SeverOpen_12", "p", end, {msg::cReqPushLuaTable}, {}},
        {"event:local_FlyTo_12", "p", end, {msg::cReqPushLuaTable}, {}},
        {"event:local_SeverOpen", "p", end, {}, {}},
        {"event:local_walkto_1_2", "p", end, {}, {}},
        {"event:voice_1_2", "p", "", {}, {}},
        {"event:voice_1", "p", end, {}, {}},
        {"event:sell_a_b_c_d_e", "p", "EVENT_SHOW_CHAT_SELL", {}, {}},
        {"event:sell_a_b_c_d", "p", end, {}, {}},
        {"event:guild_Wolves", "p", "EVENT_ADD_ALERT", {msg::cReqJoinGuild}, {}},
        {"event:guild", "p", end, {}, {}},
        {"event:nothing", "p", end, {}, {}},
        {"no prefix", "p", "", {}, {}},
    };
    for (const auto& c : cases) {
        // Without clearing, a row would also see the events and seam calls of the rows before it,
        // and the exact comparisons would fail.
        events.clear();
        seams.clear();
        EXPECT_EQ(tap(c.link, c.parent), c.requests) << c.link << " in " << c.parent;
        EXPECT_EQ(eventNames(), c.events) << c.link << " in " << c.parent;
        EXPECT_EQ(seams, c.seams) << c.link << " in " << c.parent;
    }
}

TEST_F(Links, TheFieldsOfTheEvents) {
    showSelf();
    // The panel name is made of the two fields after "panel", joined again with an underscore; the
    // third, "ex", is dropped.
    tap("event:panel_extend_lottery_ex", "p");
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["str"].asString(), "extend_lottery");
    // The act number selects extra fields for the opening event: act24 brings a page, act10 a tab
    // number.
    tap("event:local_OpenPanel_act24", "p");
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["page"].asString(), "hongbao");
    tap("event:local_OpenPanel_act10", "p");
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["tab"].asInt(), 3);
    // The closing event names the parent that was passed to touchlink, not the panel being opened.
    EXPECT_EQ(last(EVENT_CLOSE_PANEL)["str"].asString(), "p");
    // A level that is not a number becomes 0 and does not stop the tip; the field after it is
    // still read as 2.
    tap("event:local_itemname_屠龙_x_2", "panel_chat");
    const Value& tip = last(EVENT_HANDLE_TIPS);
    EXPECT_EQ(tip["typeId"].asInt(), 5001);
    EXPECT_EQ(tip["mLevel"].asInt(), 0);
    EXPECT_EQ(tip["mZLevel"].asInt(), 2);
    EXPECT_EQ(tip["titleText"].asString(), Const::str_close);
    // The whole request is needed here, not just its id as tap() returns, so the widget is built
    // by hand.
    auto sent = sentBy([] {
        auto w = plat::Widget::create();
        w->setProp("user_data", "event:local_FlyTo_12");
        touchlink(w.get(), "p");
    });
    // Stops the test before sent[0] is read from an empty list.
    ASSERT_EQ(sent.size(), 1u);
    auto body = sent[0].body();
    // The body holds two strings in this order, the handler's name and then its JSON data, so they
    // must be read in the same order. The action id travels as the text "12", while fly is a
    // number.
    EXPECT_EQ(body.readString(), "gui.moduleGuiButton.handlePanelData");
    auto json = Value::fromJson(body.readString());
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["actionid"].asString(), "12");
    EXPECT_EQ((*json)["fly"].asInt(), 1);
}

// The same link sends a join request in EveryActionWithItsEnding, where the avatar has no guild
// name set. With one set, the alert still comes, with another text, but no request goes out.
TEST_F(Links, AGuildLinkWhileInAGuildSendsNothing) {
    showSelf({{plat::world::net_guild_name, Value("Mine")}});
    EXPECT_TRUE(tap("event:guild_Wolves", "p").empty());
    // The search runs over the whole event as JSON, so it does not depend on which field holds the
    // text.
    EXPECT_NE(last(EVENT_ADD_ALERT).toJson().find("当前已加入帮会"), std::string::npos);
}

// With the mark set, item tips, the sell view and a strictly formed goto from the chat still work.
// Links that would talk, join, open panels or send requests do nothing at all, and even the usual
// ending is left out.
TEST_F(Links, AnotherPlayersWordsMayOnlyShowSomething) {
    showSelf();
    struct Case {
        const char* link;
        bool acts;
        const char* parent = "panel_npctalk";
    };
    // An accepted goto has exactly a map and two whole numbers that are not negative. The rows
    // break one point each: a field too few, a field too many, an underscore in the map name that
    // splits it in two, markup in the name, a fraction and a minus sign. The walkto form is
    // refused even with good fields.
    for (const Case& c : {Case{"event:local_itemname_屠龙", true}, Case{"event:local_itemid_5001", true},
                          Case{"event:sell_a_b_c_d_e", true}, Case{"event:voice_1_2", false},
                          Case{"event:guild_Wolves", false}, Case{"event:local_SeverOpen_12", false},
                          Case{"event:talk_100", false}, Case{"event:local_goto_m2_1_2", true, "panel_chat"},
                          Case{"event:local_goto_m2_1", false, "panel_chat"},
                          Case{"event:local_goto_m2_1_2_3", false, "panel_chat"},
                          Case{"event:local_goto_m_2_1_2", false, "panel_chat"},
                          Case{"event:local_goto_m<b>2_1_2", false, "panel_chat"},
                          Case{"event:local_goto_m2_1.5_2", false, "panel_chat"},
                          Case{"event:local_goto_m2_1_-2", false, "panel_chat"},
                          Case{"event:local_walkto_m2_1_2", false, "panel_chat"},
                          Case{"event:local_chat_bob", false}, Case{"event:panel_menu_forge", false},
                          Case{"event:sell_a_b", false}, Case{"event:nothing", false}}) {
        events.clear();
        seams.clear();
        auto requests = tap(c.link, c.parent, true);
        // A trace on one of the three channels is enough to count as acting, so a refused link
        // must leave all of them empty.
        bool acted = !events.empty() || !requests.empty() || !seams.empty();
        EXPECT_EQ(acted, c.acts) << c.link;
        // A link in somebody else's text may show something, but it must not close the panel the
        // player is reading.
        if (c.acts) { EXPECT_EQ(eventNames().find("EVENT_CLOSE_PANEL"), std::string::npos) << c.link; }
    }
}

// The link widget of the first link element of a rich text.
plat::Widget* firstLink(const plat::RichText& rich) {
    // Text elements and untouchable nodes are passed over. The pointer returned belongs to the
    // rich text and is valid only while that lives; null means no link was found.
    for (const auto& e : rich.getElements())
        if (auto* w = dynamic_cast<plat::Widget*>(e.node.get()); w && w->isTouchEnabled()) return w;
    return nullptr;
}

// The same text goes through setRichLabel and through UIRichLabel, since each builds its own link
// widgets and has to pass the flag on to them. The guild link makes the difference countable: one
// join request without the mark, none with it.
TEST_F(Links, BothBuildersMarkTheLinksOfUntrustedText) {
    showSelf();
    const std::string text = "join <a href=event:guild_Wolves>us</a>";
    for (bool untrusted : {false, true}) {
        auto rich = plat::RichText::create();
        utilapp::setRichLabel(rich, text, "panel_chat", 20, {}, untrusted);
        auto label = UIRichLabel::create();
        label->setRichLabel(text, Value("panel_chat"), {}, {}, untrusted);
        // rich and label stay alive to the end of the loop body, which keeps both link pointers
        // valid during the taps.
        for (plat::Widget* link : {firstLink(*rich), firstLink(*label->richlabel)}) {
            ASSERT_TRUE(link);
            auto sent = sentBy([&] { touchlink(link, "panel_chat"); });
            EXPECT_EQ(sent.size(), untrusted ? 0u : 1u);
        }
    }
}

TEST_F(Links, TaskLinks) {
    struct Case {
        const char* text;
        bool result;
        std::vector<std::string> seams;
        std::string events;
    };
    showSelf();  // on tile (10, 10)
    // Two numbers walk on the present map and three fields name a map first; goto walks with mode
    // 2, walkto with mode 1. A fourth field is a target name and is set before the walk starts.
    // Only the row that names a map and gives the avatar's own tile, (10, 10), returns true, and
    // the walk is requested there as well. A coordinate that is no number, or six fields, starts
    // nothing.
    for (const Case& c : {Case{"local_goto_3_4", false, {"walk 3,4 2"}, ""},
                          Case{"local_walkto_10_10", false, {"walk 10,10 1"}, ""},
                          Case{"local_goto_m9_10_10", true, {"walkmap m9 10,10 2"}, ""},
                          Case{"local_walkto_m9_10_11_boss", false, {"target boss", "walkmap m9 10,11 1"}, ""},
                          Case{"local_goto_m9_x_10", false, {}, ""},
                          Case{"local_goto_1_2_3_4_5_6", false, {}, ""},
                          Case{"click_500", false, {"ServerScript 500"}, ""},
                          Case{"open_extend_richang_3", false, {}, ""},
                          Case{"open_menu_recycle_12", false, {}, "EVENT_OPEN_PANEL"},
                          Case{"open_menu_getequip", false, {}, "EVENT_TASK_GET_EQUIP"},
                          Case{"open_menu_forge_4", false, {}, "EVENT_SHOW_GUIDE"},
                          Case{"open_menu", false, {}, ""},
                          Case{"autofight", false, {"autofight"}, ""},
                          Case{"guide_1", false, {}, ""}}) {
        events.clear();
        seams.clear();
        EXPECT_EQ(litenerTaskLink(c.text), c.result) << c.text;
        EXPECT_EQ(seams, c.seams) << c.text;
        EXPECT_EQ(eventNames(), c.events) << c.text;
    }
    // The number after fly_ is sent as an integer, and a text that is no number must not reach the
    // server.
    auto fly = sentBy([] { litenerTaskLink("fly_301"); });
    ASSERT_EQ(fly.size(), 1u);
    EXPECT_EQ(fly[0].id, msg::cReqDirectFly);
    EXPECT_EQ(fly[0].body().readInt(), 301);
    EXPECT_TRUE(sentBy([] { litenerTaskLink("fly_x"); }).empty());
    litenerTaskLink("open_menu_recycle_x");
    // A level that cannot be read is left out of the parameters instead of being sent as 0.
    EXPECT_TRUE(last(EVENT_OPEN_PANEL)["mParam"]["guideLv"].isNil());
    litenerTaskLink("open_menu_forge_4");
    EXPECT_EQ(last(EVENT_SHOW_GUIDE)["lv"].asInt(), 4);
}

// These two links start walks in TaskLinks, where showSelf() has run; here it has not, and the
// result is false without a call to the walk functions.
TEST_F(Links, WithoutAnAvatarTheWalksDoNothing) {
    EXPECT_FALSE(litenerTaskLink("local_goto_m9_10_10"));
    EXPECT_FALSE(litenerTaskLink("local_goto_3_4"));
    EXPECT_TRUE(seams.empty());
}

TEST_F(Links, ItemsThatOpenAScreenAndTheOpenGate) {
    EXPECT_TRUE(useItemOpen(28000013));
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["value"].asInt(), 15);
    EXPECT_EQ(last(EVENT_OPEN_PANEL)["str"].asString(), "panel_quickAddEquip");
    // An item id without a screen returns false, which tells the caller that nothing was opened.
    EXPECT_FALSE(useItemOpen(28000015));

    EXPECT_TRUE(handleOpenPanelState("panel_boss").second);
    // The pair holds the data about the gate and whether it is open. A closed gate still supplies
    // the level and name, so the caller can say what is needed.
    auto [info, open] = handleOpenPanelState("menu_wing");
    EXPECT_FALSE(open);
    EXPECT_EQ(info["level"].asInt(), 59);
    EXPECT_EQ(info["name"].asString(), "翅膀");
    // An entry for the name in m_func opens the gate that was closed a moment ago. panel_boss was
    // open without such an entry.
    NetClient->m_func["menu"]["menu_wing"] = 1;
    EXPECT_TRUE(handleOpenPanelState("menu_wing").second);
    EXPECT_TRUE(handleOpenPanelState("btn_main_rank", Value(plat::ValueMap{{"index", 1}})).second);
}

}  // namespace
}  // namespace app::util
