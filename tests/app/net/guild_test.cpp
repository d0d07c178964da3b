/*
 * Exercises guild listings, details, member lists, name and text checks, and the depot and log
 * answers. Listings build NetClient->mGuildList, which getGuildByName() searches; details and
 * member lists are then attached to the record found there. Values that a message does not carry
 * stay empty optionals, so a missing value can be told from zero. Refused texts are seen through
 * the dialogs recorded by net_host, while sentBy() shows whether a request went out.
 */
#include <string>
#include <vector>

#include "platform/core/native_alert.h"
#include "src/app/net/host_link.h"
#include "tests/app/net/social_fixture.h"

using namespace app;

namespace {

class GuildTest : public SocialTest {
protected:
    // entering is 1 when the player has an application pending with that guild; num_enter counts
    // those records.
    void listItem(const std::string& name, int entering, int members = 10) {
        deliver(msg::cNotifyListGuildItem, [&](plat::ByteArray& b) {
            b.writeString(name);
            b.writeString("id-" + name);
            b.writeInt(members);
            b.writeString("desp");
            b.writeInt(60);
            b.writeInt(entering);
            b.writeString("leader");
            for (int v : {3, 1000, 0, 1700000000}) b.writeInt(v);
        });
    }
    void members(const std::string& guild, int type, const std::vector<std::string>& nicks) {
        deliver(msg::cResListGuildMember, [&](plat::ByteArray& b) {
            b.writeString(guild);
            b.writeInt(type);
            b.writeInt(static_cast<int>(nicks.size()));
            for (size_t i = 0; i < nicks.size(); ++i) {
                b.writeString(nicks[i]);
                // The first short is the title, here the position in nicks, so the tests can tell
                // which of two equal names was kept.
                for (int v : {int(i), 1, 200, 100, 50}) b.writeShort(v);
                for (int v : {9000, 10, 123}) b.writeInt(v);
            }
        });
    }
};

TEST_F(GuildTest, AListingCountsPendingApplicationsAndLeavingUndoesThem) {
    record(EVENT_GUILD_LIST);
    deliver(msg::cNotifyListGuildBegin);
    listItem("a", 0);
    listItem("b", 1);
    listItem("c", 0);
    // The name identifies the record: the repeat updates "a" to 20 members instead of adding a
    // fourth guild.
    listItem("a", 0, 20);  // same name: one record
    deliver(msg::cNotifyListGuildEnd);
    ASSERT_EQ(NetClient->mGuildList.size(), 3u);
    EXPECT_EQ(NetClient->getGuildByName("a")->mMemberNumber, std::optional<int>(20));
    EXPECT_EQ(NetClient->num_enter, std::optional<int>(1));
    EXPECT_EQ(count(EVENT_GUILD_LIST), 1u);
    auto sent = sentBy([] {
        NetClient->LeaveGuild("b");
        // The second call still sends its request, but the pending application was already taken
        // off, so num_enter stays at 0 and does not go negative.
        NetClient->LeaveGuild("b");
    });
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(NetClient->num_enter, std::optional<int>(0));
    EXPECT_EQ(NetClient->getGuildByName("zz"), nullptr);
}

TEST_F(GuildTest, DetailsOfAnUnlistedGuildAppendABareRecord) {
    record(EVENT_GUILD_INFO);
    deliver(msg::cResGetGuildInfo, [](plat::ByteArray& b) {
        b.writeString("new");
        b.writeInt(4);
        b.writeString("d");
        b.writeString("notice");
        b.writeString("boss");
        b.writeInt(2);
        b.writeInt(50);
        b.writeString("gid");
    });
    NetGuild* g = NetClient->getGuildByName("new");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->mNotice, std::optional<std::string>("notice"));
    // The details carry no application state, war status or master level, so these must stay unset
    // instead of reading as 0.
    EXPECT_FALSE(g->entering);
    EXPECT_FALSE(g->mWarStatus);
    EXPECT_FALSE(g->mMasterLevel);
    EXPECT_EQ(count(EVENT_GUILD_INFO), 1u);
}

TEST_F(GuildTest, OwnGuildChangesAreFlagged) {
    record(EVENT_GUILD_MSG);
    auto own = [&](const std::string& name, int title) {
        deliver(msg::cNotifyGuildInfo, [&](plat::ByteArray& b) {
            b.writeString(name);
            b.writeInt(title);
            b.writeString("id");
        });
        return last(EVENT_GUILD_MSG);
    };
    // Before the first message nothing is known about the own guild, so even an empty name and
    // title 0 count as a change. Only the identical repeat reports none.
    plat::Value first = own("", 0);
    EXPECT_TRUE(first["guildChanged"].asBool());
    EXPECT_TRUE(first["titleChanged"].asBool());
    plat::Value same = own("", 0);
    EXPECT_FALSE(same["guildChanged"].asBool());
    EXPECT_FALSE(same["titleChanged"].asBool());
    EXPECT_TRUE(own("g", 0)["guildChanged"].asBool());
}

