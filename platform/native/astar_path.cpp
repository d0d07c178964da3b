#include "platform/native/astar_path.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/native/world_constants.h"

namespace plat {

namespace {
constexpr int kStraight = 10, kDiagonal = 14;

int octile(int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    return kStraight * (dx + dy) + (kDiagonal - 2 * kStraight) * std::min(dx, dy);
}

}  // namespace

void AstarPath::setGrid(const MapGrid* grid) {
    mGrid = grid;
    mW = grid ? grid->width() : 0;
    mH = grid ? grid->height() : 0;
    mPW = mW + 2;
    mLink.clear();
    mRegionsValid = false;
    mPassValid = false;
    mPass.clear();
    mNodes.clear();
    mRegion.clear();
    mSteps.clear();
}

void AstarPath::setLinkTiles(const std::vector<std::pair<int, int>>& tiles) {
    mLink.clear();
    mRegionsValid = false;
    mPassValid = false;
    if (!mGrid || tiles.empty()) return;
    mLink.assign(static_cast<size_t>(mW) * mH, 0);
    for (auto [x, y] : tiles)
        if (mGrid->contains(x, y)) mLink[static_cast<size_t>(y) * mW + x] = 1;
}

bool AstarPath::isLinkTile(int x, int y) const {
    return !mLink.empty() && mGrid->contains(x, y) && mLink[static_cast<size_t>(y) * mW + x];
}

void AstarPath::ensureArrays() {
    size_t n = static_cast<size_t>(mPW) * (mH + 2);
    if (mNodes.size() != n) {
        mNodes.assign(n, Node{0, 0});
        mGeneration = 0;
    }
    if (!mPassValid) buildPassability();
}

void AstarPath::buildPassability() {
    mPass.assign(static_cast<size_t>(mPW) * (mH + 2), 0);
    for (int y = 0; y < mH; ++y)
        for (int x = 0; x < mW; ++x)
            if (mGrid->isWalkable(x, y)) mPass[padded(x, y)] = isLinkTile(x, y) ? 2 : 1;
    mPassValid = true;
}

// Regions ignore link tiles (they are not crossed), so a link target skips the check.
void AstarPath::buildRegions() {
    size_t n = static_cast<size_t>(mW) * mH;
    mRegion.assign(n, -1);
    int32_t next = 0;
    for (size_t start = 0; start < n; ++start) {
        int sx = static_cast<int>(start % mW), sy = static_cast<int>(start / mW);
        if (mRegion[start] >= 0 || !mGrid->isWalkable(sx, sy) || isLinkTile(sx, sy)) continue;
        mFlood.clear();
        mFlood.push_back(static_cast<int32_t>(start));
        mRegion[start] = next;
        while (!mFlood.empty()) {
            int32_t i = mFlood.back();
            mFlood.pop_back();
            int x = i % mW, y = i / mW;
            for (int d = 0; d < world::kDirCount; d += 2) {
                int nx = x + world::kDirDx[d], ny = y + world::kDirDy[d];
                if (!mGrid->isWalkable(nx, ny) || isLinkTile(nx, ny)) continue;
                int32_t j = ny * mW + nx;
                if (mRegion[j] >= 0) continue;
                mRegion[j] = next;
                mFlood.push_back(j);
            }
        }
        ++next;
    }
    mRegionsValid = true;
}

bool AstarPath::findPath(int sx, int sy, int tx, int ty, int maxExpanded) {
    mSteps.clear();
    mExpanded = 0;
    if (!mGrid || !mGrid->contains(sx, sy) || !mGrid->contains(tx, ty)) return false;
    if (sx == tx && sy == ty) return true;
    if (!mGrid->isWalkable(tx, ty)) return false;
    if (mRegionCheck && !isLinkTile(tx, ty) && mGrid->isWalkable(sx, sy) && !isLinkTile(sx, sy)) {
        if (!mRegionsValid) buildRegions();
        if (mRegion[sy * mW + sx] != mRegion[ty * mW + tx]) return false;
    }
    ensureArrays();
    if (++mGeneration >= 0x7FFFFFFF) {
        // The stamps would wrap: clear them once so old marks cannot read as current.
        for (auto& n : mNodes) n.stamp = 0;
        mGeneration = 1;
    }
    const uint32_t seen = mGeneration * 2, closed = seen + 1;
    const int budget = maxExpanded > 0 ? maxExpanded : mW * mH;
    const int32_t start = padded(sx, sy), target = padded(tx, ty);
    int32_t offset[world::kDirCount];
    for (int d = 0; d < world::kDirCount; ++d) offset[d] = world::kDirDy[d] * mPW + world::kDirDx[d];
    for (auto& b : mBucket) b.clear();
    mNodes[start] = Node{seen, 0};
    unsigned f = static_cast<unsigned>(octile(sx, sy, tx, ty));
    auto pack = [](int32_t i, int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) | (static_cast<uint32_t>(x) << 16) |
               static_cast<uint32_t>(y);
    };
    mBucket[f & (kBuckets - 1)].push_back(pack(start, sx, sy));
    // Locals, not members, in the loop: stores into the node array would otherwise make
    // the compiler reload the members after each one.
    Node* const nodes = mNodes.data();
    const uint8_t* const passable = mPass.data();
    int expanded = 0;
    size_t open = 1;
    while (open > 0) {
        auto* bucket = &mBucket[f & (kBuckets - 1)];
        while (bucket->empty()) bucket = &mBucket[++f & (kBuckets - 1)];
        // Last in, first out: the tile pushed last is the deepest of equal totals.
        uint64_t entry = bucket->back();
        bucket->pop_back();
        const int32_t i = static_cast<int32_t>(entry >> 32);
        --open;
        Node& node = nodes[i];
        if (node.stamp == closed) continue;
        node.stamp = closed;
        if (i == target) {
            mExpanded = expanded;
            collectSteps(start, target);
            return true;
        }
        if (++expanded > budget) {
            mExpanded = expanded;
            return false;
        }
        const uint32_t g = node.costDir >> 3;
        const int x = static_cast<int>((entry >> 16) & 0xFFFF), y = static_cast<int>(entry & 0xFFFF);
        // The eight neighbours unrolled at compile time: the direction's step, whether
        // it is diagonal and which tiles flank it become constants.
        auto relax = [&]<int d>(std::integral_constant<int, d>) {
            constexpr bool diagonal = (d & 1) != 0;
            const int32_t j = i + offset[d];
            const uint8_t pass = passable[j];
            if (pass == 0 || (pass == 2 && j != target)) return;
            Node& next = nodes[j];
            if (next.stamp == closed) return;
            // A diagonal step needs one of the two tiles beside it open.
            if constexpr (diagonal) {
                if (!passable[i + offset[(d + 7) & 7]] && !passable[i + offset[(d + 1) & 7]]) return;
            }
            const uint32_t ng = g + (diagonal ? kDiagonal : kStraight);
            if (next.stamp == seen && (next.costDir >> 3) <= ng) return;
            next = Node{seen, (ng << 3) | static_cast<uint32_t>(d)};
            const int nx = x + world::kDirDx[d], ny = y + world::kDirDy[d];
            const unsigned nf = ng + static_cast<unsigned>(octile(nx, ny, tx, ty));
            mBucket[nf & (kBuckets - 1)].push_back(pack(j, nx, ny));
            ++open;
        };
        [&]<int... d>(std::integer_sequence<int, d...>) {
            (relax(std::integral_constant<int, d>{}), ...);
        }(std::make_integer_sequence<int, world::kDirCount>{});
    }
    mExpanded = expanded;
    return false;
}

int AstarPath::popStep() {
    if (mSteps.empty()) return -1;
    int d = mSteps.back();
    mSteps.pop_back();
    return d;
}

// Walks back from the target: the first direction pushed is the last step, so the list
// ends with the first step.
void AstarPath::collectSteps(int from, int to) {
    for (int i = to; i != from;) {
        int d = static_cast<int>(mNodes[i].costDir & 7);
        mSteps.push_back(d);
        i -= world::kDirDy[d] * mPW + world::kDirDx[d];
    }
}

}  // namespace plat
