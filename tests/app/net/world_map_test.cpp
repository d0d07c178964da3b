/*
 * Checks how the client follows map changes, collecting, and the data sent about a map:
 * generators, links, small-map characters and search answers. Most tests enter a world first, then
 * deliver encoded messages and read the state and events of the shared NetClient. The recurring
 * rule is that data belongs to one map: what names another map is not kept, and a map change drops
 * what belonged to the old one. The last test sends counts that the message bytes cannot support.
 */
#include <gtest/gtest.h>

#include "src/app/net/host_link.h"
#include "src/app/net/world_map.h"
#include "tests/app/net/in_game_fixture.h"

using app::NetClient;
using plat::ByteArray;

class WorldMapTest : public InGameTest {
protected:
    // The relogin hook is global and a test sets it to a lambda that refers to its own local
    // counter. It must be cleared before that reference could be used again.
    void TearDown() override {
        app::exitToReloginEntry() = nullptr;
        InGameTest::TearDown();
    }
    // Writes as many rows as the count says, so these messages are well formed. Ones with false
    // counts are built separately.
    void monGen(const std::string& mapId, int n) {
        deliver(msg::cNotifyMapMonGen, [&](ByteArray& b) {
            b.writeString(mapId);
            b.writeShort(n);
            for (int i = 0; i < n; ++i) {
                b.writeString("鸡");
                b.writeShort(i);
                b.writeShort(i);
                b.writeInt(30);
            }
        });
    }
    void progressBar(int seconds) {
        deliver(msg::cNotifyShowProgressBar, [&](ByteArray& b) {
            b.writeInt(seconds);
            b.writeString("采集中");
        });
    }
};

TEST_F(WorldMapTest, MapChangeInTheGameTellsTheHudInOrder) {
    struct Case {
        std::string mapId;
        // The value expected in the map enter event: false for the first map and the number 1 for
        // the second.
        plat::Value pk;
    } cases[] = {{"v002", plat::Value(false)}, {"chiwooBattle", plat::Value(1)}};
    enterWorld();
    app::MAIN_IS_IN_GAME = true;
    for (const auto& c : cases) {
        events.clear();
        // The listeners of the previous row are removed before recording again. Otherwise each
        // event would be recorded twice and the order check would fail on the second row.
        NetClient->removeAllEventListeners();
        for (const std::string& e : {app::EVENT_ADD_ALERT, app::EVENT_CHANGE_MAP, app::EVENT_MOVE_END, app::EVENT_MAP_ENTER,
                              app::EVENT_CLOSE_PANEL})
            record(e);
        deliver(plat::wmsg::writeMapEnter(c.mapId, c.mapId, "地图" + c.mapId));
        std::vector<std::string> order;
        // Compares the whole sequence, so a missing, extra or moved event fails, not just a wrong
        // value.
        for (const auto& e : events) order.push_back(e["name"].asString());
        EXPECT_EQ(order, (std::vector<std::string>{app::EVENT_ADD_ALERT, app::EVENT_CHANGE_MAP, app::EVENT_MOVE_END,
                                                   app::EVENT_MAP_ENTER, app::EVENT_CLOSE_PANEL}));
        EXPECT_EQ(events[0]["type"].asString(), "map");
        EXPECT_EQ(events[0]["msg"].asString(), "地图" + c.mapId);
        EXPECT_EQ(last(app::EVENT_MAP_ENTER)["PkEnable"], c.pk) << c.mapId;
        EXPECT_EQ(last(app::EVENT_CLOSE_PANEL)["str"].asString(), "panel_minimap");
    }
}

TEST_F(WorldMapTest, MapChangeWithoutAMapReturnsToTheLogin) {
    int exits = 0;
    app::exitToReloginEntry() = [&] { ++exits; };
    record(app::EVENT_MAP_ENTER);
    // No map was entered before this call, so the client must leave for the login with a message
    // and announce no map.
    NetClient->GameEnterMap();
    EXPECT_EQ(exits, 1);
    ASSERT_FALSE(app::net_host::records().empty());
    EXPECT_EQ(app::net_host::records().back().text, "登录失败,请重试");
    EXPECT_EQ(count(app::EVENT_MAP_ENTER), 0u);
}

