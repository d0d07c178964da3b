// The local test server's reward hall: a scenario's role with two claimable sign-in rows,
// two claimable login days and two open online boxes; today's sign-in once; claims that
// change the state once and are refused after; a fresh role's first login day.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world.h"

namespace {

using devserver::Session;
using plat::Value;
namespace msg = plat::msg;

// Sends the reward hall panels' JSON requests to the test world and checks the tables pushed back.
// A test enters a role with enter, then an ask call sends one action and returns its answers as
// name and table pairs, in the order they came. The steps of a test build on one another: a claim
// changes the role's state, so repeating it has to end in a notice. The path constants select the
// panel that is asked.
constexpr char kDaily[] = "gui.PanelDailySignIn.onPanelData";
constexpr char kFifteen[] = "gui.PanelFifteenSignIn.onPanelData";
constexpr char kOnline[] = "gui.AwardHall_online.handlePanelData";

class DevserverAwardHall : public devserver_test::DevserverWorldTest {
protected:
    // With scenario set, the world gets a default Scenario with just the role name filled in, and
    // the account enters that role; otherwise the role is made on entry. Session ids follow the
    // order of entry, starting at 1.
    Session& enter(const std::string& account, bool scenario) {
        // The session lives in its own heap object, so the returned reference stays valid when a
        // later enter makes the vector grow.
        sessions.push_back(std::make_unique<Session>());
        Session& s = *sessions.back();
        s.id = int(sessions.size());
        if (!scenario) {
            devserver_test::enterWithNewRole(*world, s, account, account + "角色");
            return s;
        }
        devserver::Scenario sc;
        sc.role.name = account + "角色";
        EXPECT_TRUE(world->addScenario(account, sc));
        devserver_test::enterRole(*world, s, account, sc.role.name);
        return s;
    }
    // The hall's pushes by their child command (or cmd), and the notices as "notice".
    std::vector<std::pair<std::string, Value>> ask(Session& s, const char* path, const std::string& body) {
        std::vector<std::pair<std::string, Value>> out;
        for (auto& a : devserver_test::scriptRequest(*world, s, path, body)) {
            a.rewind();
            const uint16_t id = a.readUShort();
            if (id == msg::cNotifyPushLuaTable) {
                const std::string type = a.readString();
                a.readInt();
                // Text that does not parse becomes a nil Value; if the type matches, the push is
                // still listed and counted.
                Value v = Value::fromJson(a.readString()).value_or(Value());
                // Other pushed tables are dropped, so the exact sizes asserted in the tests count
                // hall pushes and notices only.
                if (type != "PanelRewardHall") continue;
                out.emplace_back(v["childCmd"].isNil() ? v["cmd"].toString() : v["childCmd"].toString(), v);
            } else if (id == msg::cNotifyAlert) {
                a.readInt();
                a.readInt();
                out.emplace_back("notice", Value(a.readString()));
            }
        }
        return out;
    }
    static std::vector<int> states(const Value& list) {
        std::vector<int> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i]["state"].asInt());
        return out;
    }
    std::vector<std::unique_ptr<Session>> sessions;
};

TEST_F(DevserverAwardHall, DailySignInOncePerDayAndRowsClaimedOnce) {
    Session& s = enter("signer", true);
    auto init = ask(s, kDaily, R"({"actionid":"init"})");
    ASSERT_EQ(init.size(), 3u);
    // 2 marks a row that can be claimed and 0 one not yet reached; the claim of tag 2 below turns
    // its row to 1.
    EXPECT_EQ(states(init[0].second["table"]), (std::vector<int>{2, 2, 0, 0, 0, 0}));
    EXPECT_EQ(init[1].second["receiveNum"].asInt(), 6);
    EXPECT_EQ(init[2].second["receiveBtn"].asInt(), 0);
    auto signedIn = ask(s, kDaily, R"({"actionid":"receiveToday"})");
    ASSERT_EQ(signedIn.size(), 4u);
    EXPECT_TRUE(signedIn[0].second["noReplace"].asBool());
    EXPECT_EQ(signedIn[1].second["receiveNum"].asInt(), 7);
    EXPECT_EQ(signedIn[2].second["receiveBtn"].asInt(), 1);
    EXPECT_EQ(ask(s, kDaily, R"({"actionid":"receiveToday"})").back().second.toString(), "今日已签到");
    auto claim = ask(s, kDaily, R"({"actionid":"receiveCumulative","tag":2})");
    ASSERT_FALSE(claim.empty());
    EXPECT_EQ(claim[0].first, "updateListBtn");
    EXPECT_EQ(claim[0].second["tag"].asInt(), 2);
    EXPECT_EQ(claim[0].second["state"].asInt(), 1);
    // Tag 2 has just been claimed and tag 3, the third row, still had state 0 in the first table.
    // Both cases are refused with the same text.
    for (const char* refused : {R"({"actionid":"receiveCumulative","tag":2})", R"({"actionid":"receiveCumulative","tag":3})"})
        EXPECT_EQ(ask(s, kDaily, refused).back().second.toString(), "未达到领取条件") << refused;
}

