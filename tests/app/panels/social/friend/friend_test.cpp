/*
 * Drives the friend screen from the outside and checks what it shows, sends and stores. A test
 * usually sets the relations first, then opens the screen, switches to a page by number and reads
 * contacts, widgets, events or request bodies back. Behind the screen lies state that outlives a
 * single opening: the chat target and recent players on NetClient, and the contact records that
 * UserConfig keeps under a list name such as FriendList. The records are also tested without the
 * screen, through the friend_records functions that store them and turn deaths into text.
 */
#include "platform/core/director.h"
#include "platform/core/user_default.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/scroll_view.h"
#include "src/app/panels/social/friend/friend_records.h"
#include "src/app/ui/UITab.h"
#include "src/config.h"
#include "tests/app/panels/social/friend/friend_fixture.h"

namespace friendtest {
namespace {

namespace rec = app::friend_records;

TEST_F(Friends, AFriendsPageListsOnlineByLevelThenOffline) {
    relation("thirty", 100, 1, 30);
    // The highest level among the friends belongs to the offline one, so a sort by level alone
    // would put sixty first. The expected order has 50 and 30 online, then 60 offline.
    relation("sixty", 100, 0, 60);
    relation("fifty", 100, 1, 50);
    // Kind 101 puts foe on page 3. Its level 70 would top page 2 if the pages did not part the
    // kinds.
    relation("foe", 101, 1, 70);
    openFriends();
    screen()->switchPage(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"fifty", "thirty", "sixty"}));
    screen()->switchPage(3);
    EXPECT_EQ(names(), std::vector<std::string>{"foe"});
}

TEST_F(Friends, AFriendSeenOnlineKeepsItsDetailsAcrossARestart) {
    // The arguments after the name are the relation's kind, online state, level, job and guild, as
    // the checks at the end of this test read them back.
    relation("ann", 100, 1, 50, 102, "Wolves");
    openFriends();
    screen()->switchPage(2);
    step(1);
    // Written at once, not when the screen closes.
    EXPECT_NE(storedSettingsText().find("Wolves"), std::string::npos);
    close("main_friend");
    // The old store is flushed before it is replaced, because the new object starts with nothing
    // but what loadConfig reads back from the settings.
    app::UserConfig->flushPending();
    app::UserConfig = std::make_unique<app::UserConfigStore>();
    app::UserConfig->loadConfig();
    // The relation list after the restart knows nothing but the name.
    relation("ann", 100, 0, 0, 0, "");
    // The relation now carries level 0, job 0 and no guild, so the 50, 102 and Wolves expected
    // below can come only from the stored record.
    openFriends();
    screen()->switchPage(2);
    ASSERT_EQ(screen()->contacts().size(), 1u);
    const FriendInfo& shown = screen()->contacts()[0];
    EXPECT_EQ(shown.level, 50);
    EXPECT_EQ(shown.job, 102);
    EXPECT_EQ(shown.guild, "Wolves");
    // The online state is the one field that must follow the live relation: the record was made
    // while ann was online, yet she has to show as offline.
    EXPECT_EQ(shown.online_state, 0);
}

