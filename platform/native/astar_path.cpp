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
    mLink.clear();
    mPreparedRows = -1;
    mLabel.reset();
    mParent.clear();
    mNodes.reset();
    mNodeCount = 0;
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
        mNodeCount = static_cast<size_t>(mPW) * (mH + 2);
        mNodes.reset(allocateRows<Node>(mNodeCount));
        mLabel.reset(new int32_t[static_cast<size_t>(mW) * mH]);
        // The border rows above and below the grid.
        for (size_t row : {size_t{0}, static_cast<size_t>(mH) + 1}) {
            std::memset(static_cast<void*>(&mNodes[row * mPW]), 0, sizeof(Node) * mPW);
        }
        mGeneration = 0;
        mPreparedRows = 0;
    }
    if (mPreparedRows == 0) {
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
    Node* row = &mNodes[static_cast<size_t>(y + 1) * mPW];
    std::memset(static_cast<void*>(row), 0, sizeof(Node) * mPW);
    int32_t* label = &mLabel[static_cast<size_t>(y) * mW];
    const int32_t* above = y > 0 ? label - mW : nullptr;
    for (int x = 0; x < mW; ++x) {
        const uint32_t pass = mGrid->isWalkable(x, y) ? (isLinkTile(x, y) ? kLink : kOpen) : kBlocked;
        row[x + 1].stamp = pass << kPassShift;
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
    if (!mGrid || !mGrid->contains(sx, sy) || !mGrid->contains(tx, ty)) return mState = Search::NoPath;
    if (sx == tx && sy == ty) return mState = Search::Found;
    if (!nearest && !mGrid->isWalkable(tx, ty)) return mState = Search::NoPath;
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
    if (++mGeneration >= (kMarkMask >> 1)) {
        // The marks would wrap: clear them once so old marks cannot read as current.
        for (size_t i = 0; i < mNodeCount; ++i) mNodes[i].stamp &= ~kMarkMask;
        mGeneration = 1;
    }
    for (auto& b : mBucket) b.clear();
    const int32_t start = padded(mSx, mSy);
    mNodes[start] = Node{(mNodes[start].stamp & ~kMarkMask) | mGeneration * 2, 0};
    mF = static_cast<unsigned>(octile(mSx, mSy, mTx, mTy));
    mBucket[mF & (kBuckets - 1)].push_back((static_cast<uint64_t>(static_cast<uint32_t>(start)) << 32) |
                                           (static_cast<uint32_t>(mSx) << 16) | static_cast<uint32_t>(mSy));
    mOpen = 1;
    mBestKey = (static_cast<int64_t>(mF) << 32) | start;
    mPhase = Phase::Expand;
}

bool AstarPath::expand(const OutOfTime& outOfTime) {
    const uint32_t seen = mGeneration * 2, closed = seen + 1;
    const int32_t start = padded(mSx, mSy), target = padded(mTx, mTy);
    const int tx = mTx, ty = mTy;
    const bool nearest = mNearest;
    int32_t offset[world::kDirCount];
    for (int d = 0; d < world::kDirCount; ++d) offset[d] = world::kDirDy[d] * mPW + world::kDirDx[d];
    auto pack = [](int32_t i, int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) | (static_cast<uint32_t>(x) << 16) |
               static_cast<uint32_t>(y);
    };
    // Locals, not members, in the loop: stores into the node array would otherwise make
    // the compiler reload the members after each one. They go back when the slice ends.
    Node* const nodes = mNodes.get();
    const int32_t pw = mPW;
    std::vector<uint64_t>* const buckets = mBucket;
    unsigned f = mF;
    size_t open = mOpen;
    int expanded = mExpanded;
    int64_t bestKey = mBestKey;
    int untilCheck = kExpandsPerCheck;
    auto save = [&] {
        mF = f, mOpen = open, mExpanded = expanded, mBestKey = bestKey;
    };
    while (open > 0) {
        auto* bucket = &buckets[f & (kBuckets - 1)];
        while (bucket->empty()) bucket = &buckets[++f & (kBuckets - 1)];
        // Last in, first out: the tile pushed last is the deepest of equal totals.
        uint64_t entry = bucket->back();
        bucket->pop_back();
        const int32_t i = static_cast<int32_t>(entry >> 32);
        --open;
        // The tile popped next is most often the one now on top of this bucket: ask for
        // its three rows now, so on a large map they arrive while this tile is worked.
        if (!bucket->empty()) {
            const Node* ahead = nodes + static_cast<int32_t>(bucket->back() >> 32);
            __builtin_prefetch(ahead - pw - 1);
            __builtin_prefetch(ahead - 1);
            __builtin_prefetch(ahead + pw - 1);
        }
        Node& node = nodes[i];
        if ((node.stamp & kMarkMask) == closed) continue;
        node.stamp = (node.stamp & ~kMarkMask) | closed;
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
        const uint32_t g = node.costDir >> 3;
        const int x = static_cast<int>((entry >> 16) & 0xFFFF), y = static_cast<int>(entry & 0xFFFF);
        if (nearest) {
            int64_t key = (static_cast<int64_t>(octile(x, y, tx, ty)) << 32) | i;
            if (key < bestKey) bestKey = key;
        }
        // The eight neighbours unrolled at compile time: the direction's step, whether
        // it is diagonal and which tiles flank it become constants.
        auto relax = [&]<int d>(std::integral_constant<int, d>) {
            constexpr bool diagonal = (d & 1) != 0;
            const int32_t j = i + offset[d];
            Node& next = nodes[j];
            const uint32_t stamp = next.stamp, pass = stamp >> kPassShift, mark = stamp & kMarkMask;
            if (pass == kBlocked || (pass == kLink && j != target)) return;
            if (mark == closed) return;
            // A diagonal step needs one of the two tiles beside it open.
            if constexpr (diagonal) {
                if ((nodes[i + offset[(d + 7) & 7]].stamp >> kPassShift) == kBlocked &&
                    (nodes[i + offset[(d + 1) & 7]].stamp >> kPassShift) == kBlocked)
                    return;
            }
            const uint32_t ng = g + (diagonal ? kDiagonal : kStraight);
            if (mark == seen && (next.costDir >> 3) <= ng) return;
            next = Node{(stamp & ~kMarkMask) | seen, (ng << 3) | static_cast<uint32_t>(d)};
            const int nx = x + world::kDirDx[d], ny = y + world::kDirDy[d];
            const unsigned nf = ng + static_cast<unsigned>(octile(nx, ny, tx, ty));
            buckets[nf & (kBuckets - 1)].push_back(pack(j, nx, ny));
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
        int d = static_cast<int>(mNodes[i].costDir & 7);
        mSteps.push_back(d);
        i -= world::kDirDy[d] * mPW + world::kDirDx[d];
    }
}

}  // namespace plat