// Generators sent between the first map enter and the game scene's map change belong to
// the new map and stay; those of the map left do not.
TEST_F(WorldMapTest, MapChangeKeepsTheNewMapsGenerators) {
    enterWorld("v001");
    monGen("v001", 3);
    deliver(plat::wmsg::writeMapEnter("v002", "v002", "地图"));
    // The list still holds the three generators of v001 while the current map is v002, so this
    // call empties it.
    NetClient->GameEnterMap();
    EXPECT_TRUE(NetClient->mMapMonGen.empty());
    monGen("v002", 2);
    monGen("v009", 4);  // another map: empties the list and stores nothing
    EXPECT_TRUE(NetClient->mMapMonGen.empty());
    monGen("v002", 2);
    // Now the list was sent for v002, the current map, so the same call must leave both entries in
    // place.
    NetClient->GameEnterMap();
    EXPECT_EQ(NetClient->mMapMonGenId, "v002");
    EXPECT_EQ(NetClient->mMapMonGen.size(), 2u);
}

TEST_F(WorldMapTest, CollectEndsOneAndAHalfBarsAfterTheBar) {
    enterWorld();
    connect();
    world->enterGhost(88, app::Const::GHOST_MONSTER, "矿", 10, 11);
    // The expectation is set up before the request is sent, and it checks that the body names
    // ghost 88.
    server.expect(msg::cReqCollectStart, [](ByteArray& b) { EXPECT_EQ(b.readInt(), 88); });
    NetClient->StartCollect(88);
    serverSawAll();
    EXPECT_EQ(server.receivedCount(msg::cReqTurn), 0u) << "the character already faces the ghost";
    record(app::EVENT_START_PROGRESS);
    // The end time is compared exactly with this reading, so nothing may advance the game clock
    // before the bar arrives. A bar of 4 seconds gives 4000 ms times one and a half, hence 6000.
    double before = app::game.getTime();
    progressBar(4);
    EXPECT_TRUE(NetClient->m_bCollecting);
    EXPECT_FALSE(NetClient->m_bReqCollect);
    EXPECT_EQ(NetClient->m_collectTime, before + 6000);
    EXPECT_EQ(last(app::EVENT_START_PROGRESS)["time"].asInt(), 4);
    // A bar without a waiting request only shows.
    NetClient->m_bCollecting = false;
    progressBar(2);
    EXPECT_FALSE(NetClient->m_bCollecting);
    EXPECT_EQ(count(app::EVENT_START_PROGRESS), 2u);
}

TEST_F(WorldMapTest, AnUnansweredCollectStopsBlockingAfterFiveSecondsOrABreak) {
    enterWorld();
    NetClient->StartCollect(88);
    EXPECT_TRUE(NetClient->collectRequestWaiting());
    // At 4900 ms the request is still waiting. The further 200 ms bring it to 5100, past the five
    // second limit.
    advanceMs(4900);
    EXPECT_TRUE(NetClient->collectRequestWaiting());
    advanceMs(200);
    EXPECT_FALSE(NetClient->collectRequestWaiting());
    progressBar(3);
    EXPECT_FALSE(NetClient->m_bCollecting) << "a lapsed request does not start the collect";
    NetClient->StartCollect(88);
    EXPECT_TRUE(NetClient->collectRequestWaiting());
    // The second request is ended by the server's break message at once, without any time passing.
    deliver(msg::cNotifyCollectBreak);
    EXPECT_FALSE(NetClient->collectRequestWaiting());
}

