#include "platform/native/astar_path.h"

#include <gtest/gtest.h>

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
