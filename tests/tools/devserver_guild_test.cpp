// The guild screen's side of the local test server: founding for 1000 元宝 from level 70,
// the own-guild change it sends (attributes before the notice), the member operations'
// title rules, war declarations, gold donations and the creation parameter.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world.h"

namespace {

using devserver::Session;
using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;
using namespace plat::world;

// Exercises the guild screen by sending binary requests and script actions to a world and
// inspecting the replies. enter turns a scenario's JSON into a role with its level, money, guild
// and items and enters it on a new session; create and script build requests that pass through
// send. ids, pushes and has rewind the messages before reading, so one reply can be queried
// repeatedly and in any order. Guilds belong to the world, so the requests of a test affect each
// other unless it replaces the world.
class DevserverGuild : public devserver_test::DevserverWorldTest {
protected:
    std::vector<ByteArray> send(ByteArray b) {
        b.rewind();
        auto out = world->handle(session, b);
        // Replies are handed out rewound, so a caller can read the id at once, as titles does.
        for (auto& m : out) m.rewind();
        return out;
    }
    void enter(const std::string& scenario) {
        // auto copies the first scenario out of the temporary parse result, so s stays valid
        // afterwards. The text must parse and hold at least one scenario, since the result is used
        // unchecked.
        auto s = devserver::parseScenario(scenario)->front();
        ASSERT_TRUE(world->addScenario("acc" + s.role.name, s));
        session = Session{};
        // The session is reset and numbered anew, so a second role entered in the same test shares
        // neither id nor state with the first.
        session.id = ++lastSession;
        // The account name must be built exactly as in addScenario above, or the role would not be
        // found under it.
        entered = devserver_test::enterRole(*world, session, "acc" + s.role.name, s.role.name);
        for (auto& m : entered) m.rewind();
    }
    std::vector<ByteArray> script(const std::string& json) {
        ByteArray b;
        b.writeShort(msg::cReqPushLuaTable);
        b.writeString("gui.PanelGuild.onPanelData");
        b.writeString(json);
        return send(b);
    }
    std::vector<ByteArray> create(const std::string& name) {
        ByteArray b;
        b.writeShort(msg::cReqCreateGuild);
        b.writeString(name);
        b.writeInt(0);
        return send(b);
    }
    static std::vector<uint16_t> ids(std::vector<ByteArray>& all) {
        std::vector<uint16_t> out;
        for (auto& m : all) {
            m.rewind();
            out.push_back(m.readUShort());
        }
        return out;
    }
    // The "PanelGuild" pushes' bodies, in order.
    static std::vector<Value> pushes(std::vector<ByteArray>& all) {
        std::vector<Value> out;
        for (auto& m : all) {
            m.rewind();
            // The type is read only when the id matches, since the condition short-circuits.
            // Pushes to other panels are passed over.
            if (m.readUShort() != msg::cNotifyPushLuaTable || m.readString() != "PanelGuild") continue;
            m.readInt();
            // A body that does not parse is left out, so the size of the result counts readable
            // pushes only.
            if (auto v = Value::fromJson(m.readString())) out.push_back(*v);
        }
        return out;
    }
    static bool has(std::vector<ByteArray>& all, uint16_t id) {
        auto got = ids(all);
        return std::find(got.begin(), got.end(), id) != got.end();
    }
    // The member list of a guild: name -> title.
    std::map<std::string, int> titles(const std::string& guild) {
        ByteArray b;
        b.writeShort(msg::cReqListGuildMember);
        b.writeString(guild);
        b.writeInt(101);
        auto out = send(b);
        std::map<std::string, int> rows;
        // Any other answer gives an empty map, in which nobody is a member.
        if (out.size() != 1 || out[0].readUShort() != msg::cResListGuildMember) return rows;
        out[0].readString();
        out[0].readInt();
        // Stops at the announced count, or earlier once isShort reports true, so a wrong count
        // cannot keep the loop running.
        for (int n = out[0].readInt(); n > 0 && !out[0].isShort(); --n) {
            // The name is read into a local first. In one statement with the title, the assignment
            // would evaluate its right side first and read the title before the name.
            const std::string name = out[0].readString();
            rows[name] = out[0].readShort();
            // Four shorts and three integers follow the title in each row; skipping a different
            // number would misalign the next name.
            for (int k = 0; k < 4; ++k) out[0].readShort();
            for (int k = 0; k < 3; ++k) out[0].readInt();
        }
        return rows;
    }

