/*
 * Checks what the client keeps and announces about other players: inspected equipment, ranking
 * pages and robbed carts. The helpers infoPlayer(), chart() and darts() each write one server
 * reply with mostly fixed filler, leaving open the few fields the tests vary. Replies about a
 * player count only after a request for that name, and cart tips depend on the robbery count
 * announced before, so the order of calls matters.
 */
#include <climits>
#include <string>
#include <vector>

#include "tests/app/net/social_fixture.h"

using namespace app;

namespace {

class OthersTest : public SocialTest {
protected:
    void infoPlayer(const std::string& name, int mount) {
        deliver(msg::cResInfoPlayer, [&](plat::ByteArray& b) {
            b.writeInt(12);
            b.writeString(name);
            b.writeString("love");
            b.writeString("guild");
            // The mount number is the sixth of seven integers; the others are filler that keeps
            // the layout intact.
            for (int v : {101, 200, 5000, 60, 3, mount, 4}) b.writeInt(v);
        });
    }
    void chart(int type, const std::vector<std::string>& names) {
        deliver(msg::cResGetChartInfo, [&](plat::ByteArray& b) {
            b.writeInt(type);
            b.writeInt(1);
            b.writeInt(static_cast<int>(names.size()));
            for (const auto& n : names) {
                b.writeString(n);
                b.writeInt(99);
                b.writeString("g");
                b.writeString("t");
                b.writeInt(100);
                b.writeInt(80);
                // This field is a single byte among four-byte integers; writing it as an int would
                // shift the rest of the row and all later rows.
                b.writeByte(1);
                b.writeInt(2);
                b.writeInt(200);
            }
        });
    }
    // One cart as the tests vary it. The money lost is total minus remain, and robName is a
    // comma-separated list of robbers.
    struct Cart {
        std::string charName;
        int stolenTimes;
        int total, remain;
        std::string robName;
    };
    void darts(const std::vector<Cart>& carts) {
        deliver(msg::cNotifyListChargeDart, [&](plat::ByteArray& b) {
            b.writeInt(static_cast<int>(carts.size()));
            for (const Cart& c : carts) {
                b.writeString(c.charName);
                for (int v : {1, 60, 600, 3000, c.stolenTimes, c.total, c.remain, 1}) b.writeInt(v);
                b.writeString(c.robName);
            }
        });
    }
};

TEST_F(OthersTest, TheMountNumberSplitsIntoGradeAndStar) {
    // The number splits by floor division by 100, so the star stays within 0 to 99 for negative
    // input as well: 305 gives 3 and 5, -1 gives -1 and 99, and INT_MIN is -21474837 * 100 + 52.
    struct Case { int mount, jie, xing; } cases[] = {{305, 3, 5}, {99, 0, 99}, {0, 0, 0}, {-1, -1, 99},
                                                    {INT_MIN, -21474837, 52}, {INT_MAX, 21474836, 47}};
    for (const auto& c : cases) {
        // Asking first creates the slot that the reply fills. The reply for a name nobody asked
        // about, at the end, must not create one.
        NetClient->InfoPlayer("bob");
        infoPlayer("bob", c.mount);
        const auto& p = NetClient->m_PlayerEquip.at("bob");
        ASSERT_TRUE(p) << c.mount;
        EXPECT_EQ(p->mountJie, c.jie) << c.mount;
        EXPECT_EQ(p->mountXing, c.xing) << c.mount;
    }
    infoPlayer("never-asked", 1);
    EXPECT_EQ(NetClient->m_PlayerEquip.count("never-asked"), 0u);
}

TEST_F(OthersTest, TheInspectionScreenDependsOnTheOwnRebirthLevel) {
    record(EVENT_OPEN_PANEL);
    record(EVENT_PLAYER_INFO);
    NetClient->CheckPlayerEquip("bob");
    infoPlayer("bob", 0);
    EXPECT_EQ(count(EVENT_OPEN_PANEL), 0u);  // no own avatar
    EXPECT_EQ(count(EVENT_PLAYER_INFO), 1u);
    // 15 and 16 sit on either side of the switch between the two panels. The single
    // CheckPlayerEquip call above serves both rounds, so a reply does not use up the inspection
    // target.
    struct Case { int zs; const char* screen; } cases[] = {{15, "panel_checkequip2"}, {16, "panel_checkequip"}};
    showSelf();
    for (const auto& c : cases) {
        world->deliver(plat::wmsg::write(plat::wmsg::GhostAttr{1, {{plat::world::net_zslevel, plat::Value(c.zs)}}}));
        infoPlayer("bob", 0);
        EXPECT_EQ(last(EVENT_OPEN_PANEL)["str"].asString(), c.screen) << c.zs;
        EXPECT_EQ(last(EVENT_OPEN_PANEL)["pName"].asString(), "bob");
    }
    // This player is not the one being inspected, so the count stays at the two panels opened in
    // the loop.
    infoPlayer("other", 0);
    EXPECT_EQ(count(EVENT_OPEN_PANEL), 2u);
}

TEST_F(OthersTest, TheOwnRankIsKeptPerPage) {
    record(EVENT_REQCHART_LIST);
    // The own name is seventh, and ranks count from 1.
    chart(3, {"a", "b", "c", "d", "e", "f", "me", "h"});
    EXPECT_EQ(NetClient->mChartData.at(3).chartRank, std::optional<int>(7));
    EXPECT_EQ(NetClient->mChartType, 3);
    // A new reply for the same type replaces the rows, and the rank must become empty when the own
    // name is gone, not keep the old 7.
    chart(3, {"a", "b"});
    EXPECT_FALSE(NetClient->mChartData.at(3).chartRank);
    EXPECT_EQ(NetClient->mChartData.at(3).rows.size(), 2u);
    chart(4, {});
    EXPECT_TRUE(NetClient->mChartData.at(4).rows.empty());
    EXPECT_EQ(last(EVENT_REQCHART_LIST)["page"].asInt(), 1);
}

TEST_F(OthersTest, TheRobbedCartTipComesOncePerRobbery) {
    showSelf();
    record(EVENT_SHOW_BOTTOM);
    record(EVENT_PUSH_DART_DATA);
    // The own cart lost 1000 - 800 = 200 in one robbery, so the tip reports 200 / 1. The name list
    // starts with a comma, yet the tip must name A. The first cart has another owner and adds no
    // tip, though it still counts in the pushed data.
    std::vector<Cart> list = {{"other", 1, 1000, 800, "X"}, {"me", 1, 1000, 800, ",A"}};
    darts(list);
    const plat::Value& tips = NetClient->tipsQueue("tip_car_robbed");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[size_t(0)]["name"].asString(), "A");
    EXPECT_EQ(tips[size_t(0)]["robMoney"].asNumber(), 200);
    darts(list);
    EXPECT_EQ(NetClient->tipsQueue("tip_car_robbed").size(), 1u);
    EXPECT_EQ(count(EVENT_SHOW_BOTTOM), 1u);
    EXPECT_EQ(last(EVENT_PUSH_DART_DATA)["data"].size(), 2u);
    // The tip queue is emptied by init but the robbery count is kept, so the same list must not
    // announce the old robbery again.
    NetClient->init();  // the announced count survives
    darts(list);
    EXPECT_TRUE(NetClient->tipsQueue("tip_car_robbed").size() == 0);
}