TEST_F(Friends, StoresOfTheWrongShapeReadAsEmptyAndKeepTheirCap) {
    // The texts go wrong one layer deeper each time: no JSON, a list in place of a map, a number
    // in place of a record, and a record whose fields are of the wrong kinds.
    for (const char* text : {"not json", "[1,2]", "{\"ann\": 5}", "{\"ann\": {\"level\": \"high\", \"guild\": 7}}"}) {
        SCOPED_TRACE(text);
        plat::UserDefault::instance().setStringForKey("FriendList", text);
        // A fresh store is built for each text, so that the group is read from the setting just
        // written and not from what an earlier round loaded.
        app::UserConfig = std::make_unique<app::UserConfigStore>();
        app::UserConfig->loadConfig();
        auto stored = rec::stored("FriendList", "ann");
        // Either outcome is accepted, no record or a record with defaults. What may not happen is
        // that "high" turns into a level or 7 into a guild name.
        if (stored) {
            EXPECT_EQ(stored->level, 0);
            EXPECT_EQ(stored->guild, "");
        }
    }
    // At the cap, a name no longer a friend goes before the friends.
    for (size_t i = 0; i < rec::kMaxStored; ++i) {
        FriendInfo f;
        f.name = "p" + std::to_string(i);
        rec::remember("FriendList", f);
    }
    // p1 becomes a friend before the newcomer is remembered, since the choice of whom to drop
    // depends on the relations at that moment. The other stored names have no relation, so one of
    // them has to make room and the size stays at kMaxStored.
    relation("p1", 100, 1, 10);
    FriendInfo extra;
    extra.name = "newcomer";
    rec::remember("FriendList", extra);
    EXPECT_EQ(app::UserConfig->group("FriendList").asMap().size(), rec::kMaxStored);
    EXPECT_TRUE(rec::stored("FriendList", "p1"));
    EXPECT_TRUE(rec::stored("FriendList", "newcomer"));
}

// A contact's texts come from the server: a record over the settings store's record
// bound is not stored, and the record stored before stays.
TEST_F(Friends, AContactOverTheRecordBoundIsNotStored) {
    FriendInfo ann;
    ann.name = "ann";
    ann.guild = "Wolves";
    rec::remember("FriendList", ann);
    // The same name is remembered twice. The second record is too long by its guild text alone,
    // and must be refused without first removing the one with Wolves.
    ann.guild = std::string(60000, 'g');
    rec::remember("FriendList", ann);
    FriendInfo bob;
    // Here the length sits in the name, under which the record is kept. The size of 1 at the end
    // shows that bob added no entry.
    bob.name = std::string(3000, 'b');
    rec::remember("FriendList", bob);
    ASSERT_TRUE(rec::stored("FriendList", "ann"));
    EXPECT_EQ(rec::stored("FriendList", "ann")->guild, "Wolves");
    EXPECT_EQ(app::UserConfig->group("FriendList").asMap().size(), 1u);
}

TEST_F(Friends, EachPageShowsItsPartsAndTheReviewBuildOnlyTwoTabs) {
    relation("ann", 100, 1, 10);
    relation("foe", 101, 1, 10);
    relation("bad", 102, 1, 10);
    // Page 1 lists the recent chat players, so ann is entered there as well as among the
    // relations.
    app::NetClient->addChatRecentPlayer("ann");
    struct Case {
        int page;
        // The flags stand in the order of the checks below: listFriend, pageFriend, pageEnemy,
        // pageFind, listChat and Image_52.
        bool list, conversation, enemy, find, chat, header;
    };
    // Pages 1 and 2 have the same parts. Page 3 swaps the conversation for the enemy part and adds
    // the header, page 4 lacks the chat list, and page 5 trades the contact list for the search
    // part.
    const Case cases[] = {
        {1, true, true, false, false, true, false},  {2, true, true, false, false, true, false},
        {3, true, false, true, false, true, true},   {4, true, true, false, false, false, false},
        {5, false, false, false, true, true, false},
    };
    openFriends();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        screen()->switchPage(c.page);
        auto root = screen()->root();
        EXPECT_EQ(shownIn(root, "listFriend"), c.list);
        EXPECT_EQ(shownIn(root, "pageFriend"), c.conversation);
        EXPECT_EQ(shownIn(root, "pageEnemy"), c.enemy);
        EXPECT_EQ(shownIn(root, "pageFind"), c.find);
        EXPECT_EQ(root->findByName("listChat")->isVisible(), c.chat);
        EXPECT_EQ(shownIn(root, "Image_52"), c.header);
    }
    close("main_friend");
    // The flag is set while the screen is closed, so that the next opening builds its tabs under
    // it.
    config::PLATFORM_BANSHU = true;
    openFriends();
    auto tabs = std::dynamic_pointer_cast<app::UITab>(screen()->root()->findByName("page_tab"));
    // The flag goes back before the assertion, because a failed ASSERT leaves the test at once and
    // would hand the changed global on to later tests.
    config::PLATFORM_BANSHU = false;
    ASSERT_TRUE(tabs);
    std::vector<bool> shown;
    // Tab items count from 1, as do rows and pages here.
    for (int i = 1; i <= 4; ++i) shown.push_back(tabs->getItemByIndex(i)->isVisible());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
}

