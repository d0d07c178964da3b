// The path finder: A* over a map grid in eight directions. A diagonal step is refused
// only when both tiles beside it are blocked; link tiles (map exits) may end a path but
// are never crossed. A plan runs in one go (findPath) or in slices (beginSearch, then
// resume until it ends), so a long plan on a large map spreads over frames. The work
// arrays are made once per map, in slices as well, and kept between searches, so a
// search allocates nothing once the first one on a map has sized them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/native/map_grid.h"

namespace plat {

class AstarPath {
public:
    enum class Search { Idle, Running, Found, NoPath };
    // Asked every few hundred tiles of work: true stops the slice there.
    using OutOfTime = std::function<bool()>;

    // Uses `grid` (which must outlive the finder or be replaced) and forgets the links.
    void setGrid(const MapGrid* grid);
    // Tiles that end a path but are never walked through.
    void setLinkTiles(const std::vector<std::pair<int, int>>& tiles);
    bool isLinkTile(int x, int y) const;

    // Plans from (sx, sy) to (tx, ty) in one go. False ("no path") on a grid with a side
    // above MapGrid::kMaxSide, for a target off the map, a blocked target, a target in
    // another walled-off region (known at once) or a search that used up `maxExpanded`
    // tiles (0: the whole map). Start equal to target is a path of no steps.
    bool findPath(int sx, int sy, int tx, int ty, int maxExpanded = 0);

    // Starts a plan, dropping any plan under way, and does no search work yet. With
    // `nearest`, a target that is blocked or cannot be reached is replaced by the
    // reachable tile nearest to it (octile distance, equal distances by row, then
    // column); without it that is no path, as for findPath.
    Search beginSearch(int sx, int sy, int tx, int ty, bool nearest);
    // Works on the plan until it ends or `outOfTime` says stop (null: to the end).
    Search resume(const OutOfTime& outOfTime);
    // A stop rule for resume that keeps within `budgetMs` of `nowMs` (milliseconds): it
    // stops while there is still room for one more stretch of work as long as the longest
    // one so far, and a tenth of the budget to spare.
    static OutOfTime within(double budgetMs, std::function<double()> nowMs);
    Search searchState() const { return mState; }
    void cancelSearch();
    // Where the last path found ends: the target, or the tile that stood in for it.
    std::pair<int, int> pathEnd() const { return {mTx, mTy}; }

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
    enum class Phase { Prepare, Retarget, Expand };
    bool prepareRows(const OutOfTime& outOfTime);
    void prepareRow(int y);
    int32_t regionOf(int x, int y);
    void afterPrepare();
    bool retarget(const OutOfTime& outOfTime);
    void startExpanding();
    bool expand(const OutOfTime& outOfTime);
    Search finish(Search result);
    void collectSteps(int32_t from, int32_t to);
    uint32_t passOf(int32_t i) const { return mNodes[i] >> kPassShift; }
    int32_t padded(int x, int y) const { return (y + 1) * mPW + (x + 1); }

    const MapGrid* mGrid = nullptr;
    int mW = 0, mH = 0;
    std::vector<uint8_t> mLink;  // 1 on a link tile; empty without links
    bool mRegionCheck = true;

    // The arrays are taken uninitialised (see prepareRows).
    struct FreeRows {
        void operator()(void* p) const;
    };
    // Work arrays over the grid with a blocked border, so neighbours need no bounds test;
    // made row by row (`mPreparedRows` of the grid's rows are ready).
    int mPW = 0;
    // A padded index times this, shifted down by kRowOfShift, is its row: a division
    // without the divide.
    static constexpr int kRowOfShift = 35;
    uint64_t mRowOf = 0;
    int mPreparedRows = -1;  // -1: nothing sized yet
    // 4-connected regions of the walkable tiles that are not links, found row by row:
    // a label per tile and a union-find over the labels (a diagonal step needs an open
    // tile beside it, so 4-connected is exactly what eight directions reach).
    std::unique_ptr<int32_t[]> mLabel;
    std::vector<int32_t> mParent;
    int32_t mStartRegion = -1;
    // Per tile in 32 bits: whether it may be walked (the top two bits), a stamp and the
    // direction of the step that reached it (the low three). The stamp is the search's
    // base plus the tile's cost, so one number says both whether this search has seen the
    // tile (the stamp is at least the base) and what it cost; each search starts its base
    // above every stamp the last one wrote, so nothing is cleared between searches, and
    // when the stamps would run out the arrays are made again (in slices, as for a new
    // map). Relaxing a neighbour reads and writes this one word, and the small word keeps
    // the tiles round a large map's search front in the cache.
    static constexpr uint32_t kBlocked = 0, kOpen = 1, kLink = 2;
    static constexpr int kPassShift = 30, kStampShift = 3;
    static constexpr uint32_t kStampMask = (uint32_t{1} << (kPassShift - kStampShift)) - 1;
    static constexpr uint32_t kPassBits = ~uint32_t{0} << kPassShift;
    std::unique_ptr<uint32_t[], FreeRows> mNodes;
    uint32_t mBase = 0;      // stamp of a cost of 0 in the search under way
    uint32_t mStampEnd = 1;  // above every stamp written since the arrays were made
    // The open list as a ring of buckets by total cost, stale entries skipped when popped:
    // with a consistent estimate the totals in the list never spread wider than two
    // diagonal steps.
    static constexpr int kBuckets = 32;
    // Entries hold the tile's padded index and the low bits of the cost it was pushed
    // with: a stale entry's cost exceeds the tile's by less than the ring, so those bits
    // tell it from the tile's own entry.
    static constexpr uint32_t kIndexMask = (uint32_t{1} << 23) - 1;  // 2050 x 2050 padded tiles
    static constexpr int kTagShift = 27;
    static constexpr uint32_t kTagMask = kBuckets - 1;
    std::vector<uint32_t> mBucket[kBuckets];

    // The plan under way.
    Search mState = Search::Idle;
    Phase mPhase = Phase::Prepare;
    bool mNearest = false;
    int mSx = 0, mSy = 0, mTx = 0, mTy = 0;
    int mBudget = 0;          // tiles the plan may expand
    unsigned mF = 0;          // total cost of the bucket being emptied
    size_t mOpen = 0;
    int mRing = 0;            // next ring round the target to look at for a stand-in
    int64_t mBestKey = -1;    // best stand-in so far: distance, then padded index
    std::vector<int> mSteps;
    int mExpanded = 0;
};

}  // namespace plat
