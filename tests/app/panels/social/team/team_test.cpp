/*
 * Tests the team screen and the inbox for team and friend requests. Team membership is written
 * straight into the network client and nearby players enter through world messages, after which
 * the screen rebuilds its lists when a tab is pressed. Invitations come in through the fake server
 * or directly into a tip queue, and the stored join mode decides whether a server invitation is
 * accepted, queued or dropped. The inbox works on those same queues, and its answers are checked
 * by the requests they send and by the rows that remain.
 */
#include "platform/native/world_messages.h"
#include "platform/ui/button.h"
#include "src/app/panels/social/team/PanelGroup.h"
#include "src/app/panels/social/team/PanelGroupApply.h"
#include "src/app/user_config.h"
#include "tests/app/panels/social/social_fixture.h"

namespace socialtest {
namespace {

namespace w = plat::world;
using app::PanelGroup;
using app::PanelGroupApply;

class Team : public Social {
protected:
    void SetUp() override {
        Social::SetUp();
        // Ghost 7 gets the name "me", the name under which the tests list the player as a member
        // or leader. It is delivered after the base set-up, which provides the world, and a frame
        // is stepped before a screen opens.
        world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{7, {{w::net_name, plat::Value("me")}}}));
        step(1);
    }
    std::shared_ptr<PanelGroup> screen() {
        return std::dynamic_pointer_cast<PanelGroup>(panels().module("main_group"));
    }
    void openTeam() {
        open("main_group");
        step(2);
        ASSERT_TRUE(screen() && screen()->root());
    }
    // Replaces the whole team; an empty leader with no members means that the player has none. No
    // event is raised, so a screen that is already open shows the change when a tab is pressed.
    void team(const std::string& leader, std::vector<std::string> members) {
        app::NetClient->mGroupLeader = leader;
        app::NetClient->mGroupMembers.clear();
        for (const auto& m : members) {
            app::GroupMember g;
            g.name = m;
            g.level = 10;
            g.power = 123;
            app::NetClient->mGroupMembers.push_back(g);
        }
    }
    // A player in view, in the team `teamId` led by `leader` when given.
    void player(int id, const std::string& name, int x, int power = 5, int teamId = 0, const std::string& leader = "") {
        world->enterGhost(id, w::GHOST_PLAYER, name, x, 3,
                          {{w::net_level, 20}, {w::net_job, 100}, {w::net_fight_point, power}});
        // Team details are kept apart from the ghost and keyed by its id. With teamId 0 no entry
        // is made, and that absence is what marks a player as having no team.
        if (teamId) app::NetClient->nearByGroupInfo[id] = app::NearByGroup{teamId, leader, leader + "'s"};
        step(1);
    }
    static std::vector<std::string> names(const std::vector<app::team_lists::Entry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.name);
        return out;
    }
};

TEST_F(Team, TheButtonsFollowTheTabAndThePlayersPlaceInTheTeam) {
    struct Case {
        const char* who;
        int tab;
        std::vector<std::string> shown, hidden;
    };
    const std::vector<std::string> none;
    // On tab 1 the buttons depend on the player's place: create without a team, leave for a
    // member, leave and dissolve for the leader. On tab 2 they are the same for both states tried,
    // even for a leader. Tabs 3 and 4 share their content and differ in the refresh button.
    const Case cases[] = {
        {"alone", 1, {"content_mygroup", "btnCreat"}, {"btnLeave", "btnJieSan", "btnFresh", "btnReq", "content34"}},
        {"member", 1, {"btnLeave"}, {"btnCreat", "btnJieSan", "btnFresh", "btnReq"}},
        {"leader", 1, {"btnLeave", "btnJieSan"}, {"btnCreat", "btnFresh", "btnReq"}},
        {"alone", 2, {"btnFresh", "btnCreat", "btnReq"}, {"btnJieSan", "btnLeave", "content34"}},
        {"leader", 2, {"btnFresh", "btnCreat", "btnReq"}, {"btnJieSan", "btnLeave"}},
        {"member", 3, {"content34", "Panel_12", "btnFreshPlayer"}, {"content_mygroup", "btnFreshFriend"}},
        {"leader", 4, {"content34", "Panel_12", "btnFreshFriend"}, {"content_mygroup", "btnFreshPlayer"}},
    };
    openTeam();
    // One open screen runs through all the cases, so each also checks that buttons shown by the
    // previous one were put away. The team has to be set before the tab is pressed, because the
    // press does the redraw.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " tab " + std::to_string(c.tab));
        const std::string who = c.who;
        if (who == "alone") team("", {});
        else if (who == "member") team("boss", {"boss", "me"});
        else team("me", {"me", "mate"});
        screen()->pressTab(c.tab);
        for (const auto& n : c.shown) EXPECT_TRUE(shownIn(screen()->root(), n)) << n;
        for (const auto& n : c.hidden) EXPECT_FALSE(shownIn(screen()->root(), n)) << n;
    }
}

