/*
 * Covers the relation list, the recent chat contacts built on it, friend applications and the
 * matching requests. change() plays the server's relation update and fills NetClient->mFriends;
 * most other tests start from entries made that way or from players shown in the world. Recent
 * contacts and application tips both need a known player, taken from the relations or from the
 * visible world, and a name found in neither is dropped.
 */
#include <string>
#include <vector>

#include "tests/app/net/social_fixture.h"

using namespace app;

namespace {

class FriendsTest : public SocialTest {
protected:
    void change(const std::string& name, int relation, int online, int level = 30, const std::string& guild = "g") {
        // The ints are relation, online state, two fixed values and the level. An online value of
        // 2 means offline with unsure data, so the level and guild sent with it are not taken
        // over.
        deliver(msg::cResFriendChange, [&](plat::ByteArray& b) {
            b.writeString(name);
            for (int v : {relation, online, 101, 201, level}) b.writeInt(v);
            b.writeString(guild);
        });
    }
    std::vector<std::string> recentNames() const {
        std::vector<std::string> out;
        for (const auto& f : NetClient->chatRecent) out.push_back(f->name);
        return out;
    }
};

TEST_F(FriendsTest, RelationChangesFollowTheServer) {
    record(EVENT_FRIEND_FRESH);
    // The relation is kept modulo 1000, so 1100 is stored as 100.
    change("a", 1100, 1);
    EXPECT_EQ(NetClient->getRelation("a"), 100);
    change("a", 100, 2, 99, "other");  // offline, data unsure: only the state changes
    auto a = NetClient->mFriends.at("a");
    EXPECT_EQ(a->online_state, 0);
    EXPECT_EQ(a->level, 30);
    EXPECT_EQ(a->guild, "g");
    change("a", 0, 0);  // removed: the entry stays with relation 0
    EXPECT_EQ(NetClient->mFriends.count("a"), 1u);
    EXPECT_EQ(NetClient->getRelation("a"), 0);
    // Neither relation 0 nor the unsure state 2 may create an entry for a name that is not known
    // yet.
    change("nobody", 0, 1);
    change("ghost", 100, 2);
    EXPECT_EQ(NetClient->mFriends.count("nobody") + NetClient->mFriends.count("ghost"), 0u);
    // C++'s % would give -899 here; flooring gives -1899 + 2000 = 101.
    change("neg", -1899, 1);  // floor modulo: 101
    EXPECT_EQ(NetClient->getRelation("neg"), 101);
    // Six updates, six events: the two that stored nothing are announced as well.
    EXPECT_EQ(count(EVENT_FRIEND_FRESH), 6u);
    EXPECT_EQ(NetClient->getRelation(""), 0);
}

TEST_F(FriendsTest, RecentContactsMoveToTheFront) {
    // Contacts can be added only for known players, so the relations are created first. Adding C,
    // B, A then leaves A in front, because each new contact goes to the head of the list.
    for (const char* n : {"A", "B", "C"}) change(n, 100, 1);
    record(EVENT_CHAT_RECENT);
    for (const char* n : {"C", "B", "A"}) NetClient->addChatRecentPlayer(n);
    EXPECT_EQ(recentNames(), (std::vector<std::string>{"A", "B", "C"}));
    NetClient->addChatRecentPlayer("C");
    EXPECT_EQ(recentNames(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(NetClient->m_strPrivateChatTarget, "C");
    // C is already in front and the current target, so adding it again changes nothing and raises
    // nothing.
    size_t raised = count(EVENT_CHAT_RECENT);
    NetClient->addChatRecentPlayer("C");
    EXPECT_EQ(count(EVENT_CHAT_RECENT), raised);
    NetClient->addChatRecentPlayer("unknown");  // no entry: nothing added, still announced
    EXPECT_EQ(recentNames(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(count(EVENT_CHAT_RECENT), raised + 1);
}

TEST_F(FriendsTest, BlacklistingTheCurrentPartnerRemovesTheContact) {
    change("A", 100, 1);
    NetClient->addChatRecentPlayer("A");
    // Relation 102 removes the contact and also clears the chat target, which would otherwise
    // still name the blocked player.
    change("A", 102, 1);
    EXPECT_TRUE(NetClient->chatRecent.empty());
    EXPECT_EQ(NetClient->m_strPrivateChatTarget, "");
}

TEST_F(FriendsTest, ARecentContactTakesTheNewOnlineState) {
    change("A", 100, 1);
    NetClient->addChatRecentPlayer("A");
    // The update goes to the relation, yet the recent contact has to show it too: state 2 reads
    // back as online_state 0.
    change("A", 100, 2);
    EXPECT_EQ(NetClient->chatRecent[0]->online_state, 0);
}

TEST_F(FriendsTest, ApplicationsBecomeOneTipPerPlayer) {
    record(EVENT_SHOW_BOTTOM);
    auto apply = [&](const std::string& name) {
        deliver(msg::cResFriendApply, [&](plat::ByteArray& b) { b.writeString(name); });
    };
    showPlayer(20, "visible", {{plat::world::net_level, plat::Value(44)}});
    change("known", 100, 1);
    // "visible" is found in the world and "known" in the relations. The second application from
    // "visible" replaces its first tip and goes to the end, so the order is known, visible.
    // "invisible" is found nowhere and leaves no tip, which makes three events for four
    // applications.
    apply("visible");
    apply("known");
    apply("visible");
    apply("invisible");
    const plat::Value& tips = NetClient->tipsMsg["tip_friend"];
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[size_t(0)]["name"].asString(), "known");
    EXPECT_EQ(tips[1]["name"].asString(), "visible");
    EXPECT_EQ(tips[1]["level"].asInt(), 44);
    EXPECT_EQ(count(EVENT_SHOW_BOTTOM), 3u);
    // With the shield set, an application is dropped before the event, so the count stays at 3.
    G_.set("ShieldAddFriend", 1);
    apply("visible");
    EXPECT_EQ(count(EVENT_SHOW_BOTTOM), 3u);
}

TEST_F(FriendsTest, AVisibleStrangerBecomesARelationZeroEntry) {
    showPlayer(21, "walker", {{plat::world::net_job, plat::Value(102)}, {plat::world::net_guild_name, plat::Value("gx")}});
    // The lookup has a side effect: it builds an entry from the world attributes and stores it in
    // mFriends with relation 0. Unknown and empty names return null.
    FriendPtr p = NetClient->getPlayerInfo("walker");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title, 0);
    EXPECT_EQ(p->online_state, 1);
    EXPECT_EQ(p->job, 102);
    EXPECT_EQ(p->guild, "gx");
    EXPECT_EQ(NetClient->getRelation("walker"), 0);
    EXPECT_EQ(NetClient->mFriends.count("walker"), 1u);
    EXPECT_FALSE(NetClient->getPlayerInfo("nobody"));
    EXPECT_FALSE(NetClient->getPlayerInfo(""));
}

TEST_F(FriendsTest, StrangersCannotGrowTheRelationsWithoutBound) {
    // Fifty more than the cap; the surplus is dropped and the size stops exactly at kFriends.
    for (size_t i = 0; i < social_caps::kFriends + 50; ++i) change("f" + std::to_string(i), 100, 1);
    EXPECT_EQ(NetClient->mFriends.size(), social_caps::kFriends);
    auto privateLine = [&](const std::string& name) {
        deliver(msg::cNotifyPrivateChat, [&](plat::ByteArray& b) {
            b.writeInt(5);
            b.writeString(name);
            for (int v : {1, 200, 100, 0}) b.writeInt(v);
            b.writeString("");
            b.writeString("hi");
        });
    };
    // A private line would normally bring its sender into the relations. At the cap the chat is
    // still kept, but no entry is added.
    privateLine("stranger");
    EXPECT_EQ(NetClient->mFriends.size(), social_caps::kFriends);
    EXPECT_EQ(NetClient->mChatHistroy.size(), 1u);
}

TEST_F(FriendsTest, RequestsCarryTheirFields) {
    auto sent = sentBy([] {
        NetClient->FriendChange("bob", 101);
        NetClient->FriendApplyAgree("amy", 0);
        NetClient->FriendFresh();
    });
    ASSERT_EQ(sent.size(), 3u);
    plat::ByteArray a = sent[0].body(), b = sent[1].body();
    EXPECT_EQ(sent[0].id, msg::cReqFriendChange);
    EXPECT_EQ(a.readString(), "bob");
    EXPECT_EQ(a.readInt(), 101);
    EXPECT_EQ(b.readString(), "amy");
    EXPECT_EQ(b.readInt(), 0);
    EXPECT_EQ(sent[2].id, msg::cReqFriendFresh);
    record(EVENT_FRIEND_FRESH);
    deliver(msg::cResFriendFresh);
    EXPECT_EQ(last(EVENT_FRIEND_FRESH)["action"].asString(), "fresh");
}

}  // namespace
