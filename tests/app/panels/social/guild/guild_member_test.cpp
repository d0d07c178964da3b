/*
 * Checks the guild screen's member page, where an answer from the server passes through the guild
 * cache, is sorted and filtered, and ends up as table rows. The setup brings the page up with the
 * own guild cached, and the tests then deliver member lists and tap rows to reach the popup and
 * its operations. Row numbers in the taps depend on the sorted order of the shared twenty members,
 * so a change to that list shifts what the tests touch.
 */
#include "platform/ui/check_box.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_page_member.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/social/guild/guild_fixture.h"

namespace guildtest {
namespace {

namespace gm = app::guild_member;

class GuildMember : public Guild {
protected:
    void SetUp() override {
        Guild::SetUp();
        // The own guild must be in the cache before any members arrive, because a member answer
        // for a guild that is not cached is dropped.
        listGuilds({{"龙腾", 20, 1}});
        openGuild();
        guild()->showPanelPage("member");
        // Emptying the log here lets the tests count only their own requests: three from the
        // opening, two from showing the member page.
        sent({msg::cReqGetGuildInfo, msg::cReqPushLuaTable, msg::cReqPushLuaTable, msg::cReqListGuildMember,
              msg::cReqPushLuaTable});
    }
    plat::WidgetPtr page() { return guild()->page("member"); }
    plat::WidgetPtr row(int n) {
        auto list = std::dynamic_pointer_cast<app::UITableView>(page()->findByName("list_member"));
        return list ? list->getModelByIndex(n) : nullptr;
    }
    // Read from the view's data, in row order, so the full order can be checked without a laid out
    // table cell for each member.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& r : guild()->view().mGuildMembers) out.push_back(r.name);
        return out;
    }
    // Twenty members, three of them online; the player is one of the offline ones.
    std::vector<ListedMember> twenty() {
        std::vector<ListedMember> out = {{"帮主", 1000, 1, 50}, {"副帮", 300, 0, 70}, {"长老", 200, 1, 40},
                                       {"我", 102, 0, 80}, {"新人", 102, 1, 20, 101, 1, 9}};
        // The levels run from 10 to 24, so 成员14 is the strongest of these and comes right after
        // the player, ahead of 新人 at level 20.
        for (int i = 0; i < 15; ++i) out.push_back({"成员" + std::to_string(i), 102, 0, 10 + i});
        return out;
    }
};

// Title ranks first and level second, so the vice leader at 70 stays below the leader at 50. The
// counter is online over total and reads 3/20 whether or not the filter is on.
TEST_F(GuildMember, RowsRankByTitleThenLevelAndFilterOnlineAfterTheAnswer) {
    members("龙腾", 101, twenty());
    auto all = names();
    ASSERT_EQ(all.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 5),
              (std::vector<std::string>{"帮主", "副帮", "长老", "我", "成员14"}));
    EXPECT_EQ(text(page(), "txtMemberNum"), "3/20");
    EXPECT_EQ(text(row(2), "lbl_player_post"), "副帮主");
    EXPECT_EQ(colourOf(row(2), "lbl_player_name"), gm::kOfflineColour);
    EXPECT_EQ(colourOf(row(1), "lbl_player_fight"), gm::kOnlineColour);
    // Ticking the box asks again; the list changes with the answer.
    auto box = std::dynamic_pointer_cast<plat::CheckBox>(page()->findByName("showOnline"));
    tap("showOnline");
    EXPECT_TRUE(box->isSelected());
    // The box is ticked but the old rows stay, because the filter takes effect when the next
    // member answer is processed.
    EXPECT_EQ(names().size(), 20u);
    sent({msg::cReqListGuildMember});
    members("龙腾", 101, twenty());
    EXPECT_EQ(names(), (std::vector<std::string>{"帮主", "长老", "新人"}));
    EXPECT_EQ(text(page(), "txtMemberNum"), "3/20");
    // The fight shows multiplied; job and contribution as received.
    EXPECT_EQ(text(row(3), "lbl_player_fight"), "10008");
    EXPECT_EQ(text(row(3), "lbl_player_job"), "法师");
    EXPECT_EQ(text(row(3), "lbl_player_contribution"), "9");
}

TEST_F(GuildMember, AnswersThatAreNotTheOwnGuildsMembersLeaveTheRows) {
    members("龙腾", 101, twenty());
    // Group 100 holds applicants and not members, so this answer must not replace the twenty rows.
    members("龙腾", 100, {{"申请人", 101}});
    EXPECT_EQ(names().size(), 20u);
    members("别帮", 101, {{"外人", 102}});  // not in the guild cache: dropped
    EXPECT_EQ(names().size(), 20u);
    EXPECT_EQ(text(page(), "txtMemberNum"), "3/20");
    // A membership change asks again.
    gameServer().send(msg::cNotifyGuildMemberChange);
    gameServer().pumpScript();
    sent({msg::cReqListGuildMember});
}

