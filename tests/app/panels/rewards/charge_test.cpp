// The recharge screen: the built-in packages at every opening, the server's list with and
// without `data`, the payment handed to the host (diamonds and price, never the id), the
// Google platform's captions, and the balance following money changes.
#include "src/app/panels/rewards/PanelCharge.h"

#include "src/app/panels/rewards/rewards_kit.h"
#include "tests/app/panels/rewards/rewards_fixture.h"

namespace rewardstest {
namespace {

using app::PanelCharge;

constexpr const char* kOpen = "panel_charge";

// Replies are pushed under the name "PanelCharge", whereas the screen is opened as "panel_charge";
// the two are not interchangeable.
class Charge : public Rewards {
protected:
    void reply(const std::string& body) { push("PanelCharge", body); }
    // Each cell becomes "diamonds/price" as its labels read, in cell order, so a whole list can be
    // compared as strings.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const auto& c : cells("chargeList")) out.push_back(labelIn(*c, "vcoin") + "/" + labelIn(*c, "rmb2"));
        return out;
    }
    std::vector<Value> pays() { return host().commands("pay"); }
};

// The second round shows that nothing of the first one's reply survives a close: the built-in
// tiers are back and the request goes out again.
TEST_F(Charge, EachOpeningDrawsTheBuiltInListThenAsksForTheServersOne) {
    for (int round = 0; round < 2; ++round) {
        open(kOpen);
        ASSERT_TRUE(isOpen(kOpen));
        auto got = shown();
        // Guards the read of the fourth cell below, which would otherwise run past the end.
        ASSERT_GE(got.size(), 4u) << round;
        EXPECT_EQ(got[0], "钻石 10000/100") << round;
        EXPECT_EQ(got[3], "钻石 64800/648") << round;
        EXPECT_EQ(table("chargeList")->getTableView()->getCellCount(), 3u) << "twelve tiers, four a row";
        EXPECT_EQ(wire(), std::vector<std::string>{framed(PanelCharge::kScript,
                                                          R"({"actionid":"fresh","sys":"windows","platformId":0})")});
        reply(R"({"cmd":"fresh","data":[{"id":"a","num":6,"vcoin":600,"res":"icon_02"}]})");
        // The server's list replaces the built-in one instead of being added to it, so a single
        // cell is left.
        EXPECT_EQ(shown(), std::vector<std::string>{"钻石 600/6"}) << round;
        close(kOpen);
    }
}

// The order of the cases matters: the first three leave the built-in list alone, so they must come
// before the two that replace it. In the fourth, the entry that is no map does no harm to its
// neighbours, and the price given as the string "9" reads as 0.
TEST_F(Charge, AReplyWithoutDataOrWithBadEntriesKeepsOrReadsTheList) {
    open(kOpen);
    struct Case {
        const char* body;
        size_t rows;  // table lines
        const char* first;
    } cases[] = {
        {R"({"cmd":"fresh"})", 3, "钻石 10000/100"},
        {R"({"cmd":"fresh","data":"none"})", 3, "钻石 10000/100"},
        {R"({"cmd":"other","data":[]})", 3, "钻石 10000/100"},
        {R"({"cmd":"fresh","data":[{"num":"9","vcoin":900},1,{"num":3.5,"vcoin":350}]})", 1, "钻石 900/0"},
        {R"({"cmd":"fresh","data":[]})", 0, ""},
    };
    for (const auto& c : cases) {
        reply(c.body);
        EXPECT_EQ(table("chargeList")->getTableView()->getCellCount(), c.rows) << c.body;
        auto got = shown();
        // An empty list has no first cell, and at(0) would throw.
        if (c.rows) {
            EXPECT_EQ(got.at(0), c.first) << c.body;
        }
    }
    // Twenty tiers are five rows of four.
    std::string many = R"({"cmd":"fresh","data":[)";
    for (int i = 0; i < 20; ++i) many += std::string(i ? "," : "") + R"({"num":1,"vcoin":100})";
    reply(many + "]}");
    EXPECT_EQ(table("chargeList")->getTableView()->getCellCount(), 5u);
    // A list beyond the cap is cut to its first entries.
    const auto* screen = dynamic_cast<PanelCharge*>(panels().module(kOpen).get());
    ASSERT_TRUE(screen);
    std::string huge = R"({"cmd":"fresh","data":[)";
    // Three entries over the cap, so the cut must really happen. The check afterwards counts
    // tiers, since the table's lines hold four each.
    for (size_t i = 0; i < app::rewards::kMaxRows + 3; ++i) huge += std::string(i ? "," : "") + R"({"num":1,"vcoin":100})";
    reply(huge + "]}");
    EXPECT_EQ(screen->tiers().size(), app::rewards::kMaxRows);
}

TEST_F(Charge, TheButtonPaysTheShownDiamondsAndPriceNeverTheId) {
    open(kOpen);
    reply(R"({"cmd":"fresh","data":[{"id":"p1","num":30,"vcoin":3000,"res":"icon_03"},{"id":"p2","num":6,"vcoin":600}]})");
    auto c = cells("chargeList");
    ASSERT_EQ(c.size(), 2u);
    // Presses the second cell, so a payment that always took the first tier would show up as 3000
    // diamonds for 30.
    ASSERT_TRUE(pressIn(*c[1], "btn_charge"));
    auto got = pays();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["goodsname"], Value(600));
    EXPECT_EQ(got[0]["goodsprice"], Value(6));
    EXPECT_EQ(got[0]["goodsnumber"], Value(1));
    // Searches the whole command as text, so the id would be found under any key.
    EXPECT_EQ(got[0].toJson().find("p2"), std::string::npos);
    auto button = std::dynamic_pointer_cast<plat::Button>(c[1]->findByName("btn_charge"));
    EXPECT_EQ(button->getContentSize().width, 171);
    EXPECT_EQ(button->getContentSize().height, 40);
    // The screen sends nothing to the game server and stays open.
    EXPECT_TRUE(wire().size() == 1);  // the opening's "fresh" only
    EXPECT_TRUE(isOpen(kOpen));
}

// The platform's answer must arrive before the opening, because the opening's request already
// carries the platform id 1001.
TEST_F(Charge, OnTheGooglePlatformEveryPriceReadsRechargeAndStillPays) {
    bridge().callListener("onInit|google|1001");
    open(kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{framed(PanelCharge::kScript,
                                                      R"({"actionid":"fresh","sys":"windows","platformId":1001})")});
    auto c = cells("chargeList");
    ASSERT_FALSE(c.empty());
    for (const auto& cell : c) EXPECT_EQ(labelIn(*cell, "rmb2"), "充值");
    ASSERT_TRUE(pressIn(*c[0], "btn_charge"));
    ASSERT_EQ(pays().size(), 1u);
    // The caption hides the price on the button only; the payment still takes the 100 of the first
    // built-in tier.
    EXPECT_EQ(pays()[0]["goodsprice"], Value(100));
}

// The third balance is the one the label shows. The second change comes with the screen already
// open and no reopening, so the label must follow by itself.
TEST_F(Charge, TheBalanceFollowsMoneyChangesWhileOpen) {
    balances(0, 0, 250, 0);
    open(kOpen);
    EXPECT_EQ(label("lblVcoin"), "250");
    balances(0, 0, 10250, 0);
    EXPECT_EQ(label("lblVcoin"), "10250");
}

}  // namespace
}  // namespace rewardstest
