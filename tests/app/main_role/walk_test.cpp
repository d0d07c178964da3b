/*
 * Checks how the role travels: the search for a way across maps, the legs of such a walk, what
 * happens at its end, and the choice of a spawn or a searched monster to run to. The port supplies
 * the map graph and the link tiles and holds the walk state, so the tests move the player between
 * maps by changing port->map and calling checkAutoMove. The path is kept in reverse, with the next
 * hop at the back, and is used up hop by hop.
 */
#include "tests/app/main_role/main_role_fixture.h"

namespace {

struct PathCase {
    const char* what;
    std::map<std::string, std::vector<std::string>> graph;
    std::string target;
    bool found;
    // Target map first, next hop last; the starting map is not part of it. A failed search leaves
    // it empty.
    std::vector<std::string> path;
};
class CrossMapPath : public MainRoleTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(CrossMapPath, DepthFirstFirstWayFound) {
    const auto& c = GetParam();
    port->map = "A";
    port->graph = c.graph;
    port->walk.mTargetMap = c.target;
    EXPECT_EQ(role->searchCrossMapPath(), c.found) << c.what;
    EXPECT_EQ(port->walk.mCrossMapPath, c.path) << c.what;
}

// In the first case A lists B and C, and C is tried first because it is listed last. That leads
// through D to T and gives T, D, C, although the way through B is shorter. In the cycle case B
// links back to A, so maps already seen must be skipped or the search would not end.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossMapPath,
    ::testing::Values(
        PathCase{"last listed first", {{"A", {"B", "C"}}, {"B", {"T"}}, {"C", {"D"}}, {"D", {"T"}}}, "T", true, {"T", "D", "C"}},
        PathCase{"cycle", {{"A", {"B"}}, {"B", {"A", "C"}}, {"C", {"B", "T"}}}, "T", true, {"T", "C", "B"}},
        PathCase{"self-links", {{"A", {"A"}}, {"B", {"B"}}}, "T", false, {}},
        PathCase{"no way", {{"A", {"B"}}, {"B", {"C"}}}, "T", false, {}},
        PathCase{"three-map chain", {{"A", {"B"}}, {"B", {"T"}}}, "T", true, {"T", "B"}}));

TEST_F(MainRoleTest, ALongLoopingGraphStaysBounded) {
    port->map = "m0";
    // Each map links to m0, to its successor and to itself, and m1999 closes the ring. The target
    // is in no list, so the search has to exhaust all 2000 maps and still return false.
    for (int i = 0; i < 2000; ++i)
        port->graph["m" + std::to_string(i)] = {"m0", "m" + std::to_string((i + 1) % 2000), "m" + std::to_string(i)};
    port->walk.mTargetMap = "nowhere";
    EXPECT_FALSE(role->searchCrossMapPath());
}

TEST_F(MainRoleTest, ACrossMapWalkFollowsTheLinksToTheFinalLeg) {
    self();
    port->map = "field";
    port->graph = {{"field", {"mid"}}, {"mid", {"town"}}};
    port->links = {{"mid", {20, 10}}};
    role->startAutoMoveToMap("town", 5, 6, 1);
    EXPECT_TRUE(port->walk.mCrossAutoMove);
    // The full way was town, mid. Starting the walk took mid off the back, because its link tile
    // at (20, 10) is known and the avatar is already heading there.
    EXPECT_EQ(port->walk.mCrossMapPath, (std::vector<std::string>{"town"}));
    EXPECT_TRUE(avatar()->isAutoMoving());
    // Entering "mid" without a link record for the next hop drops the hop without a walk.
    port->map = "mid";
    port->links.clear();
    // Stops the first leg, so that isAutoMoving below tells only what checkAutoMove did.
    avatar()->clearAutoMove();
    role->checkAutoMove();
    EXPECT_TRUE(port->walk.mCrossMapPath.empty());
    EXPECT_FALSE(avatar()->isAutoMoving());
    port->map = "town";
    world->clearRecords();
    // On the target map with no hops left, the last leg to the requested position starts and the
    // cross-map flag is cleared.
    role->checkAutoMove();
    EXPECT_FALSE(port->walk.mCrossAutoMove);
    EXPECT_TRUE(avatar()->isAutoMoving());
}

TEST_F(MainRoleTest, AMissingLinkAtTheStartKeepsTheWalkArmedAndTheHop) {
    self();
    port->graph = {{"field", {"town"}}};
    role->startAutoMoveToMap("town", 5, 6, 1);
    EXPECT_TRUE(port->walk.mCrossAutoMove);
    // The hop stays in the path when its link is unknown at the start, unlike on a later map
    // entry, where it is dropped.
    EXPECT_EQ(port->walk.mCrossMapPath, (std::vector<std::string>{"town"}));
    EXPECT_FALSE(avatar()->isAutoMoving());
}

