#include "platform/native/astar_path.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/native/world_constants.h"
#include "tests/support/platform/fake_world.h"

using plat::AstarPath;
using plat::MapGrid;
namespace w = plat::world;

namespace {

struct Case {
    const char* what;
    std::vector<std::string> rows;  // as parse() reads them
    bool found;
    int steps;  // -1: any length
};

struct Parsed {
    MapGrid grid;
    int sx = 0, sy = 0, tx = 0, ty = 0;
    std::vector<std::pair<int, int>> links;
};

// 'S' start, 'T' target, 'X' blocked target, 'B' start and target, 'L' link tile,
// 'K' link tile that is the target.
Parsed parse(std::vector<std::string> rows) {
    Parsed p;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            char& c = rows[y][x];
            if (c == 'S' || c == 'B') p.sx = x, p.sy = y;
            if (c == 'T' || c == 'X' || c == 'B' || c == 'K') p.tx = x, p.ty = y;
            if (c == 'L' || c == 'K') p.links.emplace_back(x, y);
            c = c == 'X' ? '#' : (c == '#' ? '#' : '.');
        }
    p.grid = plat::test::FakeWorld::grid(rows);
    return p;
}

// Walks the step list from the start: every tile walkable, no diagonal between two
// blocked corners, no link tile crossed, and the walk ends on the target.
void expectValidWalk(const Parsed& p, const AstarPath& path, const char* what) {
    int x = p.sx, y = p.sy;
    const auto& steps = path.getStepList();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        int dx = w::kDirDx[*it], dy = w::kDirDy[*it];
        if (dx && dy) { EXPECT_TRUE(p.grid.isWalkable(x + dx, y) || p.grid.isWalkable(x, y + dy)) << what; }
        x += dx;
        y += dy;
        EXPECT_TRUE(p.grid.isWalkable(x, y)) << what << " at " << x << "," << y;
        if (it + 1 != steps.rend()) { EXPECT_FALSE(path.isLinkTile(x, y)) << what << " crosses a link"; }
    }
    EXPECT_EQ(x, p.tx) << what;
    EXPECT_EQ(y, p.ty) << what;
}

TEST(AstarPath, FindsValidShortestWalksOrNoneOnATableOfMaps) {
    const Case cases[] = {
        {"straight", {"S....T"}, true, 5},
        {"diagonal on open ground", {"S...", "....", "...T"}, true, 3},
        {"around a wall", {"S#.T", ".#..", "...."}, true, 4},
        {"no diagonal through two blocked corners", {"S#", "#T"}, false, 0},
        {"a diagonal past one blocked corner", {"S#", ".T"}, true, 1},
        {"blocked target", {"S..X"}, false, 0},
        {"unreachable target", {"S.#..", "..#.T", "..#.."}, false, 0},
        {"start equals target", {".B."}, true, 0},
        {"link tile as the target", {"S.K.."}, true, 2},
        {"a link tile is not crossed", {"S.L.T", "#####"}, false, 0},
        {"a link tile is walked around", {"S.L.T", "....."}, true, 4},
    };
    for (const auto& c : cases) {
        Parsed p = parse(c.rows);
        AstarPath path;
        path.setGrid(&p.grid);
        path.setLinkTiles(p.links);
        bool found = path.findPath(p.sx, p.sy, p.tx, p.ty);
        EXPECT_EQ(found, c.found) << c.what;
        if (!found) {
            EXPECT_TRUE(path.getStepList().empty()) << c.what;
            continue;
        }
        if (c.steps >= 0) { EXPECT_EQ(static_cast<int>(path.getStepList().size()), c.steps) << c.what; }
        expectValidWalk(p, path, c.what);
    }
}

TEST(AstarPath, TheLastEntryIsTheFirstStep) {
    Parsed p = parse({"S..", "..#", "..T"});
    AstarPath path;
    path.setGrid(&p.grid);
    ASSERT_TRUE(path.findPath(0, 0, 2, 2));
    // From (0,0) the only shortest walk to (2,2) past the wall at (2,1) starts down-right.
    EXPECT_EQ(path.getStepList().back(), w::DIR_DOWN_RIGHT);
    EXPECT_EQ(path.popStep(), w::DIR_DOWN_RIGHT);
}

TEST(AstarPath, NoPathEndsWithoutASearchOrWithinTheBudget) {
    MapGrid open = plat::test::FakeWorld::openGrid(64, 64);
    // A wall down the middle splits the map: the region check refuses at once.
    for (int y = 0; y < 64; ++y) open.setFlags(32, y, 0);
    AstarPath path;
    path.setGrid(&open);
    EXPECT_FALSE(path.findPath(0, 0, 63, 63));
    EXPECT_EQ(path.lastExpanded(), 0);
    EXPECT_FALSE(path.findPath(0, 0, 32, 5));  // blocked target
    EXPECT_EQ(path.lastExpanded(), 0);
    // Without the region check the search covers one half and stops.
    path.setRegionCheck(false);
    EXPECT_FALSE(path.findPath(0, 0, 63, 63));
    EXPECT_LE(path.lastExpanded(), 32 * 64);
    // A budget stops a search that would succeed.
    EXPECT_FALSE(path.findPath(0, 0, 31, 63, 10));
    EXPECT_TRUE(path.findPath(0, 0, 31, 63));
    EXPECT_FALSE(path.findPath(-1, 0, 5, 5));
    EXPECT_FALSE(path.findPath(0, 0, 64, 5));
}

}  // namespace