// The row's own player is the one exception to the tap: no popup opens. For another member the
// popup offers the nine buttons below, even when that member is offline.
TEST_F(GuildMember, ATapOpensThePopupForOthersOnly) {
    members("龙腾", 101, twenty());
    tapNode(row(4));  // the player's own row
    step(2);
    EXPECT_FALSE(find("tipsTipsGuildMember"));
    tapNode(row(2));
    step(2);
    ASSERT_TRUE(find("tipsTipsGuildMember"));
    EXPECT_EQ(text(find("tipsTipsGuildMember"), "lbl_player_name"), "副帮");
    for (const char* b : {"btn_check_equip", "btn_add_friend", "btn_private_chat", "btn_invite_team",
                          "btn_demise_admin", "btn_appoint_vice", "btn_appoint_elder", "btn_dismiss_post",
                          "btn_kick_out"})
        EXPECT_TRUE(shown(find("tipsTipsGuildMember"), b)) << b;  // an offline member's popup too
}

// Each operation closes the popup, whether it sends something or is refused, so the loop has to
// open it again from row 2 for each button.
TEST_F(GuildMember, ThePopupsOperationsSendTheirRequestsAndClose) {
    members("龙腾", 101, twenty());
    struct Case {
        const char* button;
        std::vector<uint16_t> ids;
        const char* body;  // the script request's text, "" for none
    };
    const Case cases[] = {
        {"btn_check_equip", {msg::cReqInfoPlayer}, ""},
        {"btn_add_friend", {msg::cReqFriendChange}, ""},
        {"btn_demise_admin", {msg::cReqPushLuaTable}, R"({"actionid":"demiseAdmin","memberName":"副帮"})"},
        {"btn_appoint_vice", {msg::cReqPushLuaTable}, R"({"actionid":"appointVice","memberName":"副帮"})"},
        {"btn_appoint_elder", {msg::cReqPushLuaTable}, R"({"actionid":"appointAdv","memberName":"副帮"})"},
        {"btn_dismiss_post", {msg::cReqPushLuaTable}, R"({"actionid":"dismissPost","memberName":"副帮"})"},
        {"btn_kick_out", {msg::cReqPushLuaTable}, R"({"actionid":"kickOut","memberName":"副帮"})"},
        {"btn_invite_team", {}, ""},  // no team of the player's leading: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tapNode(row(2));
        step(2);
        // The count before the tap shows that the operations which send a request raise no notice
        // of their own.
        const size_t notices = alerts().size();
        tap(c.button);
        step(2);
        EXPECT_FALSE(find("tipsTipsGuildMember"));
        auto got = sent(c.ids);
        // The size check keeps a wrong number of requests from turning into a read past the end of
        // the list.
        if (*c.body && got.size() == 1) { EXPECT_EQ(script(got[0]).second, c.body); }
        if (std::string(c.button) == "btn_invite_team") EXPECT_EQ(alerts().back(), "队长才能邀请组队");
        else EXPECT_EQ(alerts().size(), notices);
    }
    // As the team's leader the invitation goes out.
    app::NetClient->mGroupLeader = "我";
    app::NetClient->mGroupID = 5;
    tapNode(row(2));
    step(2);
    tap("btn_invite_team");
    step(2);
    auto invite = sent({msg::cReqInviteGroup});
    ASSERT_EQ(invite.size(), 1u);
    EXPECT_EQ(invite[0].readString(), "副帮");
}

// A stranger gets a new friend entry with title 0 and the level from the member list, here 70. An
// existing friend keeps its entry: 长老 has level 40 in the guild but 99 in the friend list, and 99
// must survive.
TEST_F(GuildMember, APrivateChatAddsAStrangerButKeepsAFriend) {
    members("龙腾", 101, twenty());
    auto friendEntry = std::make_shared<app::FriendInfo>();
    friendEntry->name = "长老";
    friendEntry->title = 100;
    friendEntry->level = 99;
    app::NetClient->mFriends["长老"] = friendEntry;
    struct Case {
        int row;
        const char* name;
        int title, level, online;
    };
    for (const Case& c : {Case{2, "副帮", 0, 70, 0}, Case{3, "长老", 100, 99, 0}}) {
        SCOPED_TRACE(c.name);
        tapNode(row(c.row));
        step(2);
        tap("btn_private_chat");
        step(2);
        // Indexing a name with no entry would give an empty pointer, so the assertion has to come
        // before the fields are read.
        auto entry = app::NetClient->mFriends[c.name];
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->title, c.title);
        EXPECT_EQ(entry->level, c.level);
        EXPECT_EQ(app::NetClient->m_strPrivateChatTarget, c.name);
        ASSERT_FALSE(app::NetClient->chatRecent.empty());
        // The second case finds 长老 at the front although 副帮 was added before, so the latest chat
        // partner leads the recent list.
        EXPECT_EQ(app::NetClient->chatRecent.front()->name, c.name);
        auto opens = events(app::EVENT_OPEN_PANEL);
        ASSERT_FALSE(opens.empty());
        EXPECT_EQ(opens.back()["str"].toString(), "main_friend");
        EXPECT_EQ(opens.back()["tab"].asInt(), 1);
        // The friends screen took the guild screen's place: back to the member page.
        close("main_friend");
        openGuild();
        guild()->showPanelPage("member");
        // The rows are delivered again because the next case taps row 3 by its place in the sorted
        // list.
        members("龙腾", 101, twenty());
        step(2);
    }
    EXPECT_EQ(app::NetClient->mFriends["副帮"]->online_state, 0);
}

}  // namespace
}  // namespace guildtest