    Session session;
    std::vector<ByteArray> entered;
    int lastSession = 0;
};

TEST_F(DevserverGuild, FoundingNeedsNoGuildLevelSeventyAndAThousandYuanbao) {
    struct Case {
        const char* role;
        int level, yuanbao;
        const char* guild;
        bool founded;
    };
    // Each refused row breaks a single rule: level 69 with ample money, 999 yuanbao at level 80,
    // and a role already in a guild. The accepted row sits exactly on both limits, 70 and 1000.
    const Case cases[] = {
        {"创帮甲", 70, 1000, "", true},
        {"创帮乙", 69, 5000, "", false},
        {"创帮丙", 80, 999, "", false},
        {"创帮丁", 80, 5000, "龙腾", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        // Tests the first character, so an empty guild name adds no guild fields to the role at
        // all.
        std::string guild = *c.guild ? std::string(R"(, "guild": ")") + c.guild + R"(", "title": 102)" : "";
        // The first row becomes {"role": {"name": "创帮甲", "level": 70}, "money": {"103": 1000}}.
        // The guild text, when there is one, goes inside the role's braces.
        enter(std::string(R"({"role": {"name": ")") + c.role + R"(", "level": )" + std::to_string(c.level) + guild +
              R"(}, "money": {"103": )" + std::to_string(c.yuanbao) + "}}");
        auto out = create(std::string("新") + c.role);
        EXPECT_EQ(has(out, msg::cNotifyGuildInfo), c.founded);
        EXPECT_EQ(has(out, msg::cNotifyAlert), !c.founded);
        if (!c.founded) continue;
        auto replies = pushes(out);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0]["cmd"].toString(), "createGuild");
        // The avatar's guild attributes come before the own-guild notice.
        auto order = ids(out);
        // Positions in the reply are compared. A missing attribute message would get the position
        // past the end, so the check fails then too.
        EXPECT_LT(std::find(order.begin(), order.end(), msg::cNotifyGhostAttr) - order.begin(),
                  std::find(order.begin(), order.end(), msg::cNotifyGuildInfo) - order.begin());
        // The new guild's list holds the founder alone, with title 1000.
        EXPECT_EQ(titles(std::string("新") + c.role), (std::map<std::string, int>{{c.role, 1000}}));
    }
}

TEST_F(DevserverGuild, MemberOperationsFollowTheTitleRules) {
    struct Case {
        int title;
        const char* action;
        const char* member;
        int after;  // the member's title afterwards; 0: no longer a member
        bool allowed;
    };
    // The first five rows are allowed and show the changed title. The last four are refused, so
    // their value is the title the member had before: 白虎 keeps 200 and 霸刀 keeps 102.
    const Case cases[] = {
        {1000, "appointVice", "白虎", 300, true},
        {1000, "demiseAdmin", "青龙", 1000, true},
        {300, "appointAdv", "陪练木人", 200, true},
        {300, "dismissPost", "白虎", 102, true},
        {300, "kickOut", "霸刀", 0, true},
        {300, "appointVice", "白虎", 200, false},
        {300, "kickOut", "龙王", 1000, false},
        {200, "dismissPost", "陪练木人", 102, false},
        {102, "kickOut", "霸刀", 102, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " by " + std::to_string(c.title));
        // A fresh server each time: the operations change the guild.
        world = std::make_unique<devserver::World>();
        const std::string me = "操作者" + std::to_string(++n);
        enter(R"({"role": {"name": ")" + me + R"(", "level": 60, "guild": "龙腾", "title": )" +
              std::to_string(c.title) + "}}");
        auto out = script(std::string(R"({"actionid":")") + c.action + R"(","memberName":")" + c.member + R"("})");
        EXPECT_EQ(has(out, msg::cNotifyGuildMemberChange), c.allowed);
        // Each operation brings one of the two: a member change when allowed, a notice when
        // refused.
        EXPECT_EQ(has(out, msg::cNotifyAlert), !c.allowed);
        auto rows = titles("龙腾");
        // count is asked before the lookup, so a missing member reads as 0, the value the table
        // uses for someone kicked out.
        EXPECT_EQ(rows.count(c.member) ? rows[c.member] : 0, c.after);
    }
}

TEST_F(DevserverGuild, AWarStartsBothWindowsNowAndOnlyOfficersDeclare) {
    enter(R"({"role": {"name": "宣战者", "level": 60, "guild": "凤舞", "title": 300}})");
    auto out = script(R"({"actionid":"guildWar","guildId":"g1"})");
    EXPECT_TRUE(has(out, msg::cNotifyGuildWar));
    ByteArray list;
    list.writeShort(msg::cReqListGuild);
    list.writeInt(0);
    auto rows = send(list);
    int atWar = 0;
    for (auto& m : rows) {
        m.rewind();
        if (m.readUShort() != msg::cNotifyListGuildItem) continue;
        // These reads skip nine fields to reach the status and the start. Commas keep them in
        // order, which matters because each read moves the cursor.
        m.readString(), m.readString(), m.readInt(), m.readString(), m.readInt(), m.readInt(), m.readString();
        m.readInt(), m.readInt();
        const int status = m.readInt(), start = m.readInt();
        // The start has to lie above 1700000000, so a row with status 1 but a zero or small start
        // does not count.
        atWar += status == 1 && start > 1700000000;
    }
    // Two rows must show the war although one guild declared it, so the other side's row carries
    // it as well.
    EXPECT_EQ(atWar, 2);
    // An ordinary member with title 102 tries to declare on everyone; the refusal is a notice with
    // no war message.
    enter(R"({"role": {"name": "小兵", "level": 60, "guild": "龙腾", "title": 102}})");
    auto refused = script(R"({"actionid":"guildWarAll"})");
    EXPECT_FALSE(has(refused, msg::cNotifyGuildWar));
    EXPECT_TRUE(has(refused, msg::cNotifyAlert));
}

TEST_F(DevserverGuild, ADonationTakesGoldAndRaisesTheWealth) {
    enter(R"({"role": {"name": "捐献者", "level": 60, "guild": "凤舞", "title": 102}, "money": {"100": 50000}})");
    auto assets = script(R"({"actionid":"guildAssets"})");
    auto before = pushes(assets);
    ASSERT_EQ(before.size(), 1u);
    // Donating 3 lowers the gold from 50000 to 20000, so a unit costs 10000, and the guild's
    // wealth grows by 3. The same request again would need 30000.
    auto out = script(R"({"actionid":"guildDonate","param":3})");
    EXPECT_TRUE(has(out, msg::cNotifyGameMoneyChange));
    auto after = pushes(out);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["guildExp"].asInt(), before[0]["guildExp"].asInt() + 3);
    EXPECT_EQ(after[0]["memberMax"].asInt(), 90);
    // Beyond the gold left (20000): refused.
    auto refused = script(R"({"actionid":"guildDonate","param":3})");
    EXPECT_TRUE(has(refused, msg::cNotifyAlert));
}

TEST_F(DevserverGuild, AVipRoleIsToldTheCreationCostByParameterNineteen) {
    for (int vip : {0, 3}) {
        SCOPED_TRACE(vip);
        // The number goes into the name as well, so the two passes use different roles and
        // accounts: the second is 参数3 with vip 3.
        enter(R"({"role": {"name": "参数)" + std::to_string(vip) + R"(", "vip": )" + std::to_string(vip) + "}}");
        // The parameter is looked for among the entry's messages, since no request asks for it.
        EXPECT_EQ(has(entered, msg::cNotifyParamData), vip > 0);
    }
}

TEST_F(DevserverGuild, TheDepotTakesOnlyUnboundHighLevelGearAndSellsForContribution) {
    enter(R"({"role": {"name": "库副", "level": 80, "guild": "龙腾", "title": 300},
              "items": [{"type": 16101}, {"type": 16120}, {"type": 16121}]})");
    auto contribution = [](std::vector<ByteArray>& out) {
        for (const Value& v : pushes(out))
            if (v["cmd"].toString() == "contribute") return v["contribute"].asInt64();
        // Marks a reply without a contribution push; none of the expected amounts is negative, so
        // it cannot pass for one.
        return -1LL;
    };
    auto start = script(R"({"actionid":"myGuildDonate"})");
    EXPECT_EQ(contribution(start), 500);
    // The bound piece (position 1) and the low-level one (position 2) are refused.
    for (int pos : {1, 2}) {
        auto out = script(R"({"actionid":"donateItem","pos":)" + std::to_string(pos) + R"(,"typeID":)" +
                          std::to_string(pos == 1 ? 16120 : 16121) + "}");
        // The whole reply is compared, so a refusal must be one notice with no item or depot
        // message beside it.
        EXPECT_EQ(ids(out), (std::vector<uint16_t>{msg::cNotifyAlert}));
    }
    // The unbound piece is accepted and raises the contribution from 500 to 660, so it earns 160.
    // It also empties bag cell 0, which the purchase below fills.
    auto given = script(R"({"actionid":"donateItem","pos":0,"typeID":16101})");
    EXPECT_TRUE(has(given, msg::cNotifyItemChange));
    EXPECT_TRUE(has(given, msg::cResListGuildDepot));
    EXPECT_EQ(contribution(given), 660);
    // The seeded 裁决之杖 (depot slot 1) costs 400: bought back into the free cell 0; the
    // 骨玉权杖 at 500 is then too dear.
    auto bought = script(R"({"actionid":"convertItem","pos":1,"typeID":16101})");
    EXPECT_TRUE(has(bought, msg::cNotifyItemChange));
    // 660 less the price of 400 leaves 260, which is why the next piece at 500 is refused.
    EXPECT_EQ(contribution(bought), 260);
    EXPECT_EQ(pushes(bought)[0]["cmd"].toString(), "converSucceed");
    auto broke = script(R"({"actionid":"convertItem","pos":2,"typeID":16102})");
    EXPECT_EQ(ids(broke), (std::vector<uint16_t>{msg::cNotifyAlert}));
}

TEST_F(DevserverGuild, RedPacketsAreSentInRangeAndGrabbedOncePerRole) {
    enter(R"({"role": {"name": "红包手", "level": 80, "guild": "凤舞", "title": 102}, "money": {"102": 5000}})");
    // Five packets for 1000 are refused and ten are accepted below, so the number of packets
    // decides here, not the money.
    auto few = script(R"({"actionid":"sendHongbao","vcoin":1000,"num":5})");
    EXPECT_EQ(ids(few),
              (std::vector<uint16_t>{msg::cNotifyAlert}));
    auto sent = script(R"({"actionid":"sendHongbao","vcoin":1000,"num":10})");
    EXPECT_TRUE(has(sent, msg::cNotifyGuildRedPacketLog));
    auto info = pushes(sent);
    // back() needs at least one push, so an empty reply ends the test here.
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.back()["numRemain"].asInt(), 10);
    EXPECT_EQ(info.back()["timeRemain"].asInt(), 24 * 3600);
    auto grab = script(R"({"actionid":"grabHongbao"})");
    EXPECT_EQ(pushes(grab)[0]["cmd"].toString(), "getHongBao");
    // 1000 shared among 10 packets gives 100 for this grab. The sender is the one grabbing, so
    // sending does not exclude a role.
    EXPECT_EQ(pushes(grab)[0]["vcoin"].asInt(), 100);
    // Nine packets are still left, so this refusal comes from the role having had its share.
    auto again = script(R"({"actionid":"grabHongbao"})");
    EXPECT_EQ(ids(again),
              (std::vector<uint16_t>{msg::cNotifyAlert}));
}

}  // namespace
