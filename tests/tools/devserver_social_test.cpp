// The social features of the local test server, driven by two roles in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "protocol/message_table.h"
#include "tools/devserver/character_feature.h"
#include "tools/devserver/social_feature.h"
#include "tools/devserver/world.h"

namespace {

using devserver::Session;
using devserver::World;
using plat::ByteArray;
namespace msg = plat::msg;

// One player with its own session on the shared world. Several can take turns without threads or
// sockets: a request is handled on the spot, and what it causes for others waits in the postbox
// until they read it. It hides devserver::Role, so that one is written in full below.
struct Role {
    World& world;
    Session session{};

    // Returns the direct answers first, then whatever the postbox holds for this role, each
    // rewound to its id. Anything returned here is gone from a later inbox().
    std::vector<ByteArray> send(ByteArray req) {
        req.rewind();
        auto out = world.handle(session, req);
        // The role name is read after the request is handled, so a request to enter already
        // collects under the name it has just set.
        for (auto& m : devserver::postbox().take(session.role)) out.push_back(std::move(m));
        for (auto& a : out) a.rewind();
        return out;
    }
    // What other roles' requests left for this one.
    std::vector<ByteArray> inbox() {
        // Taking also empties the box, so calling inbox() and ignoring the result discards what is
        // waiting.
        auto out = devserver::postbox().take(session.role);
        for (auto& a : out) a.rewind();
        return out;
    }
    std::vector<ByteArray> enter(const std::string& account, const std::string& name) {
        devserver::Role r;
        r.name = name;
        // EXPECT, because ASSERT can't be used in a function that returns a value.
        EXPECT_EQ(world.addRole(account, r), 100);
        ByteArray a = req(msg::cReqAuthenticate);
        a.writeInt(101);
        a.writeString("ticket-" + account);
        send(std::move(a));
        ByteArray e = req(msg::cReqEnterGame);
        e.writeString(name);
        e.writeString(world.roles(account)->back().seed);
        // The caller gets the answers to entering; those to the authentication are dropped.
        return send(std::move(e));
    }
    static ByteArray req(uint16_t id) {
        ByteArray b;
        b.writeShort(id);
        return b;
    }
};

// Reads each id from the start and leaves the message just behind it, whatever its position was
// before.
std::vector<unsigned> ids(std::vector<ByteArray>& msgs) {
    std::vector<unsigned> out;
    for (auto& m : msgs) {
        m.rewind();
        out.push_back(m.readUShort());
    }
    return out;
}

bool has(std::vector<ByteArray>& msgs, uint16_t id) {
    auto all = ids(msgs);
    return std::find(all.begin(), all.end(), id) != all.end();
}

// The first message of that kind, positioned after its id.
ByteArray first(std::vector<ByteArray>& msgs, uint16_t id) {
    // The message is returned as a copy, so reading its fields doesn't move the one in the list.
    // If none matches, the failure is recorded and the test goes on with an empty message.
    for (auto& m : msgs) {
        m.rewind();
        if (m.readUShort() == id) return m;
    }
    ADD_FAILURE() << "no " << plat::messageName(id);
    return {};
}

class DevserverSocial : public ::testing::Test {
protected:
    World world;
    // Both players refer to the world declared above them, which therefore has to be constructed
    // first.
    Role a{world}, b{world};
    void SetUp() override {
        a.enter("acc-a", "甲");
        b.enter("acc-b", "乙");
        // One role's entry may leave messages for the other, so both boxes are emptied before a
        // test begins.
        a.inbox();
        b.inbox();
    }
};

TEST_F(DevserverSocial, ChatIsEchoedAndNotifiedByChannel) {
    ByteArray w = Role::req(msg::cReqWorldChat);
    w.writeString("大家好");
    auto out = a.send(std::move(w));
    EXPECT_TRUE(has(out, msg::cResWorldChat));
    auto got = b.inbox();
    ByteArray n = first(got, msg::cNotifyWorldChat);
    // Skips the number ahead of the sender's name.
    n.readInt();
    EXPECT_EQ(n.readString(), "甲");
    // Private to someone offline is refused with a notice.
    ByteArray p = Role::req(msg::cReqPrivateChat);
    // No role of this name is ever added in this test, so it counts as offline.
    p.writeString("丙");
    p.writeString("在吗");
    auto refused = a.send(std::move(p));
    EXPECT_TRUE(has(refused, msg::cNotifyAlert));
    // Guild chat reaches guild members only: 乙 has no guild.
    ByteArray g = Role::req(msg::cReqGuildChat);
    g.writeString("帮会");
    a.send(std::move(g));
    // The world chat line was already taken from this box above, so anything found here would come
    // from the guild line or the refused private one.
    EXPECT_TRUE(b.inbox().empty());
}

TEST_F(DevserverSocial, AFriendApplicationGoesToTheOtherSide) {
    ByteArray f = Role::req(msg::cReqFriendChange);
    f.writeString("乙");
    f.writeInt(100);
    a.send(std::move(f));
    auto got = b.inbox();
    EXPECT_EQ(first(got, msg::cResFriendApply).readString(), "甲");
    ByteArray agree = Role::req(msg::cReqFriendApplyAgree);
    agree.writeString("甲");
    agree.writeInt(1);
    // Agreeing informs both sides: 乙 gets a line about 甲 among the direct answers, and 甲 finds one
    // about 乙 in the inbox.
    auto mine = b.send(std::move(agree));
    ByteArray line = first(mine, msg::cResFriendChange);
    EXPECT_EQ(line.readString(), "甲");
    EXPECT_EQ(line.readInt(), 100);
    EXPECT_EQ(line.readInt(), 1);  // online
    auto theirs = a.inbox();
    EXPECT_EQ(first(theirs, msg::cResFriendChange).readString(), "乙");
}

TEST_F(DevserverSocial, ATeamIsFormedByInvitation) {
    ByteArray c = Role::req(msg::cReqCreateGroup);
    c.writeInt(0);
    a.send(std::move(c));
    ByteArray inv = Role::req(msg::cReqInviteGroup);
    inv.writeString("乙");
    a.send(std::move(inv));
    auto got = b.inbox();
    ByteArray invite = first(got, msg::cNotifyInviteGroupToMember);
    EXPECT_EQ(invite.readString(), "甲");
    // The number follows the inviter's name and has to go back with the agreement; the team
    // information must then carry it too.
    int team = invite.readInt();
    ByteArray agree = Role::req(msg::cReqAgreeInviteGroup);
    agree.writeString("甲");
    agree.writeInt(team);
    auto mine = b.send(std::move(agree));
    ByteArray info = first(mine, msg::cNotifyGroupInfoChange);
    EXPECT_EQ(info.readInt(), team);
    // Two fields are passed over to reach the name 甲 and the member count, 2 after the agreement.
    info.readInt();
    info.readString();
    EXPECT_EQ(info.readString(), "甲");
    EXPECT_EQ(info.readInt(), 2);
    EXPECT_TRUE(has(mine, msg::cNotifyGroupState));
}

// Each member's row of the team state carries that member's own job, level and power.
TEST_F(DevserverSocial, TeamMembersReportTheirOwnJobLevelAndPower) {
    Role c{world}, d{world};
    // The two differ in both job and level, so a row filled from the other member would not match.
    // The tuple holds pointers so that entering changes the sessions of c and d themselves.
    for (auto [role, account, name, job, level] :
         {std::tuple{&c, "acc-c", "丙", 102, 40}, std::tuple{&d, "acc-d", "丁", 101, 7}}) {
        // Spelled out here because enter() doesn't set a job or level.
        devserver::Role r;
        r.name = name;
        r.job = job;
        r.level = level;
        ASSERT_EQ(world.addRole(account, r), 100);
        ByteArray auth = Role::req(msg::cReqAuthenticate);
        auth.writeInt(101);
        auth.writeString(std::string("ticket-") + account);
        role->send(std::move(auth));
        ByteArray e = Role::req(msg::cReqEnterGame);
        e.writeString(name);
        e.writeString(world.roles(account)->back().seed);
        role->send(std::move(e));
    }
    ByteArray create = Role::req(msg::cReqCreateGroup);
    create.writeInt(0);
    c.send(std::move(create));
    ByteArray inv = Role::req(msg::cReqInviteGroup);
    inv.writeString("丁");
    c.send(std::move(inv));
    auto got = d.inbox();
    ByteArray invite = first(got, msg::cNotifyInviteGroupToMember);
    // Moves past the name so that the readInt in the agreement below picks up the team number.
    invite.readString();
    ByteArray agree = Role::req(msg::cReqAgreeInviteGroup);
    agree.writeString("丙");
    agree.writeInt(invite.readInt());
    auto mine = d.send(std::move(agree));
    ByteArray st = first(mine, msg::cNotifyGroupState);
    st.readInt();
    // Has to be an ASSERT: the loop below reads two rows without looking at the count again.
    ASSERT_EQ(st.readInt(), 2);
    std::vector<std::tuple<int, int, int>> rows;
    for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < 3; ++k) st.readInt();  // online, hp, mp
        // Declarators in one declaration are evaluated from left to right, so the fields are read
        // in message order. As arguments of emplace_back the three reads would have no fixed
        // order.
        const int job = st.readInt(), level = st.readInt(), power = st.readInt();
        rows.emplace_back(job, level, power);
        st.readString();
        st.readInt();
    }
    // Neither role sets a power of its own, so both rows are expected to hold the value from the
    // entry attributes.
    const int power = devserver::kEnterAttributes[devserver::kFightPointField];
    // Sorting by job makes the comparison independent of the order in which the members are
    // listed.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::tuple<int, int, int>>{{101, 7, power}, {102, 40, power}}));
}

