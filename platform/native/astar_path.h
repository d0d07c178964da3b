// The path finder: A* over a map grid in eight directions. A diagonal step is refused
// only when both tiles beside it are blocked; link tiles (map exits) may end a path but
// are never crossed. Work arrays are kept between searches, so a search allocates
// nothing once the first one on a map has sized them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/native/map_grid.h"

namespace plat {

class AstarPath {
public:
    // Uses `grid` (which must outlive the finder or be replaced) and forgets the links.
    void setGrid(const MapGrid* grid);
    // Tiles that end a path but are never walked through.
    void setLinkTiles(const std::vector<std::pair<int, int>>& tiles);
    bool isLinkTile(int x, int y) const;

    // Plans from (sx, sy) to (tx, ty). False ("no path") for a target off the map, a
    // blocked target, a target in another walled-off region (known at once) or a search
    // that used up `maxExpanded` tiles (0: the whole map). Start equal to target is a
    // path of no steps.
    bool findPath(int sx, int sy, int tx, int ty, int maxExpanded = 0);
    // Direction codes of the last path found; the last entry is the first step.
    const std::vector<int>& getStepList() const { return mSteps; }
    // Takes the first step off the list (-1 when empty); a walk consumes its plan this way.
    int popStep();
    void clearSteps() { mSteps.clear(); }
    // Tiles the last search expanded (benchmarks and tests read it).
    int lastExpanded() const { return mExpanded; }
    // Turns the region check off, so a search for an unreachable tile searches the map
    // (benchmarks measure that bound).
    void setRegionCheck(bool on) { mRegionCheck = on; }

private:
    void ensureArrays();
    void buildPassability();
    void buildRegions();
    void collectSteps(int from, int to);
    int32_t padded(int x, int y) const { return (y + 1) * mPW + (x + 1); }

    const MapGrid* mGrid = nullptr;
    int mW = 0, mH = 0;
    std::vector<uint8_t> mLink;       // 1 on a link tile; empty without links
    std::vector<int32_t> mRegion;     // 4-connected region of each walkable tile, -1 blocked
    bool mRegionsValid = false;
    bool mRegionCheck = true;
    // Work arrays over the grid with a blocked border, so neighbours need no bounds test.
    int mPW = 0;
    std::vector<uint8_t> mPass;       // 0 blocked, 1 walkable, 2 link tile
    bool mPassValid = false;
    // Per tile: the search that saw it (twice the generation, plus one once closed), its
    // cost and the direction of the step that reached it (cost × 8 + direction); kept
    // together so relaxing a neighbour reads and writes one place. Costs stay far below
    // 2^29 on the largest map.
    struct Node {
        uint32_t stamp;
        uint32_t costDir;
    };
    std::vector<Node> mNodes;
    // The open list as a ring of buckets by total cost: with a consistent estimate the
    // totals in the list never spread wider than two diagonal steps.
    static constexpr int kBuckets = 32;
    // Entries pack the padded index with the tile's x and y, so a pop needs no division.
    std::vector<uint64_t> mBucket[kBuckets];
    std::vector<int32_t> mFlood;
    uint32_t mGeneration = 0;
    std::vector<int> mSteps;
    int mExpanded = 0;
};

}  // namespace plat