TEST_F(OthersTest, CartsWithoutADueTip) {
    showSelf();
    // Each cart has a robbery count of 2 and a loss of 200, so what holds the tip back is the
    // robber list or the owner's name.
    struct Case { const char* label; Cart cart; } cases[] = {
        {"not robbed", {"me", 2, 1000, 800, ""}},
        {"robbed by a list holding the own name", {"me", 2, 1000, 800, "me,B"}},
        {"someone else's cart", {"other", 2, 1000, 800, "A,B"}},
    };
    for (const auto& c : cases) {
        darts({c.cart});
        EXPECT_TRUE(NetClient->tipsQueue("tip_car_robbed").size() == 0) << c.label;
    }
}

TEST_F(OthersTest, AZeroRobberyCountDividesNothing) {
    showSelf();
    // Starting from an announced count of 3 makes the 0 below a change, so a tip is due and the
    // loss has to be shared out over zero robberies; the expected amount is then 0.
    NetClient->stolenTimes = 3;
    darts({{"me", 0, 1000, 800, "A"}});
    // This refers to the live queue, so the second delivery shows up in it without another fetch.
    const plat::Value& tips = NetClient->tipsQueue("tip_car_robbed");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[size_t(0)]["robMoney"].asNumber(), 0);
    darts({{"me", -2, 1000, 800, "<b>"}});
    EXPECT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[1]["robMoney"].asNumber(), 0);
}

TEST_F(OthersTest, TheLargestRobberyCountNamesNoRobber) {
    showSelf();
    // The robbery count also selects the robber's name; far past the two listed here, the tip must
    // still come, with an empty name.
    darts({{"me", INT_MAX, 1000, 800, "A,B"}});
    const plat::Value& tips = NetClient->tipsQueue("tip_car_robbed");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[size_t(0)]["name"].asString(), "");
}

TEST_F(OthersTest, RequestsCarryTheirFields) {
    auto sent = sentBy([] {
        NetClient->CheckPlayerEquip2("bob");
        NetClient->GetChartInfo(110, 1);
    });
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body().readString(), "bob");
    // The request itself sets the inspection target and makes the equipment slot, before any reply
    // arrives.
    EXPECT_EQ(NetClient->checkTargetName, "bob");
    EXPECT_EQ(NetClient->m_PlayerEquip.count("bob"), 1u);
    plat::ByteArray c = sent[1].body();
    EXPECT_EQ(c.readInt(), 110);
    EXPECT_EQ(c.readInt(), 1);
}

}  // namespace
