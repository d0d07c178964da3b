/*
 * Checks how map files become grids and how map messages change the current map held by NetCC. The
 * first test works on MapGrid bytes alone; the others send messages through FakeWorld and inspect
 * the map that getMap returns, covering loading, switches, fallback for unusable files, coordinate
 * conversion and exits. A map has to be entered before anything else is sent, because options and
 * exits apply only to the current one.
 */
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/native/map_grid.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_constants.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

using plat::MapGrid;
using plat::NetCC;
using plat::test::FakeWorld;
namespace w = plat::world;
namespace wmsg = plat::wmsg;

namespace {

// No map is entered here, so each test picks its own. Captured log lines let tests tell a clean
// load from a refused file.
class WorldMap : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        world = std::make_unique<FakeWorld>();
        plat::log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        plat::log::setSink({});
        world.reset();
        HeadlessApp::TearDown();
    }
    std::unique_ptr<FakeWorld> world;
    std::vector<std::string> lines;
};

// In the drawn grid '#' is blocked and 's' is a safe zone, with x counting along a row and y down
// the rows: '#' sits at (2, 0) and 's' at (0, 1).
TEST(MapGridFile, RoundTripsAndRefusesBrokenFiles) {
    MapGrid g = FakeWorld::grid({"..#", "s.."}, 32);
    g.setBackground("map/v001.jpg");
    auto bytes = g.toBytes();
    auto back = MapGrid::fromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->tileWidth(), 32);
    EXPECT_EQ(back->background(), "map/v001.jpg");
    EXPECT_FALSE(back->isWalkable(2, 0));
    EXPECT_TRUE(back->isSafeZone(0, 1));
    // The grid is 3 wide, so x = 3 is one past the edge, and tiles outside count as not walkable.
    EXPECT_FALSE(back->isWalkable(3, 0));

    // Edits a copy of the good bytes, so each case carries only its own damage.
    auto edit = [&](auto fn) { auto b = bytes; fn(b); return b; };
    // The offsets tie the test to the header layout: magic from byte 0, version at 4, then
    // two-byte width, height and tile size at 6, 8 and 10. Nine bytes therefore cut the header in
    // the middle of the height. Changing the format means changing these too.
    struct Case { const char* what; std::vector<uint8_t> bytes; } cases[] = {
        {"empty", {}},
        {"wrong magic", edit([](auto& b) { b[0] = 'X'; })},
        {"unknown version", edit([](auto& b) { b[4] = 9; })},
        {"zero width", edit([](auto& b) { b[6] = 0; b[7] = 0; })},
        {"huge height", edit([](auto& b) { b[8] = 0xFF; b[9] = 0x7F; })},
        {"zero tile size", edit([](auto& b) { b[10] = 0; b[11] = 0; })},
        {"tiles missing", edit([](auto& b) { b.pop_back(); })},
        {"tiles left over", edit([](auto& b) { b.push_back(1); })},
        {"header cut", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(MapGrid::fromBytes(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// The map pointer is fetched once and reused, so this also relies on the own character's enter and
// the options updating the same map object.
TEST_F(WorldMap, AMapEnterLoadsTheMapFileAndItsSwitches) {
    world->enterMap("v001", FakeWorld::grid({"....", ".##.", "...."}));
    const auto* map = NetCC::instance().getMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->fileLoaded);
    EXPECT_EQ(map->LogicWidth(), 4);
    EXPECT_EQ(map->LogicHeight(), 3);
    EXPECT_FALSE(map->grid.isWalkable(1, 1));
    // Loading the file is not enough: the map counts as attached only once the own character has
    // entered.
    EXPECT_FALSE(map->Attached);
    world->enterSelf(1, 0, 0);
    EXPECT_TRUE(map->Attached);

    world->deliver(wmsg::write(wmsg::MapOption{"v001", {1, 0, 1, 0, 1, 1, 1}}));
    EXPECT_EQ(map->getSwitch(w::map_pkprohibit), 1);
    EXPECT_EQ(map->getSwitch(w::map_pkallow), 0);
    EXPECT_EQ(map->getSwitch(w::map_fightstate), 1);
    // map_count is one past the last switch and -1 is below the first; both read as 0 instead of
    // touching memory outside the switches.
    EXPECT_EQ(map->getSwitch(w::map_count), 0);
    EXPECT_EQ(map->getSwitch(-1), 0);
    // Options of another map change nothing.
    world->deliver(wmsg::write(wmsg::MapOption{"v002", {0, 0, 0, 0, 0, 0, 0}}));
    // The other map's options were all 0, so a 1 here proves they were not applied.
    EXPECT_EQ(map->getSwitch(w::map_pkprohibit), 1);
}

TEST_F(WorldMap, AnUnusableMapFileLogsAndOnlyTheEntryTileIsWalkable) {
    // The file really exists, so the two cases that reach for v009 through a path are refused for
    // the form of the name and not because nothing is there.
    world->writeMapFile("v009", FakeWorld::openGrid(4, 4));
    const struct { const char* what; std::string file; } cases[] = {
        {"missing file", "nosuchmap"},
        {"a name that climbs out", "../v009"},
        {"a path", "map/v009"},
    };
    for (const auto& c : cases) {
        lines.clear();
        world->deliver(wmsg::writeMapEnter("m1", c.file, "m"));
        const auto* map = NetCC::instance().getMap();
        ASSERT_NE(map, nullptr) << c.what;
        EXPECT_FALSE(map->fileLoaded) << c.what;
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("unusable"), std::string::npos) << c.what;
        // With no usable grid, the tile the own character enters on is opened so that it stands on
        // walkable ground, while its neighbour (11, 10) stays blocked.
        world->enterSelf(1, 10, 10);
        EXPECT_TRUE(map->grid.isWalkable(10, 10)) << c.what;
        EXPECT_FALSE(map->grid.isWalkable(11, 10)) << c.what;
    }
    // A corrupt file is the same.
    auto& fu = plat::FileUtils::instance();
    // This file is found under a plain name, so it is the content that gets refused.
    fu.writeStringToFile("RMAP garbage", fu.getWritablePath() + "map/bad.map");
    world->deliver(wmsg::writeMapEnter("m2", "bad", "m"));
    EXPECT_FALSE(NetCC::instance().getMap()->fileLoaded);
}

// Tiles are 48 pixels wide and high and convert to their centre. On a map 8 tiles high, (2, 0)
// gives x = 2 * 48 + 24 = 120 and y = (8 - 1 - 0) * 48 + 24 = 360.
TEST_F(WorldMap, TilesAndPixelsConvertBothWays) {
    world->enterMap("v001", FakeWorld::openGrid(10, 8));
    auto& cc = NetCC::instance();
    // Pixel origin is the map picture's lower-left corner; tile y grows downward.
    EXPECT_EQ(cc.logicPosToPixesPos(0, 7), plat::Vec2(24, 24));
    EXPECT_EQ(cc.logicPosToPixesPos(2, 0), plat::Vec2(120, 360));
    for (auto [x, y] : {std::pair{0, 0}, {9, 7}, {3, 5}}) {
        EXPECT_EQ(cc.pixesPosToLogicPos(cc.logicPosToPixesPos(x, y)), std::make_pair(x, y));
        // An offset of 23 stays just inside the half tile of 24, so a point near the tile's corner
        // must still map back to the same tile.
        EXPECT_EQ(cc.pixesPosToLogicPos(cc.logicPosToPixesPos(x, y) + plat::Vec2(23, -23)), std::make_pair(x, y));
    }
}

TEST_F(WorldMap, MapExitsBecomeLinkTilesOfTheOwnWalk) {
    world->enterMap("v001", FakeWorld::openGrid(6, 1));
    world->deliver(wmsg::write(wmsg::MapConn{"v001", "v002", "field", 3, 0, 1, 1, 1}));
    world->deliver(wmsg::write(wmsg::MapConn{"v000", "v002", "field", 3, 0, 1, 1, 1}));  // another map
    world->deliver(wmsg::write(wmsg::MapConn{"v001", "v003", "far", 60, 0, 1, 1, 1}));   // off the map
    // Of the three exits only the first counts, as it belongs to v001 and x = 3 lies within the 6
    // tiles. The check is fatal because links[0] is read next.
    ASSERT_EQ(NetCC::instance().getMap()->links.size(), 1u);
    EXPECT_EQ(NetCC::instance().getMap()->links[0].destMapId, "v002");
}

}  // namespace

namespace {

TEST_F(WorldMap, TheSampleMapsLoadAndTheirTownSquareIsSafe) {
    // Makes the sample maps in the source tree's res directory reachable, so this test depends on
    // those files and fails when their size or layout changes.
    plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    for (const char* id : {"v001", "v002"}) {
        world->deliver(wmsg::writeMapEnter(id, id, id));
        ASSERT_TRUE(NetCC::instance().getMap()->fileLoaded) << id;
    }
    // The loop ends on v002, so v001 is entered again before its grid is examined.
    world->deliver(wmsg::writeMapEnter("v001", "v001", "town"));
    const auto& grid = NetCC::instance().getMap()->grid;
    EXPECT_EQ(grid.width(), 60);
    EXPECT_TRUE(grid.isSafeZone(30, 30));
    EXPECT_FALSE(grid.isWalkable(0, 0));
    // Covers all three map enters above: a usable file must load without logging a line.
    EXPECT_TRUE(lines.empty());
}

}  // namespace