TEST_F(Team, NearbyListsShowEachTeamByItsLeaderAndOnlyUnteamedPlayers) {
    team("me", {"me", "mate"});
    // Players 20 and 21 share team 9, which must give one card, under the leader's name. Player 22
    // is in the player's own team and appears in neither list. Players 23 and 24 have no team and
    // make up the list on tab 3.
    player(20, "lead", 3, 7, 9, "lead");
    player(21, "follower", 4, 5, 9, "lead");
    player(22, "mate", 5, 5, 4, "me");
    player(23, "loner", 3, -5);
    player(24, "rich", 4, 5);
    // The helper takes the power as an int, so a figure beyond that range is delivered as a
    // separate attribute.
    world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{24, {{w::net_fight_point, plat::Value(1e12)}}}));
    openTeam();
    screen()->pressTab(2);
    EXPECT_EQ(names(screen()->cards()), std::vector<std::string>{"lead"});
    // The card's power is the leader's own 7, not the sum with the follower's 5.
    EXPECT_EQ(screen()->cards()[0].power, 7);
    screen()->pressTab(3);
    EXPECT_EQ(names(screen()->rows()), (std::vector<std::string>{"loner", "rich"}));
    // Power is held within the range of a non-negative int: -5 becomes 0 and 1e12 becomes
    // 2147483647.
    EXPECT_EQ(screen()->rows()[0].power, 0);
    EXPECT_EQ(screen()->rows()[1].power, 2147483647);
    // A player without a known guild gets a fixed text instead of an empty cell.
    EXPECT_EQ(screen()->rows()[0].guild, "暂无公会");
}

TEST_F(Team, ApplyingNeedsATappedTeamAndRemembersIt) {
    player(20, "lead", 3, 7, 9, "lead");
    openTeam();
    screen()->pressTab(2);
    ASSERT_TRUE(tap("btnReq"));
    // The tap itself succeeds, but with no team chosen nothing may be sent.
    sent({});
    screen()->tapCard(1);
    // Going to another tab and back rebuilds the cards; the choice made before has to survive
    // that.
    screen()->pressTab(3);
    screen()->pressTab(2);
    ASSERT_TRUE(tap("btnReq"));
    auto body = sent({msg::cReqJoinGroup});
    ASSERT_EQ(body.size(), 1u);
    // The request names the team, 9, and not the leader's ghost id, 20.
    EXPECT_EQ(body[0].readInt(), 9);
}