TEST_F(Friends, ASecondTapOpensTheCardWithTheSummonOnTheFriendsPageOnly) {
    relation("ann", 100, 1, 10);
    app::NetClient->addChatRecentPlayer("ann");
    app::NetClient->m_strPrivateChatTarget.clear();
    openFriends();
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        // The first round leaves ann as the client-wide target. Without clearing it, her row would
        // select itself on page 2 and the first tap there would already open the card.
        app::NetClient->m_strPrivateChatTarget.clear();
        screen()->switchPage(page);
        EXPECT_EQ(screen()->selectedRow(), 0);
        // The recorded events pile up over both rounds, so the test compares against the count
        // taken here instead of a fixed number.
        const size_t before = events(app::EVENT_SHOW_TIPS).size();
        screen()->selectContact(1);
        EXPECT_EQ(screen()->chatTarget(), "ann");
        EXPECT_EQ(app::NetClient->m_strPrivateChatTarget, "ann");
        EXPECT_EQ(events(app::EVENT_SHOW_TIPS).size(), before);
        screen()->selectContact(1);
        auto tips = events(app::EVENT_SHOW_TIPS);
        ASSERT_EQ(tips.size(), before + 1);
        EXPECT_EQ(tips.back()["str"].toString(), "friendOperate");
        EXPECT_EQ(tips.back()["data"]["name"].toString(), "ann");
        // On page 1 the event has no btnType at all, rather than an empty one; on page 2 it is
        // "call".
        EXPECT_EQ(tips.back()["btnType"].isNil(), page != 2);
        if (page == 2) { EXPECT_EQ(tips.back()["btnType"].toString(), "call"); }
    }
    // The row of the client-wide target selects itself: one tap opens the card; the head
    // opens it at once.
    screen()->switchPage(2);
    EXPECT_EQ(screen()->selectedRow(), 1);
    EXPECT_EQ(screen()->chatTarget(), "ann");
    const size_t before = events(app::EVENT_SHOW_TIPS).size();
    screen()->selectContact(1, true);
    EXPECT_EQ(events(app::EVENT_SHOW_TIPS).size(), before + 1);
    // A finger on the head: one card, though the head lies on the row.
    step(2);
    auto head = std::dynamic_pointer_cast<plat::Widget>(row("listFriend", 1)->findByName("head_mask"));
    ASSERT_TRUE(press(head));
    // Of the two new events one comes from the selectContact call above and one from the press. If
    // head and row both answered the finger, the count would be before + 3.
    EXPECT_EQ(events(app::EVENT_SHOW_TIPS).size(), before + 2);
}

