// The local test server's items, bag and shops, read back by the real client's
// handlers: the enter-game lists fill the client's tables, and each answered request
// changes the role's items as the client then shows them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/director.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "tools/devserver/items_feature.h"

namespace {

using devserver::ItemsFeature;
using plat::ByteArray;
namespace msg = plat::msg;

class DevserverItems : public ::testing::Test {
protected:
    // The role name must be set before onEnterGame, which answers for that role, and the client
    // must exist before feed() parses the answers. Each test therefore starts with the client's
    // tables already filled from the server's lists.
    void SetUp() override {
        plat::Director::instance().reset();
        app::createNetClient();
        feature.addRequests(requests);
        session.role = "战士甲";
        devserver::Answers out;
        feature.onEnterGame(session, out);
        feed(out);
    }
    void TearDown() override { app::destroyNetClient(); }

    void feed(devserver::Answers& out) {
        for (auto& a : out) {
            a.rewind();
            app::NetClient->ParseMsg(a);
        }
    }
    // Sends a request (the fields after its id) and hands the answers to the client.
    size_t ask(uint16_t id, const std::function<void(ByteArray&)>& fill = {}) {
        ByteArray b;
        if (fill) fill(b);
        // An id the feature did not register makes at() throw, so the test fails instead of
        // passing as unanswered. A refused request is one with no answers, which ask() reports as
        // 0.
        auto out = requests.at(id)(session, b);
        feed(out);
        return out.size();
    }
    const app::NetItem* at(int pos) { return app::NetClient->getNetItem(pos); }
    // This is the server's own record, so a test that writes to it changes the server without
    // telling the client. The pointer is not checked: it is null for an empty role name, so
    // session.role has to be the entered role.
    ItemsFeature::RoleItems& role() { return *feature.roleItems(session.role); }