TEST_F(DevserverSocial, ATradeSwapsTheOfferedItem) {
    ByteArray inv = Role::req(msg::cReqTradeInvite);
    inv.writeString("乙");
    a.send(std::move(inv));
    auto got = b.inbox();
    ASSERT_TRUE(has(got, msg::cNotifyTradeInvite));
    ByteArray agree = Role::req(msg::cReqAgreeTradeInvite);
    agree.writeString("甲");
    b.send(std::move(agree));
    // Discards what the agreement left for 甲.
    a.inbox();
    ByteArray add = Role::req(msg::cReqTradeAddItem);
    // The second number is the item's type; 乙 must see the same 1001 as the third number of the
    // notice.
    for (int v : {3, 1001, 0, 0}) add.writeInt(v);
    a.send(std::move(add));
    auto partner = b.inbox();
    ByteArray item = first(partner, msg::cNotifyTradeItemChange);
    EXPECT_EQ(item.readInt(), 101);
    EXPECT_EQ(item.readInt(), 0);
    EXPECT_EQ(item.readInt(), 1001);
    a.send(Role::req(msg::cReqTradeSubmit));
    // Clears what the first submission left for 乙. Since send() also collects the postbox, it
    // would otherwise be counted among the results below.
    b.inbox();
    auto done = b.send(Role::req(msg::cReqTradeSubmit));
    std::vector<int> results;
    for (auto& m : done) {
        m.rewind();
        if (m.readUShort() != msg::cNotifyTradeInfo) continue;
        // The result stands behind three numbers, the partner's name and four more numbers. All
        // are read in order because the name's length varies.
        for (int i = 0; i < 3; ++i) m.readInt();
        std::string partnerName = m.readString();
        for (int i = 0; i < 4; ++i) m.readInt();
        results.push_back(m.readInt());
        if (results.size() == 2) { EXPECT_EQ(partnerName, ""); }  // closed after the swap
    }
    // The second submission must bring two notices, first 1 with the swap and then 0 with the
    // partner's name empty. A swap done twice would add to this list.
    EXPECT_EQ(results, (std::vector<int>{1, 0}));  // the trade is carried out once
}

