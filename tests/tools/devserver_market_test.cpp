// The consignment market of the local test server: the bots' and a scenario role's own
// listings by filter, the result codes of listing, buying and taking back, the fees of
// the client's mixData, and the red point of takings waiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tests/tools/devserver_session.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/social_feature.h"

namespace {

using devserver::Session;
using plat::ByteArray;
namespace msg = plat::msg;

// Gold for a 12-hour fee (1000) but not a 24-hour one (2000); a drug stack, a bound ore.
constexpr char kSeller[] = R"({"role": {"name": "商人", "job": 101, "level": 40},
  "items": [{"type": 20001001, "count": 5}, {"type": 40001001, "count": 9, "bound": 1}],
  "money": {"100": 1500, "102": 50}})";

class DevserverMarket : public devserver_test::DevserverWorldTest {
protected:
    // The base SetUp comes first because it provides the world. The seller comes from a scenario,
    // so its gold and cells are known exactly, and that scenario must be added before the role
    // enters; the buyer is a plain new role.
    void SetUp() override {
        DevserverWorldTest::SetUp();
        auto roles = devserver::parseScenario(kSeller);
        ASSERT_TRUE(roles);
        ASSERT_TRUE(world->addScenario("acc-m", roles->front()));
        seller.id = 1;
        devserver_test::enterRole(*world, seller, "acc-m", "商人");
        buyer.id = 2;
        devserver_test::enterWithNewRole(*world, buyer, "acc-b", "买家");
    }
    // Writes the id, then the integers, then the string if there is one. A null text leaves the
    // string out, while an empty one is still written, which is what listed() sends when it has no
    // search key. Both the request and the answers are rewound so that reading starts at the id.
    std::vector<ByteArray> send(Session& s, uint16_t id, const std::vector<int>& ints, const char* text = nullptr) {
        ByteArray b;
        b.writeShort(id);
        for (int v : ints) b.writeInt(v);
        if (text) b.writeString(text);
        b.rewind();
        auto out = world->handle(s, b);
        for (auto& m : out) m.rewind();
        return out;
    }
    // Returns a copy whose cursor stands just past the id, ready for the first field. A missing
    // message is recorded with ADD_FAILURE because ASSERT macros only work in functions returning
    // void; the caller then carries on with an empty array.
    static ByteArray first(std::vector<ByteArray>& all, uint16_t id) {
        for (ByteArray& m : all) {
            m.rewind();
            if (m.readUShort() == id) return m;
        }
        ADD_FAILURE() << "no " << id;
        return {};
    }
    // The seed ids and times left of a query's answer.
    std::vector<std::pair<int, int>> listed(Session& s, int type, int job = 0, int band = 0, const char* key = "") {
        auto out = send(s, msg::cReqGetConsignableItems, {type, 0, job, band}, key);
        ByteArray b = first(out, msg::cResGetConsignableItems);
        for (int i = 0; i < 3; ++i) b.readInt();
        const int n = b.readInt();
        std::vector<std::pair<int, int>> rows;
        for (int i = 0; i < n; ++i) {
            // A row is 14 integers and 14 shorts, of which only the seed and the time left are
            // kept. The rest must still be read in exactly this order, or the next row's seed
            // would come from the wrong bytes.
            const int seed = b.readInt();
            b.readInt();
            b.readInt();
            rows.emplace_back(seed, b.readInt());
            for (int k = 0; k < 4; ++k) b.readInt();
            b.readShort();
            b.readInt();
            b.readInt();
            for (int k = 0; k < 13; ++k) b.readShort();
            for (int k = 0; k < 4; ++k) b.readInt();
        }
        return rows;
    }
    // Takes the answers by value so that the result of send() can be passed straight in, as
    // first() needs something it can modify.
    int code(std::vector<ByteArray> out, uint16_t id) { return first(out, id).readInt(); }
    Session seller, buyer;
};

