// The local test server's castle screens: the castle lord a scenario makes, the trip to
// the battlefield, the worship stages and the lord's daily award, and the merit boxes,
// big-box lines and the daily clear that holds once the client has cleared its log.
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
using Answer = std::pair<std::string, Value>;

class DevserverKingCity : public devserver_test::DevserverWorldTest {
protected:
    // The scenario has to be in the world before the account enters, because entering picks up the
    // role it defines. A lord is a role with both the castle guild and title 1000; without them
    // the role is an ordinary player.
    Session& enter(const std::string& account, const std::string& name, bool lord) {
        devserver::Scenario sc;
        sc.role.name = name;
        if (lord) {
            sc.guild = "龙腾";
            sc.title = 1000;
        }
        std::string error;
        EXPECT_TRUE(world->addScenario(account, sc, &error)) << error;
        // Held by pointer, so the returned reference survives the next enter(), as when a test
        // keeps a lord and a second player side by side.
        sessions.push_back(std::make_unique<Session>());
        Session& s = *sessions.back();
        s.id = int(sessions.size());
        devserver_test::enterRole(*world, s, account, name);
        return s;
    }
    std::vector<Answer> ask(Session& s, const char* path, const std::string& json) {
        return devserver_test::scriptAnswers(*world, s, path, json);
    }
    // Returns the payload of the final answer, or an empty Value when there was none, since back()
    // on an empty vector is undefined. Tests that care whether a request was answered at all use
    // ask() instead.
    Value last(Session& s, const char* path, const std::string& json) {
        auto got = ask(s, path, json);
        return got.empty() ? Value() : got.back().second;
    }
    std::vector<std::unique_ptr<Session>> sessions;
};

constexpr char kCity[] = "npc.huangcheng.onPanelData";
constexpr char kStatue[] = "npc.statue.onPanelData";
constexpr char kMerit[] = "gui.PanelGongXun.handlePanelData";

TEST_F(DevserverKingCity, TheScenarioLeaderOfTheCastleGuildIsTheLord) {
    Session& lord = enter("scenario_kingcity", "皇城之主", true);
    Session& other = enter("acc_b", "路人", false);
    // The castle's data belongs to the world, so the lord and a player outside the guild must see
    // the same panel.
    for (Session* s : {&lord, &other}) {
        const Value panel = last(*s, kCity, R"({"cmd":"cityPanel"})");
        EXPECT_EQ(panel["cmd"].toString(), "panel");
        EXPECT_EQ(panel["guildName"].toString(), "龙腾");
        EXPECT_EQ(panel["kingInfo"].at1(1)["name"].toString(), "皇城之主");
    }
    auto deliver = ask(other, kCity, R"({"cmd":"deliver"})");
    ASSERT_FALSE(deliver.empty());
    // The last payload here is a plain notice string and not a table with a cmd field.
    EXPECT_EQ(deliver.back().second.toString(), "已进入王城战场");
}

TEST_F(DevserverKingCity, WorshipStagesTriesAndTheLordsAwardOnce) {
    Session& lord = enter("scenario_worship", "膜拜城主", true);
    Value panel = last(lord, kStatue, R"({"cmd":"worshipPanel"})");
    EXPECT_EQ(panel["name"].toString(), "膜拜城主");
    EXPECT_EQ(panel["expTimes"].asInt(), 0);
    EXPECT_EQ(panel["worshipTimes"].asInt(), 10);
    EXPECT_EQ(last(lord, kStatue, R"({"cmd":"freshexp"})")["expTimes"].asInt(), 1);
    EXPECT_EQ(last(lord, kStatue, R"({"cmd":"freshexp"})")["expTimes"].asInt(), 1);  // a failed refresh keeps it
    // The stage goes 0, 1, 1 and then straight to 4. None of this spends a worship: the count is
    // still 10 until the mobai request below takes it to 9.
    EXPECT_EQ(last(lord, kStatue, R"({"cmd":"ten"})")["expTimes"].asInt(), 4);
    EXPECT_EQ(last(lord, kStatue, R"({"cmd":"mobai"})")["worshipTimes"].asInt(), 9);
    EXPECT_EQ(last(lord, kStatue, R"({"cmd":"getdailyaward"})")["awardget"].asInt(), 1);
    auto again = ask(lord, kStatue, R"({"cmd":"getdailyaward"})");
    ASSERT_GE(again.size(), 1u);
    // On the second claim the notice is the first answer, so this looks at the front, where last()
    // would look at the end.
    EXPECT_EQ(again.front().second.toString(), "今日已领取");
}

TEST_F(DevserverKingCity, MeritBoxesLinesAndTheDailyClear) {
    Session& s = enter("scenario_gongxun", "功勋战将", false);
    auto lists = ask(s, kMerit, R"({"actionid":"reqListData"})");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].second["cmd"].toString(), "senderTaskData");
    EXPECT_EQ(lists[1].second["cmd"].toString(), "senderGongXunData");

    Value merit = last(s, kMerit, R"({"actionid":"reqGongXunData"})");
    EXPECT_EQ(merit["needClear"].asInt(), 0);
    // Asking for the data a second time must not change the flag; only clearDataSuccess, sent
    // next, turns it to 1.
    EXPECT_EQ(merit["needClear"].asInt(), last(s, kMerit, R"({"actionid":"reqGongXunData"})")["needClear"].asInt());
    ask(s, kMerit, R"({"actionid":"clearDataSuccess"})");
    EXPECT_EQ(last(s, kMerit, R"({"actionid":"reqGongXunData"})")["needClear"].asInt(), 1);

    // Box 2 (60) is reached and unclaimed; box 3 (90) is not reached.
    const int boxes = merit["curBoxNum"].asInt();
    EXPECT_EQ(last(s, kMerit, R"({"actionid":"repLingBox","params":{"index":2}})")["curBoxNum"].asInt(), boxes + 1);
    // An unreached box gets no answer at all, and the counts further down show that it added
    // nothing.
    EXPECT_TRUE(ask(s, kMerit, R"({"actionid":"repLingBox","params":{"index":3}})").empty());
    auto opened = ask(s, kMerit, R"({"actionid":"repOpenBox"})");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].second["cmd"].toString(), "updateGetRecord");
    // boxes was read before the claim. Claiming box 2 made it boxes + 1 and opening one takes it
    // back to boxes, which both the record and the closing panel must show.
    EXPECT_EQ(opened[0].second["boxNum"].asInt(), boxes);
    EXPECT_EQ(opened[1].second["cmd"].toString(), "updateGongXunFly");
    EXPECT_EQ(opened[2].second["curBoxNum"].asInt(), boxes);
}

}  // namespace