TEST_F(Friends, TheEnemyCardShowsTheNewestRecordAndTheDeathsOldestFirst) {
    // Offset 0 makes the expected date independent of the time zone of the machine that runs the
    // test.
    plat::Director::instance().getClock().setUtcOffsetSeconds(0);
    relation("foe", 101, 0, 33, 100, "Wolves");
    plat::ValueList deaths;
    for (int i = 0; i < 3; ++i)
        deaths.push_back(plat::Value(plat::ValueMap{{"name", "foe"}, {"map", "m" + std::to_string(i)},
                                                    {"time", 3600.0 * i}, {"level", 40 + i}, {"job", 102}, {"guild", "G"}}));
    // The stray string lies in the last place, where the newest death is looked for. It must give
    // no row, so three rows come from four entries, and the card must fall back to the map before
    // it.
    deaths.push_back(plat::Value("junk"));
    app::UserConfig->setInfos("foe", plat::Value(deaths), "DieRecords");
    openFriends();
    screen()->switchPage(3);
    // Nothing selected: the buttons do nothing.
    ASSERT_TRUE(tap("btn_deleteenemy"));
    ASSERT_TRUE(tap("btn_enemytrack"));
    sent({});
    screen()->selectContact(1);
    auto root = screen()->root();
    // The relation itself says level 33, job 100 and Wolves. The card must prefer the last death,
    // which has level 40 + 2 = 42, job 102 and guild G.
    EXPECT_EQ(text(root->findByName("lblenemylv"), "content"), "42");
    EXPECT_EQ(text(root->findByName("lblenemyjob"), "content"), "道士");
    EXPECT_EQ(text(root->findByName("lblenemyguild"), "content"), "G");
    auto deathList = std::dynamic_pointer_cast<plat::ScrollView>(root->findByName("listDie"));
    ASSERT_TRUE(deathList);
    EXPECT_EQ(deathList->getInnerContainer()->getChildrenCount(), 3u);
    EXPECT_EQ(rec::deathRow(deaths[0], "foe"),
              "<font color=#18d129>1970-01-01 00时00分</font> <font color=#edb846>在m0被foe击杀！</font>");
    ASSERT_TRUE(tap("btn_deleteenemy"));
    auto body = sent({msg::cReqFriendChange});
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].readString(), "foe");
    // Kind 0 takes the relation away, through the same message that adds a friend with 100.
    EXPECT_EQ(body[0].readInt(), 0);
    ASSERT_TRUE(tap("btn_enemytrack"));
    auto tips = events(app::EVENT_SHOW_TIPS);
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back()["str"].toString(), "enemytrack");
    EXPECT_EQ(tips.back()["enemyName"].toString(), "foe");
    // Back on the page, the target's row selects itself and its card stays filled.
    screen()->switchPage(1);
    screen()->switchPage(3);
    EXPECT_EQ(screen()->selectedRow(), 1);
    EXPECT_EQ(text(root->findByName("lblenemylv"), "content"), "42");
    EXPECT_TRUE(deathList->isVisible());
}

TEST_F(Friends, DeathRowsOfAnyShapeAreSafe) {
    plat::Director::instance().getClock().setUtcOffsetSeconds(0);
    struct Case {
        plat::Value time;
        const char* shown;
    };
    // 86400 + 61 seconds is one day, one minute and one second, and the second is dropped from the
    // text. A string, nil or a number far beyond any calendar in either direction gives an empty
    // text.
    const Case cases[] = {{plat::Value(0), "1970-01-01 00时00分"}, {plat::Value(86400 + 61), "1970-01-02 00时01分"},
                          {plat::Value("soon"), ""},                {plat::Value(1e300), ""},
                          {plat::Value(-1e300), ""},                {plat::Value(), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.toString());
        EXPECT_EQ(rec::deathTime(c.time), c.shown);
    }
    // Both the map and the killer's name end up inside markup, so a tag within them must not
    // survive as one. The entry has no time either, and still has to give a row.
    const std::string row = rec::deathRow(plat::Value(plat::ValueMap{{"map", "<a href='x'>m</a>"}}), "k<b>");
    EXPECT_EQ(row.find("<a"), std::string::npos);
    EXPECT_EQ(row.find("<b>"), std::string::npos);
    // Known numbers become job names, unknown ones and nil become empty, and a value that is
    // already text passes through unchanged.
    const std::pair<plat::Value, const char*> jobs[] = {
        {plat::Value(100), "战士"}, {plat::Value(102), "道士"}, {plat::Value(7), ""}, {plat::Value(-1), ""},
        {plat::Value("神"), "神"}, {plat::Value(), ""}};
    for (const auto& [job, shown] : jobs) EXPECT_EQ(rec::cardJob(job), shown) << job.toString();
}