TEST_F(GuildTest, MemberListsHangOnTheirGuild) {
    record(EVENT_GUILD_MEMBER);
    deliver(msg::cNotifyListGuildBegin);
    listItem("a", 0);
    // Type 101 fills the real members and 100 the applicants. The names x, y, x leave two entries,
    // with x holding title 2 from the third row.
    members("a", 101, {"x", "y", "x"});
    members("a", 100, {"z"});
    // No record exists for "gone". The event is still raised, with nil data, so listeners have to
    // check data before using it.
    members("gone", 101, {"q"});
    NetGuild* g = NetClient->getGuildByName("a");
    ASSERT_EQ(g->mRealMembers.size(), 2u);
    EXPECT_EQ(g->mRealMembers.at("x").title, 2);  // the later one replaced the earlier
    EXPECT_EQ(g->mEnteringMembers.size(), 1u);
    EXPECT_TRUE(last(EVENT_GUILD_MEMBER)["data"].isNil());
    EXPECT_EQ(last(EVENT_GUILD_MEMBER)["memberType"].asInt(), 101);
    // Index 1 is the second member answer, the one of type 100; the listing messages add nothing
    // here because only EVENT_GUILD_MEMBER is recorded.
    EXPECT_EQ(events[1]["data"]["mEnteringMembers"]["z"]["fight"].asInt(), 9000);
}

TEST_F(GuildTest, RefusedTextsShowTheirDialogAndSendNothing) {
    // Names follow a stricter rule than prose: "a b" is refused as a name, while "Hello, all!",
    // which also has a space, passes as a notice. The bad texts are a four-byte UTF-8 character
    // and a three-byte one cut after two bytes. A bad name and a bad text each have their own
    // dialog.
    struct Case {
        const char* label;
        std::function<bool()> op;
        const char* dialog;  // null: sent
    } cases[] = {
        {"bad guild name", [] { return NetClient->CreateGuild("a b", 0); }, "名称中包含非法字符"},
        {"good guild name", [] { return NetClient->CreateGuild("剑客", 0); }, nullptr},
        {"bad name in the info", [] { return NetClient->SetGuildInfo("\xF0\x9F\x98\x80", "desp", "x"); }, "名称中包含非法字符"},
        {"bad description", [] { return NetClient->SetGuildInfo("g", "\xF0\x9F\x98\x80", "x"); }, "文字中包含非法字符"},
        {"bad notice", [] { return NetClient->SetGuildInfo("g", "desp", "\xE4\xB8"); }, "文字中包含非法字符"},
        {"prose with symbols", [] { return NetClient->SetGuildInfo("g", "desp", "Hello, all!"); }, nullptr},
    };
    for (const auto& c : cases) {
        // The records outlast a case, and back() would otherwise find the dialog of an earlier
        // one.
        net_host::records().clear();
        bool ok = true;
        // sentBy() returns the requests, so the result of the call itself is carried out through
        // ok. It must be true exactly when one request was sent.
        auto sent = sentBy([&] { ok = c.op(); });
        EXPECT_EQ(ok, c.dialog == nullptr) << c.label;
        EXPECT_EQ(sent.size(), c.dialog ? 0u : 1u) << c.label;
        if (c.dialog) {
            ASSERT_FALSE(net_host::records().empty()) << c.label;
            EXPECT_EQ(net_host::records().back().kind, "alert") << c.label;
            EXPECT_EQ(net_host::records().back().text, c.dialog) << c.label;
        }
    }
}

TEST_F(GuildTest, DepotAndLogAnswersBecomeEventLists) {
    record(EVENT_GUILD_REPERTORY);
    record(EVENT_GUILD_HONGBAO_LOGS);
    record(EVENT_GUILD_HONGBAO_LOG);
    record(EVENT_GUILD_ITEM_LOGS);
    deliver(msg::cResListGuildDepot, [](plat::ByteArray& b) {
        b.writeInt(1);
        // One depot row of six ints; the fifth, 500, comes out as price.
        for (int v : {3, 77, 1, 0, 500, 101}) b.writeInt(v);
    });
    deliver(msg::cResGuildRedPacketLog, [](plat::ByteArray& b) {
        b.writeInt(1);
        b.writeString("boss");
        for (int v : {1, 100, 5}) b.writeInt(v);
    });
    // A single new entry has no leading count and is raised as "log", whereas the full answer
    // above starts with its count and is raised as the list "logs".
    deliver(msg::cNotifyGuildRedPacketLog, [](plat::ByteArray& b) {
        b.writeString("amy");
        for (int v : {2, 10, 1}) b.writeInt(v);
    });
    deliver(msg::cResGuildItemLog, [](plat::ByteArray& b) {
        b.writeInt(1);
        b.writeString("amy");
        b.writeString("sword");
        for (int v : {1, 99}) b.writeInt(v);
    });
    EXPECT_EQ(last(EVENT_GUILD_REPERTORY)["data"][size_t(0)]["price"].asInt(), 500);
    EXPECT_EQ(last(EVENT_GUILD_HONGBAO_LOGS)["logs"][size_t(0)]["vcoin"].asInt(), 100);
    EXPECT_EQ(last(EVENT_GUILD_HONGBAO_LOG)["log"]["sender"].asString(), "amy");
    EXPECT_EQ(last(EVENT_GUILD_ITEM_LOGS)["logs"][size_t(0)]["itemName"].asString(), "sword");
}

}  // namespace
