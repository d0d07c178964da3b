#include "platform/native/astar_path.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "platform/native/world_constants.h"

namespace plat {

namespace {
constexpr int kStraight = 10, kDiagonal = 14;
// Work between two questions to the clock: small next to a frame's budget, large next
// to the cost of asking.
constexpr int kExpandsPerCheck = 256;
constexpr int kTilesPerCheck = 16384;

int octile(int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    return kStraight * (dx + dy) + (kDiagonal - 2 * kStraight) * std::min(dx, dy);
}

bool stop(const AstarPath::OutOfTime& outOfTime) { return outOfTime && outOfTime(); }

// Uninitialised room for `count` items: the rows are cleared as they are made, so the
// pages are first touched in slices too.
template <class T>
T* allocateRows(size_t count) {
    if (void* p = std::malloc(count * sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
}

}  // namespace

void AstarPath::FreeRows::operator()(void* p) const { std::free(p); }

void AstarPath::setGrid(const MapGrid* grid) {
    mGrid = grid;
    mW = grid ? grid->width() : 0;
    mH = grid ? grid->height() : 0;
    mPW = mW + 2;
    // Rounded up: exact for every index below 2^23 and rows up to 4096 wide.
    mRowOf = ((uint64_t{1} << kRowOfShift) + mPW - 1) / mPW;
    mLink.clear();
    mPreparedRows = -1;
    mLabel.reset();
    mParent.clear();
    mNodes.reset();
    mSteps.clear();
    mState = Search::Idle;
}

void AstarPath::setLinkTiles(const std::vector<std::pair<int, int>>& tiles) {
    mLink.clear();
    if (mPreparedRows > 0) mPreparedRows = 0;
    mState = Search::Idle;
    if (!mGrid || tiles.empty()) return;
    mLink.assign(static_cast<size_t>(mW) * mH, 0);
    for (auto [x, y] : tiles)
        if (mGrid->contains(x, y)) mLink[static_cast<size_t>(y) * mW + x] = 1;
}

bool AstarPath::isLinkTile(int x, int y) const {
    return !mLink.empty() && mGrid->contains(x, y) && mLink[static_cast<size_t>(y) * mW + x];
}

// The arrays are taken uninitialised and filled row by row, so even the largest map
// costs no frame more than its budget before its first search.
bool AstarPath::prepareRows(const OutOfTime& outOfTime) {
    if (mPreparedRows < 0) {
        mNodes.reset(allocateRows<uint32_t>(static_cast<size_t>(mPW) * (mH + 2)));
        mLabel.reset(new int32_t[static_cast<size_t>(mW) * mH]);
        // The border rows above and below the grid.
        for (size_t row : {size_t{0}, static_cast<size_t>(mH) + 1}) {
            std::memset(&mNodes[row * mPW], 0, sizeof(uint32_t) * mPW);
        }
        mPreparedRows = 0;
    }
    if (mPreparedRows == 0) {
        mStampEnd = 1;  // the rows are made with no stamps
        mParent.clear();
        // A region starts at most once per two tiles of a row, plus once per row.
        mParent.reserve(static_cast<size_t>(mW) * mH / 2 + mH + 1);
    }
    const int rowsPerCheck = std::max(1, kTilesPerCheck / std::max(1, mW));
    while (mPreparedRows < mH) {
        prepareRow(mPreparedRows++);
        if (mPreparedRows % rowsPerCheck == 0 && mPreparedRows < mH && stop(outOfTime)) return false;
    }
    return true;
}

void AstarPath::prepareRow(int y) {
    uint32_t* row = &mNodes[static_cast<size_t>(y + 1) * mPW];
    std::memset(row, 0, sizeof(uint32_t) * mPW);
    int32_t* label = &mLabel[static_cast<size_t>(y) * mW];
    const int32_t* above = y > 0 ? label - mW : nullptr;
    for (int x = 0; x < mW; ++x) {
        const uint32_t pass = mGrid->isWalkable(x, y) ? (isLinkTile(x, y) ? kLink : kOpen) : kBlocked;
        row[x + 1] = pass << kPassShift;
        label[x] = -1;
        if (pass != kOpen) continue;
        int32_t left = x > 0 ? label[x - 1] : -1, up = above ? above[x] : -1;
        if (left < 0 && up < 0) {
            label[x] = static_cast<int32_t>(mParent.size());
            mParent.push_back(label[x]);
            continue;
        }
        label[x] = left >= 0 ? left : up;
        if (left >= 0 && up >= 0) {
            // Join the two regions under the smaller root.
            int32_t a = left, b = up;
            while (mParent[a] != a) a = mParent[a];
            while (mParent[b] != b) b = mParent[b];
            if (a != b) mParent[std::max(a, b)] = std::min(a, b);
        }
    }
}

int32_t AstarPath::regionOf(int x, int y) {
    int32_t l = mLabel[static_cast<size_t>(y) * mW + x];
    if (l < 0) return -1;
    while (mParent[l] != l) {
        mParent[l] = mParent[mParent[l]];  // path halving keeps later look-ups short
        l = mParent[l];
    }
    return l;
}

AstarPath::Search AstarPath::beginSearch(int sx, int sy, int tx, int ty, bool nearest) {
    mSteps.clear();
    mExpanded = 0;
    mSx = sx, mSy = sy, mTx = tx, mTy = ty;
    mNearest = nearest;
    mBudget = mW * mH;
    // The work arrays are packed for sides up to the map format's largest.
    if (!mGrid || mW > MapGrid::kMaxSide || mH > MapGrid::kMaxSide) return mState = Search::NoPath;
    if (!mGrid->contains(sx, sy) || !mGrid->contains(tx, ty)) return mState = Search::NoPath;
    if (sx == tx && sy == ty) return mState = Search::Found;
    if (!nearest && !mGrid->isWalkable(tx, ty)) return mState = Search::NoPath;
    // No cost exceeds a diagonal step per tile of the map; when the stamps left cannot
    // hold that, the arrays are made again (then the stamps left hold it at least twice).
    static_assert(uint64_t{kDiagonal} * MapGrid::kMaxSide * MapGrid::kMaxSide < kStampMask / 2);
    static_assert(uint64_t{MapGrid::kMaxSide + 2} * (MapGrid::kMaxSide + 2) <= kIndexMask + 1);
    if (mPreparedRows == mH && uint64_t{mStampEnd} + uint64_t{kDiagonal} * mW * mH > kStampMask) mPreparedRows = 0;
    mPhase = Phase::Prepare;
    return mState = Search::Running;
}

AstarPath::OutOfTime AstarPath::within(double budgetMs, std::function<double()> nowMs) {
    const double begin = nowMs();
    return [budgetMs, nowMs = std::move(nowMs), begin, last = begin, longest = 0.0]() mutable {
        const double now = nowMs();
        longest = std::max(longest, now - last);
        last = now;
        // A tenth kept back: now and then a stretch runs longer than any before it (a
        // bucket grows, a page is touched the first time).
        return now - begin + longest >= budgetMs * 0.9;
    };
}

void AstarPath::cancelSearch() {
    if (mState == Search::Running) mState = Search::Idle;
}

AstarPath::Search AstarPath::resume(const OutOfTime& outOfTime) {
    while (mState == Search::Running) {
        switch (mPhase) {
        case Phase::Prepare:
            if (!prepareRows(outOfTime)) return mState;
            afterPrepare();
            break;
        case Phase::Retarget:
            if (!retarget(outOfTime)) return mState;
            break;
        case Phase::Expand:
            if (!expand(outOfTime)) return mState;
            break;
        }
    }
    return mState;
}

// Regions ignore link tiles (they are not crossed), so a link at either end skips the
// check; such a search finds the nearest tile by searching.
void AstarPath::afterPrepare() {
    if (mRegionCheck && !isLinkTile(mTx, mTy) && mGrid->isWalkable(mSx, mSy) && !isLinkTile(mSx, mSy)) {
        mStartRegion = regionOf(mSx, mSy);
        if (!mGrid->isWalkable(mTx, mTy) || regionOf(mTx, mTy) != mStartRegion) {
            if (!mNearest) {
                finish(Search::NoPath);
                return;
            }
            mPhase = Phase::Retarget;
            mRing = 1;
            mBestKey = -1;
            return;
        }
    }
    startExpanding();
}

// Rings round the target, nearest first, until no tile further out can be nearer than
// the best of the start's region found so far (a tile on ring r is at least 10 r away).
bool AstarPath::retarget(const OutOfTime& outOfTime) {
    const int lastRing = std::max({mTx, mW - 1 - mTx, mTy, mH - 1 - mTy});
    int tiles = 0;
    auto consider = [&](int x, int y) {
        ++tiles;
        if (!mGrid->contains(x, y) || passOf(padded(x, y)) != kOpen || regionOf(x, y) != mStartRegion) return;
        int64_t key = (static_cast<int64_t>(octile(x, y, mTx, mTy)) << 32) | padded(x, y);
        if (mBestKey < 0 || key < mBestKey) mBestKey = key;
    };
    while (true) {
        const int r = mRing;
        if ((mBestKey >= 0 && static_cast<int64_t>(kStraight) * r > (mBestKey >> 32)) || r > lastRing) break;
        for (int x = mTx - r; x <= mTx + r; ++x) consider(x, mTy - r), consider(x, mTy + r);
        for (int y = mTy - r + 1; y <= mTy + r - 1; ++y) consider(mTx - r, y), consider(mTx + r, y);
        ++mRing;
        if (tiles >= kTilesPerCheck) {
            tiles = 0;
            if (stop(outOfTime)) return false;
        }
    }
    // The start itself is in its region, so a stand-in is always found.
    const auto best = static_cast<int32_t>(mBestKey & 0xFFFFFFFF);
    mTx = best % mPW - 1;
    mTy = best / mPW - 1;
    startExpanding();
    return true;
}

void AstarPath::startExpanding() {
    for (auto& b : mBucket) b.clear();
    mBase = mStampEnd;
    const int32_t start = padded(mSx, mSy);
    mNodes[start] = (mNodes[start] & kPassBits) | (mBase << kStampShift);
    mF = static_cast<unsigned>(octile(mSx, mSy, mTx, mTy));
    mStampEnd = mBase + mF + kBuckets;
    mBucket[mF & (kBuckets - 1)].push_back(static_cast<uint32_t>(start));
    mOpen = 1;
    mBestKey = (static_cast<int64_t>(mF) << 32) | start;
    mPhase = Phase::Expand;
}

bool AstarPath::expand(const OutOfTime& outOfTime) {
    const int32_t start = padded(mSx, mSy), target = padded(mTx, mTy);
    // Padded coordinates, as the entries give them.
    const int tx = mTx + 1, ty = mTy + 1;
    const bool nearest = mNearest;
    int32_t offset[world::kDirCount];
    for (int d = 0; d < world::kDirCount; ++d) offset[d] = world::kDirDy[d] * mPW + world::kDirDx[d];
    // Locals, not members, in the loop: stores into the node array would otherwise make
    // the compiler reload the members after each one. They go back when the slice ends.
    uint32_t* const nodes = mNodes.get();
    const int32_t pw = mPW;
    const uint64_t rowOf = mRowOf;
    const uint32_t base = mBase;
    std::vector<uint32_t>* const buckets = mBucket;
    unsigned f = mF;
    size_t open = mOpen;
    int expanded = mExpanded;
    int64_t bestKey = mBestKey;
    int untilCheck = kExpandsPerCheck;
    // Every cost pushed is within two diagonal steps of the total being emptied, so no
    // stamp written reaches past this.
    auto save = [&] {
        mF = f, mOpen = open, mExpanded = expanded, mBestKey = bestKey;
        mStampEnd = base + f + kBuckets;
    };
    auto costOf = [base](uint32_t node) { return ((node >> kStampShift) & kStampMask) - base; };
    while (open > 0) {
        auto* bucket = &buckets[f & (kBuckets - 1)];
        while (bucket->empty()) bucket = &buckets[++f & (kBuckets - 1)];
        // Last in, first out: the tile pushed last is the deepest of equal totals.
        const uint32_t entry = bucket->back();
        bucket->pop_back();
        --open;
        const int32_t i = static_cast<int32_t>(entry & kIndexMask);
        // The tile popped next is most often the one now on top of this bucket: ask for
        // its three rows now, so on a large map they arrive while this tile is worked.
        if (!bucket->empty()) {
            const uint32_t* ahead = nodes + (bucket->back() & kIndexMask);
            __builtin_prefetch(ahead - pw - 1);
            __builtin_prefetch(ahead - 1);
            __builtin_prefetch(ahead + pw - 1);
        }
        // An entry left behind when a cheaper way to its tile was found: the tile was
        // expanded from that one, at a total lower by less than the ring.
        const uint32_t g = costOf(nodes[i]);
        if ((g & kTagMask) != entry >> kTagShift) continue;
        if (i == target) {
            save();
            collectSteps(start, target);
            finish(Search::Found);
            return true;
        }
        if (++expanded > mBudget) {
            save();
            finish(Search::NoPath);
            return true;
        }
        const int y = static_cast<int>((i * rowOf) >> kRowOfShift), x = i - y * pw;
        if (nearest) {
            int64_t key = (static_cast<int64_t>(octile(x, y, tx, ty)) << 32) | i;
            if (key < bestKey) bestKey = key;
        }
        // The eight neighbours unrolled at compile time: the direction's step, whether
        // it is diagonal and which tiles flank it become constants. A tile already
        // expanded needs no test of its own: with a consistent estimate its cost is final
        // and no neighbour offers less.
        auto relax = [&]<int d>(std::integral_constant<int, d>) {
            constexpr bool diagonal = (d & 1) != 0;
            const int32_t j = i + offset[d];
            const uint32_t node = nodes[j], pass = node >> kPassShift;
            if (pass == kBlocked || (pass == kLink && j != target)) return;
            // A diagonal step needs one of the two tiles beside it open.
            if constexpr (diagonal) {
                if ((nodes[i + offset[(d + 7) & 7]] >> kPassShift) == kBlocked &&
                    (nodes[i + offset[(d + 1) & 7]] >> kPassShift) == kBlocked)
                    return;
            }
            const uint32_t ng = g + (diagonal ? kDiagonal : kStraight);
            // A stamp from an earlier search reads as a huge cost.
            if (costOf(node) <= ng) return;
            nodes[j] = (node & kPassBits) | ((base + ng) << kStampShift) | static_cast<uint32_t>(d);
            const unsigned nf = ng + static_cast<unsigned>(octile(x + world::kDirDx[d], y + world::kDirDy[d], tx, ty));
            buckets[nf & (kBuckets - 1)].push_back(((ng & kTagMask) << kTagShift) | static_cast<uint32_t>(j));
            ++open;
        };
        [&]<int... d>(std::integer_sequence<int, d...>) {
            (relax(std::integral_constant<int, d>{}), ...);
        }(std::make_integer_sequence<int, world::kDirCount>{});
        if (--untilCheck == 0) {
            untilCheck = kExpandsPerCheck;
            if (stop(outOfTime)) {
                save();
                return false;
            }
        }
    }
    save();
    // Nothing left to try: the target cannot be reached from here.
    if (!nearest) {
        finish(Search::NoPath);
        return true;
    }
    const auto best = static_cast<int32_t>(bestKey & 0xFFFFFFFF);
    mTx = best % mPW - 1;
    mTy = best / mPW - 1;
    collectSteps(start, best);
    finish(Search::Found);
    return true;
}

AstarPath::Search AstarPath::finish(Search result) {
    if (result != Search::Found) mSteps.clear();
    return mState = result;
}

bool AstarPath::findPath(int sx, int sy, int tx, int ty, int maxExpanded) {
    if (beginSearch(sx, sy, tx, ty, false) != Search::Running) return mState == Search::Found;
    if (maxExpanded > 0) mBudget = maxExpanded;
    return resume(nullptr) == Search::Found;
}

int AstarPath::popStep() {
    if (mSteps.empty()) return -1;
    int d = mSteps.back();
    mSteps.pop_back();
    return d;
}

// Walks back from the end: the first direction pushed is the last step, so the list
// ends with the first step.
void AstarPath::collectSteps(int32_t from, int32_t to) {
    mSteps.clear();
    for (int32_t i = to; i != from;) {
        int d = static_cast<int>(mNodes[i] & 7);
        mSteps.push_back(d);
        i -= world::kDirDy[d] * mPW + world::kDirDx[d];
    }
}

}  // namespace plat
