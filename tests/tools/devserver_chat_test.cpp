// The chat side of the local test server: the bots' lines on every channel, with their
// own details, the summons of the friends script between two roles, and the friends
// script's search, revenge and tracking with the friends scenarios' relations and teams.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/bots_feature.h"
#include "tools/devserver/friends_feature.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/social_feature.h"

namespace {

using devserver::Session;
using plat::ByteArray;
namespace msg = plat::msg;

// Each test enters one or more roles into one world and reads their messages from two places. What
// world->handle returns is the answer to the session that asked, while what another role or a bot
// caused waits in devserver::postbox() under the receiving role's name. A check that looks in the
// wrong one of the two finds nothing.
class DevserverChat : public devserver_test::DevserverWorldTest {
protected:
    // Registers a one-role scenario under the account and walks that role into the world. The
    // title follows the guild: 0 without one, 102 with one. The messages of the entry are dropped,
    // so a test that needs them uses enterFriendsRole instead.
    Session enter(const std::string& account, const std::string& name, const std::string& guild = "") {
        devserver::Scenario s;
        s.role.name = name;
        s.guild = guild;
        s.title = guild.empty() ? 0 : 102;
        EXPECT_TRUE(world->addScenario(account, s));
        Session session;
        session.id = ++lastSession;
        devserver_test::enterRole(*world, session, account, name);
        // Empties the role's box, so that a later taken() holds only what was posted after the
        // entry.
        devserver::postbox().take(name);
        return session;
    }
    // Sends one request to the friends script and returns the answers to the asking session alone.
    // The request is rewound because writing leaves its position at the end, and the answers are
    // rewound so that readers start at the message id.
    std::vector<ByteArray> script(Session& s, const std::string& json) {
        ByteArray b;
        b.writeShort(msg::cReqPushLuaTable);
        b.writeString("gui.PanelFriend.onPanelData");
        b.writeString(json);
        b.rewind();
        auto out = world->handle(s, b);
        for (auto& m : out) m.rewind();
        return out;
    }
    // Drains the role's box: a second call returns only what was posted since the first.
    static std::vector<ByteArray> taken(const std::string& role) {
        auto out = devserver::postbox().take(role);
        for (auto& m : out) m.rewind();
        return out;
    }
    // The type and text of each script push among `all`.
    static std::vector<std::pair<std::string, std::string>> pushes(std::vector<ByteArray> all) {
        // The messages come in by value, so reading them moves the copies and the caller can pass
        // the same vector again. They must be rewound beforehand, as the first read takes the id.
        std::vector<std::pair<std::string, std::string>> out;
        for (ByteArray& m : all) {
            if (m.readUShort() != msg::cNotifyPushLuaTable) continue;
            std::string type = m.readString();
            // The integer between type and text is not used, but it has to be read to reach the
            // text.
            m.readInt();
            out.emplace_back(type, m.readString());
        }
        return out;
    }
    // Reads copies like pushes(), and adds 1 for each message whose id matches. An unrewound
    // message would be compared by whatever bytes come next.
    static size_t countOf(std::vector<ByteArray> all, uint16_t id) {
        size_t n = 0;
        for (ByteArray& m : all) n += m.readUShort() == id;
        return n;
    }
    // Shared with the tests that build their Session themselves, so ids stay distinct within a
    // test: the first is 1, the next 2.
    int lastSession = 0;
};

TEST_F(DevserverChat, TheBotsSpeakOnEveryChannelWithTheirOwnDetails) {
    // The role belongs to a guild because guild chat is among the channels expected below.
    Session me = enter("acc", "听众", devserver::kGuildLongteng);
    std::set<uint16_t> kinds;
    std::vector<std::string> worldTexts;
    double now = 1;
    // Twelve ticks, one line interval apart, from 1 to 1 + 11 * kBotLineEveryMs. Every channel and
    // every detail checked below has to turn up within them.
    for (int i = 0; i < 12; ++i, now += devserver::kBotLineEveryMs) {
        world->tick(now);
        for (ByteArray& m : taken(me.role)) {
            const uint16_t id = m.readUShort();
            kinds.insert(id);
            // The fields are read in wire order: an integer, the sender, the level, three
            // integers, a string and the text. Every message in the box is read this way whatever
            // its id, so another kind posted during the ticks would fail at the sender's lookup or
            // the length check.
            m.readInt();
            const std::string from = m.readString();
            const int level = m.readInt();
            for (int k = 0; k < 3; ++k) m.readInt();
            m.readString();
            const std::string text = m.readString();
            ASSERT_FALSE(m.isShort());
            const devserver::Bot* bot = devserver::findBot(from);
            ASSERT_TRUE(bot) << from;
            EXPECT_EQ(level, bot->level);
            if (id == msg::cNotifyWorldChat) worldTexts.push_back(text);
        }
    }
    for (uint16_t id : {msg::cNotifyWorldChat, msg::cNotifyGuildChat, msg::cNotifyNoramlChat, msg::cNotifyHornChat,
                        msg::cNotifyPrivateChat})
        EXPECT_TRUE(kinds.count(id)) << id;
    // Looks through the world channel's lines only; a detail spoken on another channel does not
    // count.
    auto has = [&](const std::string& piece) {
        for (const auto& t : worldTexts)
            if (t.find(piece) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("<voice>|"));
    EXPECT_TRUE(has("|3200"));
    EXPECT_TRUE(has("<item src="));
    EXPECT_TRUE(has("event:local_goto_v001_35_26"));
    EXPECT_TRUE(has("event:guild_"));
}

TEST_F(DevserverChat, ASummonReachesTheFriendAndItsAnswerComesBack) {
    Session caller = enter("a1", "召唤者");
    Session called = enter("a2", "应召者");
    // The summons produces two different pushes: the caller gets callFriendIntime as its own
    // answer, and the friend finds callFriend in its box.
    auto out = script(caller, R"({"actionid":"callFriend","param":["应召者"]})");
    ASSERT_EQ(pushes(out).size(), 1u);
    EXPECT_EQ(pushes(out)[0].first, "callFriendIntime");
    auto got = pushes(taken(called.role));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, "callFriend");
    // The friendName sent to the called role is the caller's, which is the name its answer must
    // carry back.
    EXPECT_EQ(plat::Value::fromJson(got[0].second)->get("friendName").toString(), "召唤者");

    // A refusal and a lapse tell the caller; an agreement moves the called role.
    for (const char* decision : {"refuse", "noOperate"}) {
        // With "refuse" the text becomes {"actionid":"gotoFriend","param":["召唤者","refuse"]}. The
        // alert goes to the caller's box, not into this call's answer, and taken() empties that
        // box so each decision is counted alone.
        script(called, std::string(R"({"actionid":"gotoFriend","param":["召唤者",")") + decision + "\"]}");
        EXPECT_EQ(countOf(taken(caller.role), msg::cNotifyAlert), 1u) << decision;
    }
    auto moved = script(called, R"({"actionid":"gotoFriend","param":["召唤者","agree"]})");
    EXPECT_FALSE(moved.empty());
    EXPECT_EQ(countOf(moved, msg::cNotifyAlert), 0u);

    // A friend not in the game: the caller hears so, and nothing goes out.
    auto away = script(caller, R"({"actionid":"callFriend","param":["无人"]})");
    // Here the alert is in the caller's own answer, and even the callFriendIntime push of a
    // successful summons is absent.
    EXPECT_EQ(countOf(away, msg::cNotifyAlert), 1u);
    EXPECT_TRUE(pushes(away).empty());
}

// A friends scenario's role entering: what it is sent on entering.
std::vector<ByteArray> enterFriendsRole(devserver::World& world, Session& session, const std::string& name) {
    // The scenario sets nothing but the name, so it is the role's name that brings the relations
    // or the team. Account and role share that name.
    devserver::Scenario s;
    s.role.name = name;
    EXPECT_TRUE(world.addScenario(name, s));
    auto out = devserver_test::enterRole(world, session, name, name);
    // Messages posted during the entry are appended after the direct answers, so a caller reading
    // in order sees the answers first.
    for (ByteArray& m : devserver::postbox().take(name)) out.push_back(std::move(m));
    for (auto& m : out) m.rewind();
    return out;
}

TEST_F(DevserverChat, AFriendsRoleHoldsTheBotsRelationsAndSeesTheirTeam) {
    Session me;
    me.id = ++lastSession;
    std::map<std::string, int> relations;
    size_t teamInfos = 0;
    for (ByteArray& m : enterFriendsRole(*world, me, devserver::kFriendsRole)) {
        const uint16_t id = m.readUShort();
        // Team plates are counted before the filter below skips everything but relation changes.
        if (id == msg::cNotifyGroupInfo) ++teamInfos;
        if (id != msg::cResFriendChange) continue;
        const std::string name = m.readString();
        relations[name] = m.readInt();
    }
    // The whole map is compared, so an extra relation fails as surely as a missing one. A repeated
    // name would keep its last value.
    EXPECT_EQ(relations, (std::map<std::string, int>{{"青龙", 100}, {"霸刀", 100}, {"朱雀", 101}, {"小虎", 102}}));
    EXPECT_GE(teamInfos, 2u);  // 白虎 and 陪练木人, on the arriving role's plates
}

TEST_F(DevserverChat, TheFriendsScriptSearchesRecommendsKeepsTheDeclarationAndTracks) {
    Session me;
    me.id = ++lastSession;
    enterFriendsRole(*world, me, devserver::kEnemiesRole);
    // Returns the first push's text as a parsed value, or an empty Value when no push came. The
    // text must be valid JSON, since the result is dereferenced unchecked.
    auto answer = [&](const std::string& json) {
        auto all = pushes(script(me, json));
        return all.empty() ? plat::Value() : *plat::Value::fromJson(all[0].second);
    };
    plat::Value found = answer(R"({"actionid":"searchFriends","param":["龙王"]})");
    EXPECT_TRUE(found["isFind"].truthy());
    EXPECT_EQ(found["data"]["level"].asInt(), 80);
    EXPECT_FALSE(answer(R"({"actionid":"searchFriends","param":["无人"]})")["isFind"].truthy());
    plat::Value offered = answer(R"({"actionid":"recommendPlayer"})");
    ASSERT_TRUE(offered["data"].isList());
    EXPECT_LE(offered["data"].size(), size_t(devserver::kMaxRecommended));
    for (const auto& r : offered["data"].asList()) EXPECT_NE(r["name"].toString(), "朱雀");  // the enemy
    // Forty characters are sent and the stored text is read back by a separate request, cut to
    // kMaxRevengeChars. The expectation holds only while that limit is at most 40.
    script(me, R"({"actionid":"revengeChange","str":")" + std::string(40, 'x') + "\"}");
    EXPECT_EQ(answer(R"({"actionid":"getRevenge"})")["str"].toString(), std::string(devserver::kMaxRevengeChars, 'x'));
    auto track = pushes(script(me, R"({"actionid":"enemyTrack","enemyName":"朱雀"})"));
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(track[0].first, "enemyTrack");
    plat::Value where = *plat::Value::fromJson(track[0].second);
    EXPECT_EQ(where["map"].toString(), "比奇城");
    EXPECT_EQ(where["x"].asInt(), devserver::findBot("朱雀")->x);
    // Tracking this name yields one alert, where 朱雀 yielded a push with map and position.
    EXPECT_EQ(countOf(script(me, R"({"actionid":"enemyTrack","enemyName":"凤后"})"), msg::cNotifyAlert), 1u);
    EXPECT_FALSE(script(me, R"({"actionid":"gotoEnemy","enemyName":"朱雀"})").empty());
}