TEST_F(Team, TheJoinModeIsStoredAndDecidesWhatAnInvitationDoes) {
    player(20, "lead", 3);
    openTeam();
    // Reads the three mode buttons in the order auto, hand, refuse, so that one comparison shows
    // both which is lit and that the others are not.
    auto lit = [this] {
        std::vector<bool> out;
        for (const char* n : {"btnAuto", "btnHand", "btnRefuse"})
            out.push_back(std::dynamic_pointer_cast<plat::Button>(screen()->root()->findByName(n))->isHighlighted());
        return out;
    };
    // Mode 2, by hand, applies before a button has been tapped.
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
    struct Case {
        int mode;
        std::vector<uint16_t> requests;
        size_t queued;
    };
    // Mode 1 agrees at once and queues nothing, mode 2 queues the invitation and sends nothing,
    // mode 3 does neither, so a refusal goes out without a word to the inviter.
    const Case cases[] = {{1, {msg::cReqAgreeInviteGroup}, 0}, {2, {}, 1}, {3, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The invitation that mode 2 leaves in the queue would otherwise be counted in the case of
        // mode 3.
        app::NetClient->clearTipsMsg("tip_group");
        ASSERT_TRUE(tap(c.mode == 1 ? "btnAuto" : c.mode == 2 ? "btnHand" : "btnRefuse"));
        EXPECT_EQ(app::UserConfig->getConf("GroupType").asInt(), c.mode);
        EXPECT_EQ(lit(), (std::vector<bool>{c.mode == 1, c.mode == 2, c.mode == 3}));
        gameServer().send(msg::cNotifyInviteGroupToMember, [](plat::ByteArray& b) {
            b.writeString("lead");
            b.writeInt(9);
        });
        // A marker after it: once that is read, so is the invitation.
        gameServer().send(msg::cNotifyGroupInfo, [&](plat::ByteArray& b) {
            // The marker's team id differs per case, 901 to 903, because entries of earlier cases
            // stay in the map and would end the wait too soon. Waiting on it matters most for mode
            // 3, where the invitation itself leaves no trace to wait for.
            b.writeInt(900 + c.mode);
            b.writeInt(1);
            b.writeString("t");
            b.writeString("x");
        });
        ASSERT_TRUE(pumpUntilDelivered([&] { return app::NetClient->nearByGroupInfo.count(900 + c.mode) > 0; }));
        sent(c.requests);
        EXPECT_EQ(app::NetClient->tipsQueue("tip_group").asList().size(), c.queued);
    }
}

TEST_F(Team, DissolvingAsksTheTeamScriptWithEmptyParameters) {
    team("me", {"me", "mate"});
    openTeam();
    ASSERT_TRUE(tap("btnJieSan"));
    auto body = sent({msg::cReqPushLuaTable});
    ASSERT_EQ(body.size(), 1u);
    // The parameters are compared as text, so the order of the keys counts and an empty table must
    // be written as {}.
    const std::pair<std::string, std::string> dissolve{"gui.PanelGroup.handlePanelData",
                                                       "{\"actionid\":\"dissolveGroup\",\"params\":{}}"};
    EXPECT_EQ(script(body[0]), dissolve);
}

class Inbox : public Team {
protected:
    std::shared_ptr<PanelGroupApply> inbox() {
        return std::dynamic_pointer_cast<PanelGroupApply>(panels().module(PanelGroupApply::kOpen));
    }
    // The key names the tip queue to show: "tip_group" for team requests, "tip_friend" for friend
    // requests.
    void openInbox(const std::string& key) {
        open(PanelGroupApply::kOpen, {{"key", key}});
        step(2);
        ASSERT_TRUE(inbox() && inbox()->root());
    }
    // Builds a queue entry; msgType holds the kind, "apply" or "invite". The group_id is left out
    // for teamId 0, as the applications here carry none.
    static plat::Value request(const std::string& name, const std::string& kind, int teamId = 0) {
        plat::ValueMap m{{"name", name}, {"msgType", kind}, {"level", 9}, {"job", 101}, {"gender", 200}};
        if (teamId) m["group_id"] = teamId;
        return plat::Value(std::move(m));
    }
    std::vector<std::string> shownNames() {
        std::vector<std::string> out;
        for (const auto& r : inbox()->shown()) out.push_back(r.entry["name"].toString());
        return out;
    }
};

TEST_F(Inbox, TheKindThatCameLastIsShownAndEachAnswerLeavesTheRest) {
    app::NetClient->addTipsMsg("tip_group", request("A", "apply"));
    app::NetClient->addTipsMsg("tip_group", request("B", "invite", 5));
    app::NetClient->addTipsMsg("tip_group", request("C", "apply"));
    openInbox("tip_group");
    // The last entry, C, is an application, so both applications are listed in order of arrival
    // and the invitation B is held back.
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(inbox()->title(), "img_title_groupapply");
    // The number is the row on show, not the place in the queue: C is third in the queue but
    // second here. With C gone the last entry is B, so the list and the title switch to
    // invitations.
    inbox()->answer(2, true);  // C
    EXPECT_EQ(shownNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(inbox()->title(), "title_zdyq");
    inbox()->answer(1, false);  // B refused by a private line
    EXPECT_EQ(shownNames(), std::vector<std::string>{"A"});
    EXPECT_TRUE(isOpen(PanelGroupApply::kOpen));
    // Accepting an application has a request of its own, while refusing sends a private line:
    // first the receiver's name, then the text.
    auto bodies = sent({msg::cReqAgreeJoinGroup, msg::cReqPrivateChat});
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].readString(), "C");
    EXPECT_EQ(bodies[1].readString(), "B");
    EXPECT_EQ(bodies[1].readString(), "[me]的组队邀请被拒绝");
    inbox()->answer(1, false);  // A: the last one closes the inbox
    bodies = sent({msg::cReqPrivateChat});
    ASSERT_EQ(bodies.size(), 1u);
    // Reads off the receiver's name to reach the text behind it.
    bodies[0].readString();
    EXPECT_EQ(bodies[0].readString(), "[me]队长拒绝了您的入队申请");
    ASSERT_FALSE(events(app::EVENT_CLOSE_PANEL).empty());
    EXPECT_EQ(events(app::EVENT_CLOSE_PANEL).back()["str"].toString(), PanelGroupApply::kOpen);
}