TEST_F(DevserverSocial, TheMailboxMarketGuildsAndRankings) {
    auto mails = a.send(Role::req(msg::cReqGetMails));
    ByteArray list = first(mails, msg::cResGetMails);
    EXPECT_EQ(list.readInt(), 3);
    // The first mail's id comes right after the count of 3 and is what the request for its items
    // needs.
    std::string firstId = list.readString();
    ByteArray take = Role::req(msg::cReqReceiveMailItems);
    take.writeString(firstId);
    auto taken = a.send(std::move(take));
    EXPECT_TRUE(has(taken, msg::cNotifyMailReceiveSuccess));

    ByteArray consign = Role::req(msg::cReqConsignItem);
    // The 300 is the price: the same amount comes back as income once 乙 has bought the item.
    for (int v : {5, 1, 300, 24}) consign.writeInt(v);
    auto listed = a.send(std::move(consign));
    EXPECT_EQ(first(listed, msg::cResConsignItem).readInt(), 0);
    ByteArray browse = Role::req(msg::cReqGetConsignableItems);
    for (int v : {0, 0, 0, 0}) browse.writeInt(v);
    browse.writeString("");
    auto seen = b.send(std::move(browse));
    ByteArray page = first(seen, msg::cResGetConsignableItems);
    // Three numbers precede the count of listings, which must be exactly the one just put up. Its
    // seed follows and identifies it in the purchase.
    for (int i = 0; i < 3; ++i) page.readInt();
    ASSERT_EQ(page.readInt(), 1);
    int seed = page.readInt();
    ByteArray buy = Role::req(msg::cReqBuyConsignableItem);
    buy.writeInt(seed);
    auto bought = b.send(std::move(buy));
    EXPECT_EQ(first(bought, msg::cResBuyConsignableItem).readInt(), 0);
    // The seller has to collect the money with a request of its own, after the purchase.
    auto income = a.send(Role::req(msg::cReqTakeBackVCoin));
    EXPECT_EQ(first(income, msg::cResTakeBackVCoin).readInt(), 300);

    ByteArray lg = Role::req(msg::cReqListGuild);
    lg.writeInt(0);
    auto guilds = a.send(std::move(lg));
    // The guild list comes as separate messages, so the count covers the opening and closing ones
    // too.
    EXPECT_EQ(ids(guilds).size(), 4u);  // begin, two guilds, end
    ByteArray create = Role::req(msg::cReqCreateGuild);
    create.writeString("新帮");
    create.writeInt(0);
    auto created = a.send(std::move(create));
    // Founding costs 1000 元宝 from level 70: 甲 has neither (the founding itself is the
    // guild feature's test).
    EXPECT_FALSE(has(created, msg::cNotifyGuildInfo));
    EXPECT_TRUE(has(created, msg::cNotifyAlert));

    ByteArray chart = Role::req(msg::cReqGetChartInfo);
    chart.writeInt(1);
    chart.writeInt(1);
    auto rows = a.send(std::move(chart));
    ByteArray r = first(rows, msg::cResGetChartInfo);
    r.readInt();
    r.readInt();
    // Both roles in the game are ranked, among the bots and filler rows.
    const int n = r.readInt();
    // The row count is fixed, so two players alone would not fill the chart.
    EXPECT_EQ(n, devserver::kChartRows);
    std::set<std::string> names;
    // Every row is nine fields, read in full to stay in step with the next one though just the
    // name is kept. The loop also stops if the message runs short, which the check after it then
    // reports.
    for (int i = 0; i < n && !r.isShort(); ++i) {
        names.insert(r.readString());
        r.readInt();
        r.readString();
        r.readString();
        r.readInt();
        r.readInt();
        r.readByte();
        r.readInt();
        r.readInt();
    }
    EXPECT_FALSE(r.isShort());
    EXPECT_TRUE(names.count("甲") && names.count("乙"));
}

TEST_F(DevserverSocial, ThePostboxKeepsItsCap) {
    // Sends 20 lines more than the box may hold while 乙 reads nothing. The count must stop at the
    // cap; which lines are dropped isn't checked.
    for (size_t i = 0; i < devserver::Postbox::kMaxPerRole + 20; ++i) {
        ByteArray w = Role::req(msg::cReqWorldChat);
        w.writeString("x");
        a.send(std::move(w));
    }
    EXPECT_EQ(b.inbox().size(), devserver::Postbox::kMaxPerRole);
}

}  // namespace
