// The local test server's companions: the prepared account's pending dice result and
// guaranteed advance, the dice exchange with its free re-rolls and claim, the summon and
// a refused recall, and the stage tracks' upgrade when the points are short.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/world.h"

namespace {

using devserver::Session;
using plat::ByteArray;
using plat::Value;
namespace msg = plat::msg;

// Each test enters an account and talks to the companions' panels by script. Answers arrive as
// pairs in the order sent, so the checks rely on positions: front for the first reply, back for
// the last.
class DevserverCompanions : public devserver_test::DevserverWorldTest {
protected:
    // Returns a reference that stays valid when further accounts enter, because the vector holds
    // pointers and growing it does not move the sessions. The id is the count so far, starting at
    // 1.
    Session& enter(const std::string& account) {
        sessions.push_back(std::make_unique<Session>());
        Session& s = *sessions.back();
        s.id = int(sessions.size());
        devserver_test::enterWithNewRole(*world, s, account, account + "角色");
        return s;
    }
    // The pushes as (type, body) and the notices as ("notice", text), in order.
    std::vector<std::pair<std::string, Value>> ask(Session& s, const char* path, const std::string& action,
                                                   const std::string& params = "{}") {
        // The params text is inserted as raw JSON, without quotes: the default gives
        // {"actionid":"reqJinJie","params":{}}. A caller passing a plain string would have to
        // quote it.
        return devserver_test::scriptAnswers(*world, s, path,
                                             R"({"actionid":")" + action + R"(","params":)" + params + "}");
    }
    std::vector<std::unique_ptr<Session>> sessions;
};

constexpr char kDice[] = "gui.PanelYaoYaoLe.handlePanelData";
constexpr char kGuardian[] = "gui.PanelHuWei.handlePanelData";

TEST_F(DevserverCompanions, ThePreparedAccountHasAPendingResultAndAGuaranteedAdvance) {
    // The account name selects the prepared state; the other tests use names of their own and
    // start without a pending result.
    Session& s = enter("scenario_companions");
    auto times = ask(s, kDice, "reqYaoYaoLeTimes");
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].second["curResult"].toJson(), "[6,2,6,3,1,6]");
    EXPECT_GT(times[0].second["curWnNum"].asNumber(), 0);
    auto before = ask(s, kGuardian, "reqPanelData");
    ASSERT_FALSE(before.empty());
    // Kept from before the advance, since the check below needs the old name to compare with.
    const std::string name = before[0].second["name"].toString();
    auto advanced = ask(s, kGuardian, "reqJinJie");
    ASSERT_FALSE(advanced.empty());
    EXPECT_EQ(advanced[0].second["cmd"].toString(), "updateHuWei");
    EXPECT_NE(advanced[0].second["name"].toString(), name) << "the tenth try succeeds with a new skill";
    EXPECT_EQ(advanced[0].second["skillNum"].asInt(), 4);
    EXPECT_TRUE(advanced[0].second["up"].asBool());
}

TEST_F(DevserverCompanions, ARollIsReRolledForFreeAndClaimed) {
    Session& s = enter("roller");
    EXPECT_EQ(ask(s, kDice, "reqStartYao")[0].second["cmd"].toString(), "startYaoAction");
    // A roll takes two requests: reqStartYao answers with the action to play, and only
    // startYaoShaiZi brings the faces.
    auto shown = ask(s, kDice, "startYaoShaiZi");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].second["cmd"].toString(), "updateShowInfo");
    EXPECT_EQ(shown[0].second["yuTimes"].asInt(), 1);
    const Value faces = shown[0].second["curResult"];
    auto again = ask(s, kDice, "reqStartGaiYun");
    // The faces are random, so both outcomes are handled. Six sixes bring a notice followed by
    // setBtnEnable; anything else starts the re-roll, which again needs a second request for its
    // result.
    if (again[0].first == "notice") {  // six sixes: nothing to re-roll
        EXPECT_EQ(again[1].second["cmd"].toString(), "setBtnEnable");
    } else {
        EXPECT_EQ(again[0].second["cmd"].toString(), "startGaiYunAction");
        auto rerolled = ask(s, kDice, "startGaiYun");
        EXPECT_EQ(rerolled[0].second["mfgyTimes"].asInt(), 9);
        // With faces 6,2,6,3,1,6 the first, third and sixth must still be 6 afterwards. The other
        // three are not checked, as they may land on anything.
        for (size_t i = 0; i < 6; ++i)
            if (faces[i].asInt() == 6) { EXPECT_EQ(rerolled[0].second["curResult"][i].asInt(), 6) << "a six stays"; }
    }
    // Must come before the claim: a new roll is refused only while the result is unclaimed.
    EXPECT_EQ(ask(s, kDice, "reqStartYao")[0].first, "notice") << "a result waits to be claimed";
    auto claimed = ask(s, kDice, "reqLingWuHun");
    EXPECT_EQ(claimed.back().second["cmd"].toString(), "hideLingBox");
    EXPECT_GT(claimed.back().second["wuHunNum"].asNumber(), 0);
}

TEST_F(DevserverCompanions, ARecallWhileNoneIsOutIsRefused) {
    Session& s = enter("summoner");
    // The order carries the test: the same recall is refused before the summon and accepted after
    // it.
    auto refused = ask(s, kGuardian, "reqZhaoHui");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].first, "notice");
    auto summoned = ask(s, kGuardian, "reqZhaoHuan");
    EXPECT_EQ(summoned[0].second["cmd"].toString(), "huWeiZhaoHuan");
    EXPECT_EQ(ask(s, kGuardian, "reqZhaoHui")[0].second["cmd"].toString(), "huWeiZhaoHui");
    EXPECT_EQ(ask(s, kGuardian, "reqJinJie")[0].first, "notice") << "level 1 is short of the advance";
    EXPECT_EQ(ask(s, "gui.PanelWuHun.handlePanelData", "upwuhun")[0].first, "notice") << "no points yet";
    auto offers = ask(s, kGuardian, "reqBuyExpData");
    EXPECT_EQ(offers[0].second["data"].size(), 2u);
    EXPECT_EQ(offers[0].second["ownData"]["itemName"].toString(), "战神经验珠(小)");
}

}  // namespace
