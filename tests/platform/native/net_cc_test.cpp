/*
 * Feeds hand-built map-enter messages to the NetCC singleton and checks the map and the ghosts it
 * keeps. A good message sets the map and drops the ghosts known before it; a malformed one must
 * leave the earlier map in place. All tests share that one instance, so the fixture reinitialises
 * it on both sides of each.
 */
#include "platform/native/net_cc.h"

#include <gtest/gtest.h>

#include "protocol/message_table.h"

using plat::ByteArray;
using plat::NetCC;

namespace {

// The fields must be written in the order the message is read. The id goes in twice, which is why
// mapId and mapFile are both expected to be v001; truncate leaves out only the last int.
ByteArray mapEnter(const std::string& id, const std::string& name, int wander, bool truncate = false) {
    ByteArray b;
    b.writeShort(plat::msg::cNotifyMapEnter);
    b.writeString(id);
    for (int i = 0; i < 3; ++i) b.writeInt(i);
    b.writeInt(77);  // mini-map id
    b.writeString(id);
    b.writeString(name);
    b.writeInt(0);
    b.writeInt(0);
    if (!truncate) b.writeInt(wander);
    return b;
}

class NetCCTest : public ::testing::Test {
protected:
    void SetUp() override { NetCC::instance().reinit(); }
    void TearDown() override { NetCC::instance().reinit(); }
};

TEST_F(NetCCTest, MapEnterSetsTheCurrentMapAndDropsOldGhosts) {
    auto& cc = NetCC::instance();
    EXPECT_EQ(cc.getMap(), nullptr);
    cc.addGhost(5, 502);
    ASSERT_TRUE(cc.onMessage(mapEnter("v001", "比奇城", 1)));
    ASSERT_NE(cc.getMap(), nullptr);
    EXPECT_EQ(cc.getMap()->mapId, "v001");
    EXPECT_EQ(cc.getMap()->mapName, "比奇城");
    EXPECT_EQ(cc.getMap()->mapFile, "v001");
    EXPECT_EQ(cc.getMap()->miniMapId, 77);
    EXPECT_EQ(cc.getMap()->wanderFight, 1);
    EXPECT_EQ(cc.getGhostByID(5), nullptr);
}

TEST_F(NetCCTest, BadMapEnterMessagesLeaveTheMapAlone) {
    auto& cc = NetCC::instance();
    cc.onMessage(mapEnter("v001", "a", 0));
    struct Case { const char* what; ByteArray msg; } cases[] = {
        {"truncated", mapEnter("v002", "b", 0, true)},
        {"empty map id", mapEnter("", "b", 0)},
        {"only an id", [] { ByteArray b; b.writeShort(plat::msg::cNotifyMapEnter); return b; }()},
        {"no id at all", ByteArray()},
    };
    // Only the surviving map is checked, not the return value. The ASSERT stops the test before a
    // null map would be dereferenced.
    for (auto& c : cases) {
        cc.onMessage(c.msg);
        ASSERT_NE(cc.getMap(), nullptr) << c.what;
        EXPECT_EQ(cc.getMap()->mapId, "v001") << c.what;
    }
}

TEST_F(NetCCTest, ReinitForgetsTheMap) {
    auto& cc = NetCC::instance();
    cc.onMessage(mapEnter("v001", "a", 0));
    cc.reinit();
    EXPECT_EQ(cc.getMap(), nullptr);
}

TEST_F(NetCCTest, NearGhostsOfAKindKeepTheirOrder) {
    auto& cc = NetCC::instance();
    cc.addGhost(9, 502);
    cc.addGhost(3, 500);
    cc.addGhost(4, 502);
    // 9 before 4 is the order of adding, not of id; 3 is left out because its kind is 500.
    EXPECT_EQ(cc.getNearGhost(502), (std::vector<int>{9, 4}));
    cc.removeGhost(9);
    EXPECT_EQ(cc.getNearGhost(502), (std::vector<int>{4}));
    EXPECT_EQ(cc.getGhostByID(3)->NetAttr(1).asInt(), 500);
    EXPECT_EQ(cc.addGhost(3, 502), cc.getGhostByID(3));  // an existing id is returned as it is
}

}  // namespace