namespace {

// Spread plans: `outOfTime` answers true at every question, so each resume does the
// least work a slice does.
AstarPath::Search runInSlices(AstarPath& path, int* slices) {
    *slices = 0;
    while (path.resume([] { return true; }) == AstarPath::Search::Running) ++*slices;
    return path.searchState();
}

}  // namespace

// 'E' marks where the walk must end: the target itself, or the tile nearest to an
// unreachable one (by distance, then row, then column). Found by rings round the target
// with the region check, by searching the region without it, and in slices; all agree.
TEST(AstarPath, UnreachableTargetsEndOnTheNearestReachableTileAlikeInOneGoAndInSlices) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
    } cases[] = {
        {"a blocked target, ties by row", {"S.....", "...E..", "..#X#.", "......"}},
        {"a target in a walled room", {"S.........", ".....E....", "....###...", "....#T#...", "....###..."}},
        {"a room that shuts the start in", {"S.#...", "..E#..", "###.T.", "......"}},
        {"a reachable target", {"S..#....", "...#.#..", ".....#.E"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rows = c.rows;
        int ex = -1, ey = -1;
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
                if (rows[y][x] == 'E') {
                    ex = x, ey = y;
                    bool alsoTarget = std::none_of(rows.begin(), rows.end(), [](const std::string& r) {
                        return r.find_first_of("TX") != std::string::npos;
                    });
                    rows[y][x] = alsoTarget ? 'T' : '.';
                }
        Parsed p = parse(rows);
        for (bool regionCheck : {true, false}) {
            AstarPath oneGo, sliced;
            for (AstarPath* path : {&oneGo, &sliced}) {
                path->setGrid(&p.grid);
                path->setRegionCheck(regionCheck);
                path->beginSearch(p.sx, p.sy, p.tx, p.ty, true);
            }
            ASSERT_EQ(oneGo.resume(nullptr), AstarPath::Search::Found) << c.what;
            int slices = 0;
            ASSERT_EQ(runInSlices(sliced, &slices), AstarPath::Search::Found) << c.what;
            EXPECT_EQ(oneGo.pathEnd(), std::make_pair(ex, ey)) << c.what << (regionCheck ? "" : ", searched");
            EXPECT_EQ(sliced.pathEnd(), oneGo.pathEnd()) << c.what;
            EXPECT_EQ(sliced.getStepList(), oneGo.getStepList()) << c.what;
            Parsed end = p;
            end.tx = ex, end.ty = ey;
            expectValidWalk(end, oneGo, c.what);
        }
        // Without `nearest` the same targets are no path (but the reachable one).
        AstarPath strict;
        strict.setGrid(&p.grid);
        EXPECT_EQ(strict.findPath(p.sx, p.sy, p.tx, p.ty), ex == p.tx && ey == p.ty) << c.what;
    }
}

// A long plan on a larger map: the first search on the map also makes its arrays in
// slices, and a later one reuses them; both end as one go does.
TEST(AstarPath, ASlicedPlanOnALargeMapFindsThePathOneGoFinds) {
    MapGrid g = plat::test::FakeWorld::openGrid(300, 300);
    for (int y = 20; y < 300; y += 20)
        for (int x = 0; x < 300; ++x)
            if ((y / 20) % 2 ? x > 2 : x < 297) g.setFlags(x, y, 0);
    AstarPath oneGo, sliced;
    oneGo.setGrid(&g);
    sliced.setGrid(&g);
    for (auto [tx, ty] : {std::pair{299, 299}, std::pair{150, 21}}) {
        ASSERT_TRUE(oneGo.findPath(1, 1, tx, ty));
        sliced.beginSearch(1, 1, tx, ty, true);
        int slices = 0;
        ASSERT_EQ(runInSlices(sliced, &slices), AstarPath::Search::Found);
        EXPECT_GT(slices, 10) << tx << "," << ty;
        EXPECT_EQ(sliced.getStepList(), oneGo.getStepList()) << tx << "," << ty;
        EXPECT_EQ(sliced.lastExpanded(), oneGo.lastExpanded());
    }
    // A plan dropped half way leaves nothing behind for the next.
    sliced.beginSearch(1, 1, 299, 299, true);
    sliced.resume([] { return true; });
    sliced.cancelSearch();
    EXPECT_EQ(sliced.resume(nullptr), AstarPath::Search::Idle);
    EXPECT_TRUE(sliced.findPath(1, 1, 150, 21));
    EXPECT_EQ(sliced.getStepList(), oneGo.getStepList());
}

// A finder reuses its arrays between searches and tells the tiles this search has seen
// from those of earlier ones by a stamp that grows with every search; after thousands of
// searches the stamps run out and the arrays are made again. Plans on either side of
// that come out alike.
TEST(AstarPath, ThousandsOfSearchesOnOneFinderPlanAsTheFirstDid) {
    MapGrid corridor = plat::test::FakeWorld::openGrid(2048, 1);
    AstarPath path;
    path.setGrid(&corridor);
    ASSERT_TRUE(path.findPath(0, 0, 2047, 0));
    const auto first = path.getStepList();
    ASSERT_EQ(first.size(), 2047u);
    // Searches cut short after one tile, each using up the stamps of a walk down the
    // whole corridor: several thousand of them use up all there are.
    for (int i = 0; i < 10000; ++i) ASSERT_FALSE(path.findPath(0, 0, 2047, 0, 1)) << i;
    ASSERT_TRUE(path.findPath(0, 0, 2047, 0));
    EXPECT_EQ(path.getStepList(), first);
    ASSERT_TRUE(path.findPath(2047, 0, 0, 0));
    EXPECT_EQ(path.getStepList().size(), 2047u);
}
