/*
 * Sends map-enter messages, whole or cut short, straight to the client's parser and checks the
 * stored map, the wander flag and the map-enter event. No server is involved: deliver() builds the
 * bytes and calls ParseMsg itself. The game state and the in-game flag are globals, so they are
 * reset around the tests.
 */
#include <gtest/gtest.h>

#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/map.h"
#include "src/app/net/net_client.h"

using namespace app;

namespace {

class MapEnterTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = Game();
        MAIN_IS_IN_GAME = false;
        createNetClient();
    }
    void TearDown() override {
        MAIN_IS_IN_GAME = false;
        destroyNetClient();
    }
    // A map-enter message; `cut` drops that many bytes from its end.
    void deliver(const std::string& mapId, int wander, size_t cut = 0) {
        plat::ByteArray b;
        b.writeShort(plat::msg::cNotifyMapEnter);
        b.writeString(mapId);
        for (int i = 0; i < 3; ++i) b.writeInt(7);
        b.writeInt(12);
        b.writeString("m001");
        b.writeString("比奇城");
        b.writeInt(0);
        b.writeInt(0);
        b.writeInt(wander);
        std::vector<uint8_t> bytes = b.bytes();
        // The cut comes off the end, so the wander flag is damaged first. It must not exceed the
        // message length, or the unsigned subtraction wraps to a huge size.
        bytes.resize(bytes.size() - cut);
        plat::ByteArray in(std::move(bytes));
        NetClient->ParseMsg(in);
    }
};

TEST_F(MapEnterTest, StoresTheMapAndClearsTheOldMapsSideData) {
    // Leftovers of an earlier map are planted so that their removal can be seen; without them the
    // checks below would pass on a fresh client.
    NetClient->mMapConn["v002"].mDesMapID = "v002";
    NetClient->mNetMap.mLastMapID = plat::Value("v000");
    deliver("v001", 1);
    EXPECT_EQ(NetClient->mNetMap.mMapID.toString(), "v001");
    EXPECT_EQ(NetClient->mNetMap.mMiniMapID, 12);
    EXPECT_EQ(NetClient->mNetMap.mMapFile, "m001");
    EXPECT_EQ(NetClient->mNetMap.mName, "比奇城");
    EXPECT_TRUE(NetClient->mNetMap.mLastMapID.isNil());
    EXPECT_FALSE(NetClient->mMapConn.count("v002"));
    EXPECT_TRUE(game.wanderFight);
    deliver("v002", 0);
    EXPECT_EQ(NetClient->mNetMap.mMapID.toString(), "v002");
    EXPECT_FALSE(game.wanderFight);
}

TEST_F(MapEnterTest, BadMessagesLeaveNoMap) {
    struct Case { const char* what; std::string id; size_t cut; } cases[] = {
        {"cut in the last field", "v001", 2},
        {"only the map id", "v001", 4 * 6 + 2 + 4 + 2 + 9},
        {"empty map id", "", 0},
    };
    // The cases share one client, and each sends wander 1, so a handler that set the flag before
    // it had read the whole message would be caught. A cut of 2 leaves half of the last four-byte
    // integer.
    for (const auto& c : cases) {
        deliver(c.id, 1, c.cut);
        EXPECT_FALSE(NetClient->mNetMap.mMapID.truthy()) << c.what;
        EXPECT_FALSE(game.wanderFight) << c.what;
    }
}

TEST_F(MapEnterTest, TheInGameMapChangeRunsOnlyWhileInTheGame) {
    int changes = 0;
    NetClient->addEventListener(EVENT_MAP_ENTER, [&](const plat::Value&) { ++changes; });
    deliver("v001", 0);  // the first map after enter-game: the game scene runs it itself
    EXPECT_EQ(changes, 0);
    // The flag decides just the event: the storing test above runs with it false and its map is
    // still kept.
    MAIN_IS_IN_GAME = true;
    deliver("v002", 0);
    EXPECT_EQ(changes, 1);
}

}  // namespace
