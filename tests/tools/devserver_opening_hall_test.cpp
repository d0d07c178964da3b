// The opening hall feature of the test server: the ten tabs and their dots, claims that
// move a row to claimed once (and are refused after), a pack bought once, and the races'
// claims that take from the stock.
#include <gtest/gtest.h>

#include "platform/core/value.h"
#include "tests/tools/devserver_session.h"

namespace {

using devserver::Session;
using plat::Value;

class DevserverOpeningHall : public ::testing::Test {
protected:
    Session& enter(const std::string& account) {
        sessions.push_back(std::make_unique<Session>());
        Session& s = *sessions.back();
        s.id = int(sessions.size());
        devserver_test::enterWithNewRole(world, s, account, account + "角色");
        return s;
    }
    // The hall's replies of one request as records; a notice as {"alert": TEXT}.
    std::vector<Value> ask(Session& s, const std::string& path, const std::string& text) {
        std::vector<Value> out;
        for (auto& [type, body] : devserver_test::scriptAnswers(world, s, path, text)) {
            if (type == "notice") out.push_back(Value(plat::ValueMap{{"alert", body}}));
            else if (type == "PanelRewardHall") out.push_back(body);
        }
        return out;
    }
    std::vector<std::unique_ptr<Session>> sessions;
    devserver::World world;
};

TEST_F(DevserverOpeningHall, TabsAndTheirDots) {
    Session& s = enter("hall1");
    auto tabs = ask(s, "gui.PanelActivities.onPanelData", R"({"actionid":"reqTabList","params":{}})");
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0]["cmd"], Value("updateActTabs"));
    EXPECT_EQ(tabs[0]["tabTable"].size(), 10u);
    auto dots = ask(s, "gui.AwardHall_jingji.handlePanelData", R"({"actionid":"updateRedpoint","params":{}})");
    ASSERT_EQ(dots.size(), 10u);
    std::vector<bool> shown;
    for (const auto& d : dots) shown.push_back(d["isshow"].asBool());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, true, true, false, false, true, true}));
}

TEST_F(DevserverOpeningHall, ClaimsMoveRowsOnce) {
    Session& s = enter("hall2");
    const std::string lx = "gui.AwardHall_lxrecharge.handlePanelData";
    auto flagOf = [](const Value& reply, int index) {
        for (const auto& row : reply["dataTable"].asList())
            if (row["index"].asInt() == index) return row["flag"].asInt();
        return -1;
    };
    EXPECT_EQ(flagOf(ask(s, lx, R"({"actionid":"reqLxczData","params":{}})")[0], 2), 2);
    auto claimed = ask(s, lx, R"({"actionid":"reqLxczLing","params":{"index":2}})");
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(claimed[0]["alert"], Value("领取成功"));
    EXPECT_EQ(flagOf(claimed[1], 2), 3);
    auto again = ask(s, lx, R"({"actionid":"reqLxczLing","params":{"index":2}})");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["alert"], Value("不满足领取条件"));
    // A pack is bought once; without a pack nothing is bought.
    const std::string th = "gui.AwardHall_tehui.handlePanelData";
    EXPECT_EQ(ask(s, th, R"({"actionid":"buyGiftBag","params":{"index":0}})")[0]["alert"], Value("请选择礼包"));
    auto bought = ask(s, th, R"({"actionid":"buyGiftBag","params":{"index":3}})");
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[1]["dataTable"]["buy"], Value(1));
    EXPECT_EQ(bought[1]["dataTable"]["award"].size(), 7u);
    EXPECT_EQ(ask(s, th, R"({"actionid":"buyGiftBag","params":{"index":3}})")[0]["alert"], Value("该礼包已购买"));
    // A race milestone claim takes one from the stock; another role's state is its own.
    const std::string jj = "gui.AwardHall_jingji.handlePanelData";
    auto race = ask(s, jj, R"({"actionid":"reqLevelAwrads","params":{"index":1}})");
    ASSERT_EQ(race.size(), 2u);
    const Value& first = race[1]["mingTable"].at1(1);
    EXPECT_EQ(first["ling"], Value(3));
    EXPECT_EQ(first["lingNum"], Value(38));
    Session& other = enter("hall3");
    EXPECT_EQ(ask(other, jj, R"({"actionid":"reqLevelJingJi","params":{}})")[0]["mingTable"].at1(1)["ling"], Value(1));
    auto names = ask(s, jj, R"({"actionid":"reqRankInfo","params":{"index":1}})");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]["rankTable"].size(), 5u);
    // Unknown actions pass on.
    EXPECT_TRUE(ask(s, jj, R"({"actionid":"somethingElse","params":{}})").empty());
}

}  // namespace