    ItemsFeature feature;
    std::map<uint16_t, devserver::RequestFn> requests;
    devserver::Session session;
};

TEST_F(DevserverItems, EnteringFillsTheClientsTables) {
    EXPECT_GE(app::NetClient->mItemDesp.size(), 15u);
    EXPECT_EQ(app::NetClient->mUpgradeDesp.size(), size_t(3 * ItemsFeature::kUpgradeLevels));  // three jobs
    EXPECT_EQ(app::NetClient->getBagCount(), 21);  // the half-moon book included
    // Negative positions are worn slots: the swap test below finds the sword in use at -2.
    ASSERT_NE(at(-2), nullptr);
    ASSERT_NE(at(-4), nullptr);
    EXPECT_NE(at(1000), nullptr);
    EXPECT_NE(at(3000), nullptr);
}

TEST_F(DevserverItems, PotionsHealAndAreUsedUp) {
    role().hp = 100;
    // Read once before the loop, because each use shrinks the stack and the last one empties the
    // cell, after which at(1) is null.
    int stack = at(1)->mNumber;  // the stack of 5
    for (int i = 0; i < stack; ++i) ask(msg::cReqBagUseItem, [](ByteArray& b) {
        for (int v : {1, 20001001, 1, 1}) b.writeInt(v);
    });
    EXPECT_EQ(at(1), nullptr);
    EXPECT_EQ(role().hp, role().maxHp);
}

TEST_F(DevserverItems, EquipmentSwapsOntoItsSlot) {
    // Cell 9 holds the warrior's second sword; the first is worn.
    ask(msg::cReqBagUseItem, [](ByteArray& b) {
        for (int v : {9, 10002, 1, 1}) b.writeInt(v);
    });
    EXPECT_EQ(at(-2)->mTypeID, 10002);
    // The sword taken off lands in the cell the new one came from, so a swap needs no free cell.
    EXPECT_EQ(at(9)->mTypeID, 10001);
}

TEST_F(DevserverItems, SortingCompactsThenRefreshes) {
    ask(msg::cReqItemPositionExchange, [](ByteArray& b) {
        // Moving the item of cell 0 to cell 60 leaves a gap at the front and a straggler far
        // behind, so the sort has both to mend.
        for (int v : {0, 60, 0}) b.writeInt(v);
    });
    EXPECT_EQ(at(0), nullptr);
    // Set by hand so that its clearing below shows the sort's answer has reached the client.
    app::NetClient->mSortFlag = 0;
    ask(msg::cReqSortItem, [](ByteArray& b) { b.writeInt(0); });
    EXPECT_FALSE(app::NetClient->mSortFlag.has_value());
    for (int p = 0; p < 20; ++p) EXPECT_NE(at(p), nullptr) << p;
    EXPECT_EQ(at(60), nullptr);
}

TEST_F(DevserverItems, TheDepotGrowsByFiveCells) {
    ask(msg::cReqAddDepotSlot);
    EXPECT_EQ(app::NetClient->mDepotSlotAdd, 5);
    ask(msg::cReqItemPositionExchange, [](ByteArray& b) {
        for (int v : {2, 1044, 0}) b.writeInt(v);
    });
    EXPECT_NE(at(1044), nullptr);
}

TEST_F(DevserverItems, TheShopSellsWithMoneyAndBagChecks) {
    ask(msg::cReqNPCShop, [](ByteArray& b) {
        b.writeUInt(ItemsFeature::kShopNpc);
        b.writeInt(0);
    });
    ASSERT_EQ(app::NetClient->mShopItemInfo.size(), 8u);
    EXPECT_EQ(app::NetClient->m_BestSellerNum, 2);
    // Takes a one-based entry and sends back the fields the client stored from the shop's list, so
    // the list request above has to come first.
    auto buy = [&](int entry, int num) {
        const app::ShopItemInfo& e = app::NetClient->mShopItemInfo[size_t(entry - 1)];
        return ask(msg::cReqNPCBuy, [&](ByteArray& b) {
            b.writeUInt(ItemsFeature::kShopNpc);
            for (int v : {0, e.pos, e.good_id, e.type_id, num}) b.writeInt(v);
        });
    };
    long long before = role().money;
    EXPECT_GT(buy(1, 25), 0u);
    // 25 potions at 50 each cost 1250. The type count then adds them to the stacks of 20 and 5 the
    // role entered with, giving 50.
    EXPECT_EQ(role().money, before - 25 * 50);
    EXPECT_EQ(app::NetClient->getTypeItemNum(20001001), 20 + 5 + 25);
    role().money = 10;
    EXPECT_EQ(buy(4, 1), 0u);  // too dear
    // With plenty of money again, a full bag is the only reason left to refuse. The loop fills the
    // free cells on the server with copies of cell 3, which the client does not hear about.
    role().money = 1000000;
    for (int p = 0; p < ItemsFeature::kBagCells; ++p)
        if (!role().items.count(p)) role().items[p] = role().items[3];
    EXPECT_EQ(buy(4, 1), 0u);  // no room

    before = role().money;
    ask(msg::cReqNPCSell, [](ByteArray& b) {
        // Sells the whole stack of 40 from cell 3 at 5 each, so the money grows by 200 and the
        // cell ends up empty.
        for (int v : {100, 3, 40001001, 40, 200}) b.writeInt(v);
    });
    EXPECT_EQ(role().money, before + 40 * 5);
    EXPECT_EQ(at(3), nullptr);
}

TEST_F(DevserverItems, TheDiamondShopAnswersItsNpcAndPage) {
    ask(msg::cReqVcoinShopList, [](ByteArray& b) {
        b.writeInt(0);
        b.writeInt(0);
    });
    // The list request gives the client the shop's NPC id; the goods come only with the second
    // request, and land in a table apart from the ordinary shop's.
    EXPECT_EQ(app::NetClient->mVcoinShopNpcID, ItemsFeature::kDiamondNpc);
    ask(msg::cReqNPCShop, [](ByteArray& b) {
        b.writeUInt(ItemsFeature::kDiamondNpc);
        b.writeInt(0);
    });
    EXPECT_EQ(app::NetClient->mVcoinShopItem.size(), 2u);
}

TEST_F(DevserverItems, ShortOrForeignRequestsGoUnanswered) {
    EXPECT_EQ(ask(msg::cReqBagUseItem, [](ByteArray& b) { b.writeInt(1); }), 0u);
    // Cell 0 is named with a type it does not hold, so nothing is dropped.
    EXPECT_EQ(ask(msg::cReqDropItem, [](ByteArray& b) {
                  b.writeInt(0);
                  b.writeInt(12345);
              }),
              0u);
    EXPECT_EQ(ask(msg::cReqNPCShop, [](ByteArray& b) {
                  b.writeUInt(99);
                  b.writeInt(0);
              }),
              0u);
    session.role = "";
    EXPECT_EQ(feature.roleItems(""), nullptr);
}

}  // namespace