TEST_F(WorldMapTest, SideDataIsKeptForTheCurrentMapOnly) {
    enterWorld("v001");
    auto conn = [&](const std::string& from, const std::string& to) {
        deliver(msg::cNotifyMapConn, [&](ByteArray& b) {
            b.writeString(from);
            b.writeString(to);
            b.writeString("名");
            for (int v : {1, 2, 3, 4, 1}) b.writeInt(v);
        });
    };
    // This link starts on a map other than the current one, so it is not stored.
    conn("v009", "v002");
    EXPECT_TRUE(NetClient->mMapConn.empty());
    conn("v001", "v002");
    // The numbers are written as 1, 2, 3, 4, 1, and the second of them is the y position on the
    // starting map.
    EXPECT_EQ(NetClient->mMapConn.at("v002").mFromY, 2);
    auto npc = [&](int x) {
        deliver(msg::cNotifyMapMiniNpc, [&](ByteArray& b) {
            b.writeString("v001");
            b.writeString("老兵");
            b.writeString("兵");
            for (int v : {x, 5, 6, 0, 1}) b.writeInt(v);
        });
    };
    npc(3);
    // The same character is sent again with another x. It must replace the first entry, leaving
    // one with x 4, and not be added beside it.
    npc(4);
    ASSERT_EQ(NetClient->mMiniNpc.size(), 1u);
    EXPECT_EQ(NetClient->mMiniNpc[0].mX, 4);
    // The map graph repeats no link.
    for (int i = 0; i < 3; ++i) deliver(msg::cNotifyMiniMapConn, [](ByteArray& b) {
        // The count is of links, each made of two names, so 2 is followed by four strings.
        b.writeInt(2);
        b.writeString("v001");
        b.writeString("v002");
        b.writeString("v001");
        b.writeString("v003");
    });
    EXPECT_EQ(NetClient->mMiniMapConn.at("v001"), (std::vector<std::string>{"v002", "v003"}));
}

TEST_F(WorldMapTest, SearchAnswerClearsThePendingMark) {
    enterWorld("v001");
    std::vector<std::string> handed;
    app::mainRoleHooks().setMapGhostList = [&](const std::string& mapId, const plat::Value&) { handed.push_back(mapId); };
    auto answer = [&](const std::string& mapId, int n) {
        deliver(msg::cResFindMapGhost, [&](ByteArray& b) {
            b.writeString(mapId);
            b.writeString("鸡");
            b.writeShort(n);
            for (int i = 0; i < n; ++i) {
                b.writeInt(500 + i);
                b.writeShort(1);
                b.writeShort(2);
                b.writeShort(0);
            }
        });
    };
    NetClient->reqFindMapGhost("v001", 10);
    // An answer with no results still counts as an answer: the map id is recorded and the pending
    // mark cleared, but the list is not handed on.
    answer("v001", 0);
    EXPECT_EQ(NetClient->mMapGhostRes, "v001");
    EXPECT_FALSE(NetClient->mMapGhostReq);
    EXPECT_TRUE(handed.empty());
    NetClient->reqFindMapGhost("v001", 10);
    answer("v001", 2);
    EXPECT_EQ(NetClient->mMapGhostList.size(), 2u);
    // One entry only, from the second answer, since the empty one never reached the hook.
    EXPECT_EQ(handed, std::vector<std::string>{"v001"});
}

TEST_F(WorldMapTest, HostileCountsAreDropped) {
    enterWorld("v001");
    struct Case {
        const char* what;
        uint16_t id;
        // Writes a body whose count promises more rows than there are bytes, or is negative.
        // Trusting 1 << 28 would mean reserving or looping for rows that do not exist.
        test::FakeGameServer::Fill fill;
    } cases[] = {
        {"generators beyond the bytes", msg::cNotifyMapMonGen, [](ByteArray& b) { b.writeString("v001"); b.writeShort(30000); }},
        {"negative generator count", msg::cNotifyMapMonGen, [](ByteArray& b) { b.writeString("v001"); b.writeShort(-2); }},
        {"search beyond the bytes", msg::cResFindMapGhost, [](ByteArray& b) { b.writeString("v001"); b.writeString(""); b.writeShort(900); }},
        {"graph beyond the bytes", msg::cNotifyMiniMapConn, [](ByteArray& b) { b.writeInt(1 << 28); }},
    };
    for (const auto& c : cases) deliver(c.id, c.fill);
    EXPECT_TRUE(NetClient->mMapMonGen.empty());
    // The search answer is dropped whole, so not even its map id, which was readable, is recorded.
    EXPECT_FALSE(NetClient->mMapGhostRes);
    EXPECT_TRUE(NetClient->mMiniMapConn.empty());
}