TEST_F(Inbox, ClosingDropsWhatIsLeftWithoutAnAnswer) {
    app::NetClient->addTipsMsg("tip_friend", plat::Value(plat::ValueMap{{"name", "F"}, {"level", 3}}));
    app::NetClient->addTipsMsg("tip_friend", plat::Value(plat::ValueMap{{"level", 3}}));  // no name: no row
    openInbox("tip_friend");
    EXPECT_EQ(shownNames(), std::vector<std::string>{"F"});
    EXPECT_EQ(inbox()->title(), "img_title_friendapply");
    close(PanelGroupApply::kOpen);
    step(1);
    // Closing counts as no answer: neither a refusal nor an acceptance is sent. The queue is
    // emptied all the same, including the nameless entry that never had a row.
    sent({});
    EXPECT_TRUE(app::NetClient->tipsQueue("tip_friend").asList().empty());
}

TEST_F(Inbox, ASecondInvitationOfALeaderLeavesOneRowWithTheNewerTeam) {
    openInbox("tip_group");
    // An empty queue has no last kind to go by, and the title falls back to that of team
    // applications.
    EXPECT_TRUE(shownNames().empty());
    EXPECT_EQ(inbox()->title(), "img_title_groupapply");
    // The inbox is already open, and the rows are checked without stepping a frame, so adding to
    // the queue must update them at once.
    app::NetClient->addTipsMsg("tip_group", request("L", "invite", 5));
    app::NetClient->addTipsMsg("tip_group", request("L", "invite", 6));
    EXPECT_EQ(shownNames(), std::vector<std::string>{"L"});
    inbox()->answer(1, true);
    auto bodies = sent({msg::cReqAgreeInviteGroup});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].readString(), "L");
    // Team 6 comes from the second invitation; answering with 5 would mean that the older entry
    // had been kept.
    EXPECT_EQ(bodies[0].readInt(), 6);
}

}  // namespace
}  // namespace socialtest
