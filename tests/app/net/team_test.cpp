/*
 * Feeds encoded server messages about teams into the client and checks the member list, alerts,
 * tip queue and outgoing requests that follow. Each helper writes a message's fields in the order
 * the client reads them, so the order of the write calls is itself part of the test. The tests
 * work on the shared NetClient, and several clear its alert list or tip queue by hand between
 * steps so that an expectation sees only what the latest message added.
 */
#include <string>
#include <vector>

#include "tests/app/net/social_fixture.h"

using namespace app;

namespace {

class TeamTest : public SocialTest {
protected:
    // Sends the whole member list, not a difference, so the client finds joiners and leavers by
    // comparing it with the list it already holds. Id 0 with no members means that the player is
    // in no team. The row count comes from the vector and therefore matches the rows written.
    void teamChange(int id, const std::string& leader, const std::vector<std::pair<int, std::string>>& members) {
        deliver(msg::cNotifyGroupInfoChange, [&](plat::ByteArray& b) {
            b.writeInt(id);
            b.writeInt(1);
            b.writeString("team");
            b.writeString(leader);
            b.writeInt(static_cast<int>(members.size()));
            for (const auto& [src, name] : members) {
                b.writeInt(src);
                b.writeString(name);
            }
        });
    }
    // Rows carry no names and are matched to members by position. The second value becomes hp, and
    // both it and the map name depend on the row: row 0 gives hp 100 and map0, row 1 gives hp 101
    // and map1.
    void memberStates(int n) {
        deliver(msg::cNotifyGroupState, [&](plat::ByteArray& b) {
            b.writeInt(5);
            b.writeInt(n);
            for (int i = 0; i < n; ++i) {
                for (int v : {1, 100 + i, 50, 101, 40, 900}) b.writeInt(v);
                b.writeString("map" + std::to_string(i));
                b.writeInt(200);
            }
        });
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : NetClient->mGroupMembers) out.push_back(m.name);
        return out;
    }
};

TEST_F(TeamTest, JoiningLeavingAndMembersComingAndGoing) {
    showSelf();
    record(EVENT_GROUP_LIST_CHANGED);
    // With the own avatar shown and listed as a member, the first list produces one message about
    // the player's own joining and no notice for boss.
    teamChange(5, "boss", {{2, "boss"}, {1, "me"}});
    EXPECT_EQ(alerts(), std::vector<std::string>{"您成功加入[boss]的队伍"});
    EXPECT_EQ(NetClient->mGroupID, 5);
    EXPECT_EQ(NetClient->mGroupLeader, "boss");
    memberStates(2);
    EXPECT_EQ(NetClient->mGroupMembers[1].hp, 101);
    EXPECT_EQ(NetClient->mGroupMembers[1].locateMap, "map1");

    NetClient->m_alertListAlert = plat::Value::list();
    // The name holds markup on purpose: alerts must show its angle brackets as full-width
    // characters, so that a name is displayed as text and not read as tags.
    teamChange(5, "boss", {{2, "boss"}, {1, "me"}, {3, "<b>x</b>"}});
    EXPECT_EQ(alerts(), std::vector<std::string>{"＜b＞x＜/b＞加入了队伍"});
    EXPECT_EQ(NetClient->mGroupMembers[1].hp, 101);  // old details kept by name

    NetClient->m_alertListAlert = plat::Value::list();
    teamChange(5, "boss", {{2, "boss"}, {1, "me"}});
    EXPECT_EQ(alerts(), std::vector<std::string>{"＜b＞x＜/b＞离开了队伍"});

    NetClient->m_alertListAlert = plat::Value::list();
    teamChange(5, "boss", {{2, "boss"}, {4, "new"}});  // one left, one joined: no leave notice
    EXPECT_EQ(alerts(), std::vector<std::string>{"new加入了队伍"});

    NetClient->m_alertListAlert = plat::Value::list();
    // Leaving gives the player's own notice only, with no leave notice for each remaining member,
    // and it empties the list.
    teamChange(0, "", {});
    EXPECT_EQ(alerts(), std::vector<std::string>{"您已离开队伍"});
    EXPECT_TRUE(NetClient->mGroupMembers.empty());
    EXPECT_EQ(last(EVENT_GROUP_LIST_CHANGED)["type"].asInt(), msg::cNotifyGroupInfoChange);
    EXPECT_FALSE(NetClient->isGroupMember("boss"));
}

TEST_F(TeamTest, WithoutTheOwnAvatarJoiningIsNotAnnouncedButMembersAre) {
    // showSelf was not called, so the client has no avatar to recognise as its own and treats boss
    // as an ordinary arrival.
    teamChange(5, "boss", {{2, "boss"}});
    EXPECT_EQ(alerts(), std::vector<std::string>{"boss加入了队伍"});
    EXPECT_TRUE(NetClient->isGroupMember("boss"));
}

TEST_F(TeamTest, StateUpdatesApplyByPositionAndDropExtraRows) {
    teamChange(5, "boss", {{2, "boss"}});
    // Three rows arrive for one member. Row 0 is applied and the other two must be dropped without
    // growing the list.
    memberStates(3);
    ASSERT_EQ(NetClient->mGroupMembers.size(), 1u);
    EXPECT_EQ(NetClient->mGroupMembers[0].hp, 100);
}

