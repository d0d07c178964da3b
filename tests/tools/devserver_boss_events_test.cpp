// The local test server's boss lists, chapters and defence ladder: a personal boss used
// up, the boxes a chapter lets claim, and the result card after a won floor; the boss
// drops of the target head still answered by the game scene's feature.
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
using plat::Value;

// Plays the boss, chapter and defence panels as a player would and checks that their state moves
// on after an action. A test enters a new role with enter and sends actions with ask, which
// returns name and value pairs in answer order; a refusal or notice arrives as plain text in the
// value. The requests of a test run on one session and their order matters, since later
// expectations rely on what earlier requests used up or won.
class DevserverBossEvents : public devserver_test::DevserverWorldTest {
protected:
    Session& enter(const std::string& account) {
        // Held by pointer so that the reference handed out survives growth of the vector.
        sessions.push_back(std::make_unique<Session>());
        Session& s = *sessions.back();
        s.id = int(sessions.size());
        devserver_test::enterWithNewRole(*world, s, account, account + "角色");
        return s;
    }
    std::vector<std::pair<std::string, Value>> ask(Session& s, const char* path, const std::string& body) {
        return devserver_test::scriptAnswers(*world, s, path, body);
    }
    std::vector<std::unique_ptr<Session>> sessions;
};

constexpr char kBoss[] = "gui.PanelBoss.onPanelData";
constexpr char kBreakUp[] = "gui.PanelBreakUp.onPanelData";
constexpr char kDefend[] = "gui.PanelDefend.onPanelData";

TEST_F(DevserverBossEvents, APersonalBossIsEnteredOnceADay) {
    Session& s = enter("hunter");
    auto lists = ask(s, kBoss, R"({"actionid":"btnGeRen","params":[1]})");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].second["cmd"].toString(), "updatePersonalBossName");
    // at1 counts from 1, so this is the first boss row; the entry made below with index 11 raises
    // its useTimes from 0 to 1.
    EXPECT_EQ(lists[0].second["monTable"].at1(1)["useTimes"].asInt(), 0);
    auto detail = ask(s, kBoss, R"({"actionid":"reqGeRenBossOne","params":{"index":11}})");
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].second["needDesp"].size(), 2u);
    EXPECT_EQ(ask(s, kBoss, R"({"actionid":"reqEnterBossFuBen","params":{"index":11}})")[0].second.toString(),
              "进入虹魔教主副本");
    // The same request as before, now refused: one entry uses up the day's attempts for this boss.
    EXPECT_EQ(ask(s, kBoss, R"({"actionid":"reqEnterBossFuBen","params":{"index":11}})")[0].second.toString(),
              "今日挑战次数已用完");
    EXPECT_EQ(ask(s, kBoss, R"({"actionid":"btnGeRen","params":[1]})")[0].second["monTable"].at1(1)["useTimes"].asInt(), 1);
    // The target head's drops are the game scene's answer.
    auto drops = ask(s, kBoss, R"({"actionid":"reqDropItems","params":{"monId":1}})");
    ASSERT_FALSE(drops.empty());
    // The request goes to the same panel path, so the answer's cmd is what shows that the boss
    // lists did not take it.
    EXPECT_NE(drops[0].second["cmd"].toString(), "updateKeKill");
}

TEST_F(DevserverBossEvents, ChapterBoxesAreClaimedOnce) {
    Session& s = enter("climber");
    auto fresh = ask(s, kBreakUp, R"({"actionid":"fresh","params":[]})");
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].second["curChapter"].asInt(), 2);
    EXPECT_EQ(fresh[0].second["curSection"].asInt(), 6);
    auto card = ask(s, kBreakUp, R"({"actionid":"box","first":true,"params":[2,1]})");
    ASSERT_EQ(card.size(), 1u);
    EXPECT_TRUE(card[0].second["btnState"].asBool());
    auto claimed = ask(s, kBreakUp, R"({"actionid":"getfirstbox","params":[2,1]})");
    ASSERT_EQ(claimed.size(), 2u);
    // Claiming [2,1] sets the second of the six characters in firstCon.
    EXPECT_EQ(claimed[1].second["firstCon"].toString(), "010000");
    EXPECT_FALSE(ask(s, kBreakUp, R"({"actionid":"box","first":true,"params":[2,1]})")[0].second["btnState"].asBool());
    // [2,3] was not claimed in this test, yet its button is off too: a box can be closed because
    // it is not earned, as well as because it is taken.
    EXPECT_FALSE(ask(s, kBreakUp, R"({"actionid":"box","first":true,"params":[2,3]})")[0].second["btnState"].asBool());
}

TEST_F(DevserverBossEvents, AWonFloorRaisesTheResultCardAndOpensTheNext) {
    Session& s = enter("guard");
    auto opened = ask(s, kDefend, R"({"actionid":"updatePanel"})");
    ASSERT_EQ(opened.size(), 2u);
    // The role starts with floor 5 open to challenge. Winning it turns challengeState to 0, and
    // the next updatePanel reports floor 6.
    EXPECT_EQ(opened[0].second["level"].asInt(), 5);
    EXPECT_EQ(opened[0].second["challengeState"].asInt(), 1);
    auto fought = ask(s, kDefend, R"({"actionid":"challenge","level":5})");
    ASSERT_GE(fought.size(), 2u);
    // The result card has to come before the refreshed panel data, as the two are checked by
    // position.
    EXPECT_EQ(fought[0].first, "openTips");
    EXPECT_EQ(fought[0].second["name"].toString(), "defendResult");
    EXPECT_TRUE(fought[0].second["success"].asBool());
    EXPECT_EQ(fought[1].second["challengeState"].asInt(), 0);
    EXPECT_EQ(ask(s, kDefend, R"({"actionid":"updatePanel"})")[0].second["level"].asInt(), 6);
    // Floor 9 lies beyond the floors won so far, so the sweep is refused.
    EXPECT_EQ(ask(s, kDefend, R"({"actionid":"sweep","level":9})")[0].second.toString(), "通关后才可扫荡");
}

}  // namespace