TEST_F(DevserverAwardHall, LoginDaysAreClaimedFromTheFirstClaimableOne) {
    Session& s = enter("login", true);
    auto list = ask(s, kFifteen, R"({"actionid":"init"})");
    ASSERT_EQ(list.size(), 1u);
    // The codes differ from the sign-in rows: 1 is claimed, -1 claimable and 0 not reached. The
    // first -1 is the third entry, so jumpNum is 3, and it becomes 4 once day 3 is claimed.
    const std::vector<int> before = {1, 1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(states(list[0].second["table"]), before);
    EXPECT_EQ(list[0].second["jumpNum"].asInt(), 3);
    auto claim = ask(s, kFifteen, R"({"actionid":"receive","tag":3})");
    ASSERT_FALSE(claim.empty());
    EXPECT_EQ(claim[0].first, "updateListOnce");
    EXPECT_EQ(claim[0].second["state"].asInt(), 1);
    EXPECT_EQ(ask(s, kFifteen, R"({"actionid":"receive","tag":5})").back().second.toString(), "登录天数不足");
    EXPECT_EQ(ask(s, kFifteen, R"({"actionid":"init"})")[0].second["jumpNum"].asInt(), 4);

    Session& fresh = enter("newcomer", false);
    auto first = ask(fresh, kFifteen, R"({"actionid":"init"})");
    ASSERT_EQ(first.size(), 1u);
    // A new role can claim day 1 at once, while day 2 stays out of reach.
    EXPECT_EQ(states(first[0].second["table"])[0], -1);
    EXPECT_EQ(states(first[0].second["table"])[1], 0);
}

TEST_F(DevserverAwardHall, OnlineBoxesOpenByTimeAndLastWeekIsClaimedOnce) {
    Session& s = enter("online", true);
    auto data = ask(s, kOnline, R"({"actionid":"reqOnlineData","params":{}})");
    ASSERT_EQ(data.size(), 1u);
    const Value& d = data[0].second;
    // A lower bound, so the check still holds if the role has been online longer than that.
    EXPECT_GE(d["onlineTime"].asInt(), 390);
    ASSERT_EQ(d["dataTable"].size(), 5u);
    EXPECT_EQ(d["dataTable"][size_t(4)]["needTime"].asInt(), 3600);
    EXPECT_EQ(d["oldWeekAward"].asInt(), 120);
    auto claimed = ask(s, kOnline, R"({"actionid":"reqOnlineAward","params":{"index":2}})");
    ASSERT_FALSE(claimed.empty());
    // The request counts boxes from 1 and the table is indexed from 0, so box 2 is read back at
    // index 1.
    EXPECT_EQ(claimed[0].second["dataTable"][size_t(1)]["ling"].asInt(), 1);
    // Box 2 is already taken and box 3 is not open yet; the server gives the same notice for both.
    for (const char* refused : {R"({"actionid":"reqOnlineAward","params":{"index":2}})",
                                R"({"actionid":"reqOnlineAward","params":{"index":3}})"})
        EXPECT_EQ(ask(s, kOnline, refused).back().second.toString(), "在线时间不足") << refused;
    EXPECT_EQ(ask(s, kOnline, R"({"actionid":"reqOldWeekAward","params":{}})")[0].second["weekLing"].asInt(), 1);
    EXPECT_EQ(ask(s, kOnline, R"({"actionid":"reqOldWeekAward","params":{}})").back().second.toString(), "没有可领取的奖励");
}

}  // namespace