TEST_F(DevserverMarket, QueriesFilterTheBotsListingsAndTheOwnShelfHoldsTheSeededOnes) {
    const auto all = listed(buyer, 0);
    EXPECT_GE(all.size(), 10u);
    for (int type : {1, 2, 3, 4}) EXPECT_FALSE(listed(buyer, type).empty()) << type;
    for (int band : {1, 2, 3}) EXPECT_FALSE(listed(buyer, 0, 0, band).empty()) << band;
    EXPECT_LT(listed(buyer, 1, 101).size(), listed(buyer, 1).size()) << "other jobs' equipment is left out";
    EXPECT_EQ(listed(buyer, 0, 0, 0, "魔法长袍").size(), 1u);
    // The seller's own: one expired, one with most of a day; none of them for sale to it.
    const auto own = listed(seller, 5);
    // Type 5 is the asker's own shelf. A time of zero or less marks an expired listing; the times
    // are in seconds, so 20 * 3600 means more than 20 hours are left.
    ASSERT_EQ(own.size(), 2u);
    EXPECT_LE(own[0].second, 0);
    EXPECT_GT(own[1].second, 20 * 3600);
    for (const auto& row : listed(seller, 0))
        for (const auto& mine : own) EXPECT_NE(row.first, mine.first);
    EXPECT_TRUE(listed(buyer, 5).empty());
}

TEST_F(DevserverMarket, ListingCodesFollowTheBagTheBindAndTheFee) {
    struct Case {
        const char* name;
        std::vector<int> fields;  // pos, num, price, hours
        int code;
    };
    // The cases share one bag and one purse, so their order matters. Of the 1500 gold, the refused
    // ones take nothing, the successful listing pays 1000, and the 500 left cannot cover the same
    // fee in the last case.
    const Case cases[] = {
        {"more than the stack", {0, 6, 10, 12}, -1},
        {"an empty cell", {7, 1, 10, 12}, -1},
        {"bound", {1, 1, 10, 12}, 2},
        {"24 hours' fee above the gold", {0, 1, 10, 24}, 1},
        {"an unknown duration", {0, 1, 10, 5}, -1},
        {"listed", {0, 2, 10, 12}, 0},
        {"the gold no longer covers a second fee", {0, 1, 10, 12}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(code(send(seller, msg::cReqConsignItem, c.fields), msg::cResConsignItem), c.code) << c.name;
    // The two seeded listings plus the single one that succeeded above.
    EXPECT_EQ(listed(seller, 5).size(), 3u);
}

TEST_F(DevserverMarket, PurchasesPayTheSellerAndTheRedPointFollowsTheTakings) {
    // Built by hand because this request carries two strings, the handler's path and its JSON,
    // where send() writes at most one.
    auto redPoint = [&](Session& s) {
        ByteArray b;
        b.writeShort(msg::cReqPushLuaTable);
        b.writeString("gui.moduleRedPoint.handlePanelData");
        b.writeString(R"({"actionid":"ConsignRedPoint","params":{}})");
        b.rewind();
        auto out = world->handle(s, b);
        ByteArray p = first(out, msg::cNotifyPushLuaTable);
        EXPECT_EQ(p.readString(), "PanelConsignRedPoint");
        p.readInt();
        return (*plat::Value::fromJson(p.readString()))["visible"].truthy();
    };
    EXPECT_TRUE(redPoint(seller)) << "a sale of the seeded ones waits";
    // Collects the takings of the seeded sale in one go, which is why the red point is gone right
    // after.
    EXPECT_EQ(code(send(seller, msg::cReqTakeBackVCoin, {}), msg::cResTakeBackVCoin), 880);
    EXPECT_FALSE(redPoint(seller));
    ASSERT_EQ(code(send(seller, msg::cReqConsignItem, {0, 2, 40, 12}), msg::cResConsignItem), 0);
    const auto own = listed(seller, 5);
    // The shelf lists the newest entry last and the expired one first; the take-back below relies
    // on the same order.
    const int seed = own.back().first;
    EXPECT_EQ(code(send(seller, msg::cReqBuyConsignableItem, {seed}), msg::cResBuyConsignableItem), -1) << "not one's own";
    EXPECT_EQ(code(send(buyer, msg::cReqBuyConsignableItem, {seed}), msg::cResBuyConsignableItem), 0);
    EXPECT_EQ(code(send(buyer, msg::cReqBuyConsignableItem, {seed}), msg::cResBuyConsignableItem), -1) << "gone";
    EXPECT_TRUE(redPoint(seller));
    // The price of 40 is for the whole lot of two potions and reaches the seller undiminished. The
    // 880 collected earlier is not paid again.
    EXPECT_EQ(code(send(seller, msg::cReqTakeBackVCoin, {}), msg::cResTakeBackVCoin), 40);
    // The expired one comes back into the bag.
    EXPECT_EQ(code(send(seller, msg::cReqTakeBackConsignableItem, {own.front().first}), msg::cResTakeBackConsignableItem), 0);
    // Of three listings one was sold and one taken back, so one remains.
    EXPECT_EQ(listed(seller, 5).size(), 1u);
}

}  // namespace