TEST_F(DevserverChat, ALeadersDissolutionTellsItsMembersAndTheBotsLeave) {
    Session me;
    me.id = ++lastSession;
    enterFriendsRole(*world, me, devserver::kTeamRole);
    // script() addresses the friends panel only, so the group panel's request goes through
    // scriptRequest, and its answers are rewound here.
    auto out = devserver_test::scriptRequest(*world, me, "gui.PanelGroup.handlePanelData",
                                             R"({"actionid":"dissolveGroup","params":{}})");
    for (auto& m : out) m.rewind();
    auto told = pushes(out);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, "dissolveGroup");
    // 青龙 has left: only the role itself is left in its team, until its client leaves.
    size_t infos = 0;
    // Reads the messages themselves, not copies, and leaves each one past its id. The pushes()
    // call above worked on copies, which is why the ids can still be read here.
    for (ByteArray& m : out) infos += m.readUShort() == msg::cNotifyGroupInfoChange;
    EXPECT_GE(infos, 1u);
}

// Team roles whose scripts run side by side: each leads a team with 青龙 of its own, sees
// no other role's, and a dissolution takes 青龙 out of its own team only.
TEST_F(DevserverChat, TeamRolesSideBySideEachLeadATeamWithTheirBot) {
    // The members of the last team list among `all`, empty when none came.
    auto members = [](std::vector<ByteArray> all) {
        std::vector<std::string> out;
        for (ByteArray& m : all) {
            if (m.readUShort() != msg::cNotifyGroupInfoChange) continue;
            // A later list replaces an earlier one, so the result is the team as last told, not a
            // union of all lists.
            out.clear();
            m.readInt();
            m.readInt();
            m.readString();
            m.readString();
            const int n = m.readInt();
            // Each member is an integer followed by a name. The loop also stops once the message
            // runs short, whatever count it announced.
            for (int i = 0; i < n && !m.isShort(); ++i) {
                m.readInt();
                out.push_back(m.readString());
            }
        }
        return out;
    };
    // The name is the team role's with "2" appended, and the server gives that role a team with 青龙
    // too.
    const std::string second = std::string(devserver::kTeamRole) + "2";
    Session a, b;
    a.id = ++lastSession;
    b.id = ++lastSession;
    auto first = enterFriendsRole(*world, a, devserver::kTeamRole);
    EXPECT_EQ(members(first), (std::vector<std::string>{devserver::kTeamRole, "青龙"}));
    auto other = enterFriendsRole(*world, b, second);
    EXPECT_EQ(members(other), (std::vector<std::string>{second, "青龙"}));
    // The team names on the plates of 青龙 that `all` shows.
    auto plates = [](std::vector<ByteArray> all) {
        std::vector<std::string> out;
        for (ByteArray& m : all)
            if (m.readUShort() == msg::cNotifyGroupInfo && m.readInt() == int(devserver::botEntityId(*devserver::findBot("青龙")))) {
                m.readInt();
                out.push_back(m.readString());
            }
        return out;
    };
    const auto seen = plates(other);
    // Without this check the loop below would pass on an empty list.
    EXPECT_FALSE(seen.empty());
    for (const std::string& team : seen) EXPECT_EQ(team, second + "的队伍") << "only its own team";
    // The first role's box was drained on its entry, so what is here came afterwards, with the
    // second role's arrival.
    auto toFirst = taken(devserver::kTeamRole);
    EXPECT_TRUE(members(toFirst).empty()) << "the second team changes nothing for the first";
    EXPECT_TRUE(plates(toFirst).empty());
    devserver_test::scriptRequest(*world, a, "gui.PanelGroup.handlePanelData", R"({"actionid":"dissolveGroup","params":{}})");
    // The second role's box was also drained on entry, so a team list in it could only have come
    // from the other team's dissolution.
    EXPECT_TRUE(members(taken(second)).empty()) << "the second team keeps 青龙";
}