TEST_F(TeamTest, NearbyTeamsAreKeptByEntityUntilTeamZero) {
    auto info = [&](int id, int team) {
        deliver(msg::cNotifyGroupInfo, [&](plat::ByteArray& b) {
            b.writeInt(id);
            b.writeInt(team);
            b.writeString("t");
            b.writeString("lead");
        });
    };
    // The first number is the entity and the key of the map, the second its team. A later message
    // for entity 30 with team 0 therefore removes the entry.
    info(30, 8);
    EXPECT_EQ(NetClient->nearByGroupInfo.at(30).group_id, 8);
    EXPECT_EQ(NetClient->nearByGroupInfo.at(30).group_leader, "lead");
    NetClient->init();
    EXPECT_EQ(NetClient->nearByGroupInfo.count(30), 1u);  // made with the client, kept by init
    info(30, 0);
    EXPECT_EQ(NetClient->nearByGroupInfo.count(30), 0u);
    // Ten more distinct entities are sent than the cap allows, so the map must stop growing
    // exactly at kNearByGroups.
    for (int i = 0; i < int(social_caps::kNearByGroups) + 10; ++i) info(1000 + i, 1);
    EXPECT_EQ(NetClient->nearByGroupInfo.size(), social_caps::kNearByGroups);
}

TEST_F(TeamTest, InvitationsFollowTheGroupTypeSetting) {
    // Only lead is in view. The row with away uses the accepting setting, yet yields neither a tip
    // nor a reply, because the inviter must be visible first.
    showPlayer(20, "lead", {{plat::world::net_level, plat::Value(50)}});
    struct Case {
        const char* label;
        double groupType;
        const char* leader;
        size_t tips;
        bool agreed;
    } cases[] = {
        {"ask (default)", 0, "lead", 1, false},
        {"ask", 2, "lead", 1, false},
        {"accept at once", 1, "lead", 0, true},
        {"refuse", 3, "lead", 0, false},
        {"leader not in view", 1, "away", 0, false},
    };
    for (const auto& c : cases) {
        // Cleared for each row, since the expected tip counts are per invitation and would
        // otherwise add up.
        NetClient->tipsMsg = plat::Value::map();
        G_.set("GroupType", c.groupType);
        auto sent = sentBy([&] {
            deliver(msg::cNotifyInviteGroupToMember, [&](plat::ByteArray& b) {
                b.writeString(c.leader);
                b.writeInt(77);
            });
        });
        EXPECT_EQ(NetClient->tipsQueue("tip_group").size(), c.tips) << c.label;
        ASSERT_EQ(sent.size(), c.agreed ? 1u : 0u) << c.label;
        if (c.agreed) {
            // The agreement must repeat the inviter's name and the team id 77 from the invitation,
            // in that order.
            plat::ByteArray b = sent[0].body();
            EXPECT_EQ(sent[0].id, msg::cReqAgreeInviteGroup) << c.label;
            EXPECT_EQ(b.readString(), "lead") << c.label;
            EXPECT_EQ(b.readInt(), 77) << c.label;
        }
    }
}

TEST_F(TeamTest, RequestRecordsAreOnePerNameAndKindNewestLast) {
    showPlayer(20, "a", {{plat::world::net_fight_point, plat::Value(1234)}});
    showPlayer(21, "b");
    // Setting 2 makes the client ask the player, so the requests are queued and not answered at
    // once.
    G_.set("GroupType", 2);
    auto invite = [&](const std::string& n, int team) {
        deliver(msg::cNotifyInviteGroupToMember, [&](plat::ByteArray& b) {
            b.writeString(n);
            b.writeInt(team);
        });
    };
    auto apply = [&](const std::string& n) {
        deliver(msg::cNotifyJoinGroupToLeader, [&](plat::ByteArray& b) { b.writeString(n); });
    };
    invite("a", 1);
    apply("a");
    invite("b", 2);
    invite("a", 3);
    apply("nobody");
    // Five messages leave three records. The second invitation from a replaces the first and moves
    // to the end, giving a's application, b's invitation and a's invitation with team 3. The
    // request from nobody, who is not in view, adds no record but is still remembered as the last
    // applicant.
    const plat::Value& q = NetClient->tipsQueue("tip_group");
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[size_t(0)]["msgType"].asString(), "apply");
    EXPECT_EQ(q[1]["name"].asString(), "b");
    EXPECT_EQ(q[2]["group_id"].asInt(), 3);
    EXPECT_EQ(q[2]["power"].asInt(), 1234);
    EXPECT_EQ(NetClient->m_strApplyerName, "nobody");
}

TEST_F(TeamTest, InvitingWithoutATeamCreatesOneFirst) {
    // The first invitation sends a create request and then the invitation, because there is no
    // team yet. Setting mGroupID by hand makes the second send the invitation alone, so amy's is
    // the third request.
    auto sent = sentBy([] {
        NetClient->InviteGroup("bob");
        NetClient->mGroupID = 4;
        NetClient->InviteGroup("amy");
        NetClient->LeaveGroup();
    });
    std::vector<uint16_t> ids;
    for (const auto& r : sent) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<uint16_t>{msg::cReqCreateGroup, msg::cReqInviteGroup, msg::cReqInviteGroup,
                                          msg::cReqLeaveGroup}));
    EXPECT_EQ(sent[0].body().readInt(), 0);
    EXPECT_EQ(sent[2].body().readString(), "amy");
}

}  // namespace
