// The local test server's activity halls: the tab lists and the merge hall's dots, claims
// that move the rows, a purchase of the flash sale, the mystery shop's refresh moment (and
// one kept in the past), the answer's type following the hall that asked, and the
// festival wheel page's draws on the welfare wheel's state.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world.h"

namespace {

using devserver::Session;
using plat::Value;
using Answer = std::pair<std::string, Value>;

constexpr char kCelebration[] = "gui.PanelCelebrationAct.onPanelData";
constexpr char kMerge[] = "gui.PanelHeQuAct.onPanelData";
constexpr char kFestival[] = "gui.PanelJingCaiAct.onPanelData";
constexpr char kMystery[] = "gui.PanelMysteryStore.handlePanelData";
constexpr char kWheel[] = "gui.PanelZhuanPan.handlePanelData";

class DevserverCelebration : public devserver_test::DevserverWorldTest {
protected:
    Session& enter(const std::string& account, bool pastMoment = false) {
        devserver::Scenario sc;
        sc.role.name = "庆典" + account;
        sc.smsdPast = pastMoment ? 1 : 0;
        std::string error;
        EXPECT_TRUE(world->addScenario(account, sc, &error)) << error;
        sessions.push_back(std::make_unique<Session>());
        Session& s = *sessions.back();
        s.id = int(sessions.size());
        devserver_test::enterRole(*world, s, account, sc.role.name);
        return s;
    }
    std::vector<Answer> ask(Session& s, const char* path, const std::string& action, const std::string& more = "") {
        return devserver_test::scriptAnswers(*world, s, path, R"({"actionid":")" + action + "\"" + more + "}");
    }
    Value last(Session& s, const char* path, const std::string& action, const std::string& more = "") {
        auto got = ask(s, path, action, more);
        return got.empty() ? Value() : got.back().second;
    }
    std::vector<std::unique_ptr<Session>> sessions;
};

TEST_F(DevserverCelebration, TabListsAndTheMergeHallsDots) {
    Session& s = enter("acc_a");
    const Value celebration = last(s, kCelebration, "reqTabList", R"(,"params":{})");
    EXPECT_EQ(celebration["tabTable"].size(), 11u);
    EXPECT_EQ(celebration["actType"].asInt(), 1);
    EXPECT_EQ(last(s, kMerge, "reqTabList", R"(,"params":{})")["actType"].asInt(), 2);
    EXPECT_EQ(last(s, kFestival, "reqTabList", R"(,"params":{})")["tabTable"].size(), 10u);
    EXPECT_TRUE(ask(s, kCelebration, "updateRedpoint", R"(,"params":{})").empty());
    auto dots = ask(s, kMerge, "updateRedpoint", R"(,"params":{})");
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].first, "PanelHeQuAct");
    EXPECT_EQ(dots[0].second["cmd"].toString(), "updateTabRed");
}

TEST_F(DevserverCelebration, ClaimsMoveTheRows) {
    Session& s = enter("acc_b");
    EXPECT_EQ(last(s, kCelebration, "updateChongZhiData")["ling"].asInt(), 1);
    EXPECT_EQ(last(s, kCelebration, "lingRechargeAwards")["ling"].asInt(), 2);
    EXPECT_EQ(last(s, kCelebration, "lingLoginAwards")["ling"].asInt(), 1);
    // Return rows: 45 used; row 4 (40) can be claimed, row 5 (50) cannot.
    EXPECT_EQ(last(s, kCelebration, "reqLangYaAwards", R"(,"params":{"index":4})")["dataTable"].at1(4)["ling"].asInt(), 1);
    const Value rows = last(s, kCelebration, "reqLangYaAwards", R"(,"params":{"index":5})");
    EXPECT_EQ(rows["dataTable"].size(), 7u);
    EXPECT_EQ(rows["dataTable"].at1(5)["ling"].asInt(), 0);
    // The flash sale: a purchase takes one of what is left; the sold-out good stays at 0.
    const Value goods = last(s, kCelebration, "reqQiangGouGoods", R"(,"params":{"index":1})");
    EXPECT_EQ(goods["goods"].at1(1)["yuNum"].asInt(), 2);
    EXPECT_EQ(goods["goods"].at1(2)["yuNum"].asInt(), 0);
    // The festival's cumulative rows: 5000 recharged reaches row 3, not row 4.
    EXPECT_EQ(last(s, kFestival, "getljczAward", R"(,"params":{"index":3})")["datas"].at1(3)["con"].asInt(), 1);
    EXPECT_EQ(last(s, kFestival, "getljczAward", R"(,"params":{"index":4})")["datas"].at1(4)["con"].asInt(), 0);
    // Reused pages come under the festival's type.
    auto lottery = ask(s, kFestival, "updateLotteryData");
    ASSERT_EQ(lottery.size(), 1u);
    EXPECT_EQ(lottery[0].first, "PanelJingCaiAct");
}

TEST_F(DevserverCelebration, TheMysteryShopsRefreshMoment) {
    Session& s = enter("acc_c");
    const long long now = std::time(nullptr);
    last(s, kMerge, "reqTabList");
    auto first = ask(s, kMystery, "getPanelData");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].first, "PanelHeQuAct");  // the hall that asked last
    const Value shop = first[0].second;
    EXPECT_NEAR(shop["time"].asNumber(), double(now + 120), 5);
    EXPECT_EQ(shop["iteminfo"].size(), 8u);
    const Value bought = last(s, kMystery, "buy_mystery", R"(,"param":101)");
    EXPECT_EQ(bought["iteminfo"].at1(2)["con"].asInt(), 1);
    // A moment not reached yet stays; the paid refresh clears the purchases.
    EXPECT_EQ(last(s, kMystery, "time_fresh")["time"].asNumber(), shop["time"].asNumber());
    EXPECT_EQ(last(s, kMystery, "buy_fresh")["iteminfo"].at1(2)["con"].asInt(), 0);
    // A role whose moment lies in the past keeps it there.
    Session& past = enter("acc_d", true);
    const double moment = last(past, kMystery, "getPanelData")["time"].asNumber();
    EXPECT_LT(moment, double(now));
    EXPECT_EQ(last(past, kMystery, "time_fresh")["time"].asNumber(), moment);
}

TEST_F(DevserverCelebration, TheWheelPageSharesTheWelfareWheel) {
    Session& s = enter("acc_e");
    EXPECT_EQ(last(s, kWheel, "updateYuTimes")["yuTimes"].asInt(), 5);
    auto spin = ask(s, kWheel, "choujiang", R"(,"param":false)");
    ASSERT_FALSE(spin.empty());
    EXPECT_EQ(spin.back().second["yuTimes"].asInt(), 4);
    const Value again = last(s, kWheel, "updateYuTimes");
    EXPECT_EQ(again["yuTimes"].asInt(), 4);
    EXPECT_GT(again["time"].asNumber(), 86400);
}

}  // namespace
