#include "platform/native/astar_path.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/native/world_constants.h"

namespace plat {

namespace {
constexpr int kStraight = 10, kDiagonal = 14;

int octile(int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    return kStraight * (dx + dy) + (kDiagonal - 2 * kStraight) * std::min(dx, dy);
}

// Equal totals prefer the deeper tile, which keeps A* from fanning out on open ground.
int64_t openKey(int f, int g) { return (static_cast<int64_t>(f) << 32) - g; }
}  // namespace

void AstarPath::setGrid(const MapGrid* grid) {
    mGrid = grid;
    mW = grid ? grid->width() : 0;
    mH = grid ? grid->height() : 0;
    mLink.clear();
    mRegionsValid = false;
    mCost.clear();
    mSeen.clear();
    mClosed.clear();
    mCameFrom.clear();
    mRegion.clear();
    mSteps.clear();
}

void AstarPath::setLinkTiles(const std::vector<std::pair<int, int>>& tiles) {
    mLink.clear();
    mRegionsValid = false;
    if (!mGrid || tiles.empty()) return;
    mLink.assign(static_cast<size_t>(mW) * mH, 0);
    for (auto [x, y] : tiles)
        if (mGrid->contains(x, y)) mLink[static_cast<size_t>(y) * mW + x] = 1;
}

bool AstarPath::isLinkTile(int x, int y) const {
    return !mLink.empty() && mGrid->contains(x, y) && mLink[static_cast<size_t>(y) * mW + x];
}

bool AstarPath::canEnter(int x, int y, int tx, int ty) const {
    if (!mGrid->isWalkable(x, y)) return false;
    return (x == tx && y == ty) || !isLinkTile(x, y);
}

bool AstarPath::diagonalOpen(int x, int y, int dx, int dy) const {
    return mGrid->isWalkable(x + dx, y) || mGrid->isWalkable(x, y + dy);
}

void AstarPath::ensureArrays() {
    size_t n = static_cast<size_t>(mW) * mH;
    if (mCost.size() == n) return;
    mCost.assign(n, 0);
    mSeen.assign(n, 0);
    mClosed.assign(n, 0);
    mCameFrom.assign(n, 0);
    mGeneration = 0;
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
    if (++mGeneration == 0) {
        // The stamps wrapped: clear them once so old marks cannot read as current.
        std::fill(mSeen.begin(), mSeen.end(), 0);
        std::fill(mClosed.begin(), mClosed.end(), 0);
        mGeneration = 1;
    }
    const uint32_t gen = mGeneration;
    const int budget = maxExpanded > 0 ? maxExpanded : mW * mH;
    const int target = ty * mW + tx;
    auto later = std::greater<>();
    mOpen.clear();
    int start = sy * mW + sx;
    mSeen[start] = gen;
    mCost[start] = 0;
    mOpen.emplace_back(openKey(octile(sx, sy, tx, ty), 0), start);
    while (!mOpen.empty()) {
        std::pop_heap(mOpen.begin(), mOpen.end(), later);
        int32_t i = mOpen.back().second;
        mOpen.pop_back();
        if (mClosed[i] == gen) continue;
        mClosed[i] = gen;
        if (i == target) {
            collectSteps(start, target);
            return true;
        }
        if (++mExpanded > budget) return false;
        int x = i % mW, y = i / mW;
        int g = mCost[i];
        for (int d = 0; d < world::kDirCount; ++d) {
            int dx = world::kDirDx[d], dy = world::kDirDy[d];
            int nx = x + dx, ny = y + dy;
            if (!canEnter(nx, ny, tx, ty)) continue;
            bool diagonal = dx != 0 && dy != 0;
            if (diagonal && !diagonalOpen(x, y, dx, dy)) continue;
            int32_t j = ny * mW + nx;
            if (mClosed[j] == gen) continue;
            int ng = g + (diagonal ? kDiagonal : kStraight);
            if (mSeen[j] == gen && mCost[j] <= ng) continue;
            mSeen[j] = gen;
            mCost[j] = ng;
            mCameFrom[j] = static_cast<uint8_t>(d);
            mOpen.emplace_back(openKey(ng + octile(nx, ny, tx, ty), ng), j);
            std::push_heap(mOpen.begin(), mOpen.end(), later);
        }
    }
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
        int d = mCameFrom[i];
        mSteps.push_back(d);
        i -= world::kDirDy[d] * mW + world::kDirDx[d];
    }
}

}  // namespace plat