// The bots' private lines reach every player but the roles whose scenario prepared their
// private conversations: those show what the scenario sent, however late they run.
TEST_F(DevserverChat, BotPrivateLinesSpareRolesWithPreparedConversations) {
    auto scenario = devserver::parseScenario(
        R"({"role": {"name": "备好者"}, "after_enter": [{"kind": "cResPrivateChat", "fields": [{"string": "青龙"}, {"string": "好啊"}]}]})");
    ASSERT_TRUE(scenario);
    ASSERT_TRUE(world->addScenario("prepared", scenario->front()));
    Session prepared;
    prepared.id = ++lastSession;
    devserver_test::enterRole(*world, prepared, "prepared", "备好者");
    // The control: this role must receive private lines, which shows that the zero for the
    // prepared role is not just silent bots.
    Session plain = enter("plain", "路人");
    std::map<std::string, size_t> lines;
    double now = 1;
    for (int i = 0; i < 12; ++i, now += devserver::kBotLineEveryMs) {
        world->tick(now);
        // Counts cNotifyPrivateChat only. The conversation prepared by the scenario is a
        // cResPrivateChat, so it would not disturb the expected zero.
        for (const char* role : {"备好者", "路人"}) lines[role] += countOf(taken(role), msg::cNotifyPrivateChat);
    }
    EXPECT_GT(lines["路人"], 0u);
    EXPECT_EQ(lines["备好者"], 0u);
}

}  // namespace