TEST_F(MainRoleTest, TheWalkEndTalksWithinSquaredDistanceEight) {
    self();
    // From (10, 10) to (12, 12) is 4 + 4 = 8, just within reach. The smith at (13, 10) is at 9, so
    // no talk is sent and the name is kept.
    world->enterGhost(80, w::GHOST_NPC, "elder", 12, 12);
    role->_targetNPCName = "elder";
    role->MoveToContinueTask();
    EXPECT_EQ(port->take(), (std::vector<std::string>{"talk 80 100"}));
    EXPECT_TRUE(role->_targetNPCName.empty());
    world->enterGhost(81, w::GHOST_NPC, "smith", 13, 10);
    role->_targetNPCName = "smith";
    role->MoveToContinueTask();
    EXPECT_TRUE(port->take().empty());
    EXPECT_EQ(role->_targetNPCName, "smith");
    // This name is a marker and no NPC: it switches auto fight on.
    role->_targetNPCName = "autofightstart";
    role->MoveToContinueTask();
    EXPECT_TRUE(role->_autoFight);
}

// The leg of a cross-map walk ends on its link tile, where the server takes the player
// across; on a slow network that end comes well before the map entry. The walk is over
// only once the name is dealt with elsewhere than on a link tile of an armed walk.
TEST_F(MainRoleTest, TheNameWaitsOnTheLinkTileOfAnArmedCrossMapWalk) {
    struct Case {
        const char* what;
        bool armed;
        int x, y;
        bool startsHangUp;
    } cases[] = {
        {"on the link tile, the map entry to come", true, 20, 10, false},
        {"put back beside the link by the server", true, 19, 10, true},
        {"on a link tile without a walk across", false, 20, 10, true},
    };
    // Puts a link tile at (20, 10) on the field map, the tile that the first and third cases stand
    // on.
    world->deliver(plat::wmsg::write(plat::wmsg::MapConn{"field", "town", "town", 20, 10, 5, 5, 1}));
    self();
    for (const auto& c : cases) {
        // The server's placing of the own character.
        world->deliver(plat::wmsg::write(plat::wmsg::WalkStepResult{1, c.x, c.y, 0}));
        port->walk.mCrossAutoMove = c.armed;
        role->_targetNPCName = "autofightstart";
        role->MoveToContinueTask();
        EXPECT_EQ(role->_autoFight, c.startsHangUp) << c.what;
        EXPECT_EQ(role->_targetNPCName.empty(), c.startsHangUp) << c.what;
        // Auto fight would otherwise stay on and falsify the next case.
        role->stopAutoFight();
    }
}

TEST_F(MainRoleTest, ASpawnChoiceVisitsTheLeastVisitedAndSkipsTheOwnTile) {
    self();
    port->spawns = {{"wolf", 10, 10, 0, 0}, {"wolf", 20, 10, 0, 0}, {"wolf", 14, 10, 0, 0}};
    // The result is a zero-based index. With no visits yet, (14, 10) at distance 4 wins over (20,
    // 10) at 10; one visit to it then turns the choice to index 1.
    EXPECT_EQ(role->RunToMapMonster(), 2u);
    role->_mapMonGen[2].visit = 1;
    EXPECT_EQ(role->RunToMapMonster(), 1u);
    // With a task monster only its spawns count, by the same rule and never the own tile.
    port->targetMon = "rat";
    role->_mapMonGen = {{"rat", 10, 10, 0, 0}, {"wolf", 11, 10, 0, 0}, {"rat", 30, 10, 0, 0}, {"rat", 16, 10, 0, 0}};
    EXPECT_EQ(role->RunToMapMonster(), 3u);
    role->_mapMonGen[3].visit = 1;
    EXPECT_EQ(role->RunToMapMonster(), 2u);
}

TEST_F(MainRoleTest, SearchModeAsksTheServerOnceThenStops) {
    self();
    port->wander = true;
    // With no spawns known there is nowhere to run to, which leaves asking the server.
    port->spawns.clear();
    role->_moveAndFinding = true;
    EXPECT_EQ(role->mainrole_action_start(2, avatar()), 0);
    EXPECT_EQ(port->take(), (std::vector<std::string>{"find field 10"}));
    EXPECT_EQ(role->mainrole_action_start(2, avatar()), 0);
    EXPECT_TRUE(port->take().empty());  // one pending request at a time
    port->ghostRes = "field";
    role->setMapGhostList("field", plat::Value(plat::ValueList{plat::Value(plat::ValueMap{{"id", 9}, {"x", 30}, {"y", 10}, {"gtype", 502}})}));
    EXPECT_EQ(role->mainrole_action_start(2, avatar()), 1);
    EXPECT_EQ(role->_findToGhostId, 9);
    // A list for a map other than the current one is ignored, so the earlier entry survives.
    role->setMapGhostList("elsewhere", plat::Value(plat::ValueList{}));
    EXPECT_EQ(role->_mapGhostList.size(), 1u);
    role->setMapGhostList("field", plat::Value(plat::ValueList{}));
    role->setMapGhostList();
    EXPECT_TRUE(role->_mapGhostList.empty());
    EXPECT_EQ(role->_curMap, "field");
}

}  // namespace