TEST_F(Friends, SearchAndRecommendationsAskTheServerAndShowItsAnswers) {
    relation("pal", 100, 1, 10);
    openFriends();
    screen()->switchPage(PanelFriend::kFindPage);
    ASSERT_TRUE(tap("btn_find"));
    EXPECT_EQ(alerts().back(), "请输入玩家姓名！");
    sent({});
    ASSERT_TRUE(typeInto("editboxFind", "bob"));
    ASSERT_TRUE(tap("btn_find"));
    ASSERT_TRUE(tap("btn_fresh_friend"));
    // The requests come in the order of the taps. The search carries the typed name in a list,
    // while the recommendation has no param.
    EXPECT_EQ(scripts(2), (std::vector<std::string>{
                              "gui.PanelFriend.onPanelData {\"actionid\":\"searchFriends\",\"param\":[\"bob\"]}",
                              "gui.PanelFriend.onPanelData {\"actionid\":\"recommendPlayer\"}"}));
    std::string many = "[";
    // Sixty usable entries exceed or meet the cap, and the nameless entry and the bare 7 after
    // them close the list without a trailing comma.
    for (int i = 0; i < 60; ++i) many += "{\"name\":\"r" + std::to_string(i) + "\",\"level\":3},";
    many += "{\"level\":1},7]";
    reply("{\"cmd\":\"recommendPlayer\",\"data\":" + many + "}");
    EXPECT_EQ(screen()->results().size(), PanelFriend::kMaxResults);
    EXPECT_TRUE(screen()->recommendMode());
    reply("{\"cmd\":\"searchFriends\",\"isFind\":false}");
    EXPECT_EQ(alerts().back(), "暂无该玩家！");
    // A search without a hit raises the alert and leaves the recommended players in the list; a
    // hit replaces them.
    EXPECT_EQ(screen()->results().size(), PanelFriend::kMaxResults);
    reply("{\"cmd\":\"searchFriends\",\"isFind\":true,"
          "\"data\":{\"name\":\"me\",\"level\":9,\"job\":100,\"gender\":200}}");
    step(2);
    ASSERT_EQ(screen()->results().size(), 1u);
    EXPECT_FALSE(screen()->recommendMode());
    EXPECT_FALSE(shownIn(screen()->root(), "btn_fresh_friend"));
    EXPECT_FALSE(shownIn(row("listfind", 1), "btn_add"));
    screen()->onAdd("pal");
    EXPECT_EQ(alerts().back(), "pal已经是您好友了");
    screen()->onAdd("bob");
    auto body = sent({msg::cReqFriendChange});
    // A single body shows that the add for pal, already a friend, ended in the alert and sent
    // nothing.
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].readString(), "bob");
    EXPECT_EQ(body[0].readInt(), 100);
    // Bodies of the wrong kinds change nothing.
    for (const char* junk : {"[1]", "{\"cmd\":\"recommendPlayer\",\"data\":\"x\"}", "not json"}) reply(junk);
    EXPECT_EQ(screen()->results().size(), 1u);
    // Recording starts before the reply, so that events() can hand back what the reply raises.
    record(app::EVENT_REVENGE_CHANGE);
    reply("{\"cmd\":\"getRevenge\",\"str\":\"blood\"}");
    ASSERT_EQ(events(app::EVENT_REVENGE_CHANGE).size(), 1u);
    EXPECT_EQ(events(app::EVENT_REVENGE_CHANGE)[0]["str"].toString(), "blood");
}

TEST_F(Friends, TheCloseOnTheSearchPageGoesToTheFriendsAndTheNextOneCloses) {
    relation("ann", 100, 1, 10);
    // A waiting private tip is queued up front, so that the empty queue at the end proves
    // something.
    app::NetClient->addTipsMsg("tip_private", plat::Value(plat::ValueMap{{"m_strName", "ann"}}));
    openFriends();
    screen()->switchPage(PanelFriend::kFindPage);
    close("main_friend");
    step(1);
    ASSERT_TRUE(isOpen("main_friend"));
    // The first close keeps the panel open and only changes the page, from the search to page 2.
    // The second close starts from there and goes through.
    EXPECT_EQ(screen()->pageIndex(), 2);
    close("main_friend");
    step(1);
    EXPECT_FALSE(isOpen("main_friend"));
    EXPECT_TRUE(app::NetClient->tipsQueue("tip_private").asList().empty());
    EXPECT_NE(storedSettingsText().find("FriendList"), std::string::npos);
}

}  // namespace
}  // namespace friendtest
