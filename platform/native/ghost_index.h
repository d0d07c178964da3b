// The spatial index of the ghost table: ghosts filed in square buckets of tiles, so a
// query near a tile looks at a few buckets instead of every ghost. It holds the ghosts'
// addresses, which the table keeps stable while a ghost is filed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace plat {

class NetGhost;

class GhostIndex {
public:
    static constexpr int kBucketSide = 8;

    void insert(NetGhost* g, int x, int y);
    void remove(NetGhost* g, int x, int y);
    void move(NetGhost* g, int fromX, int fromY, int toX, int toY);
    void clear() { mBuckets.clear(); }

    // Calls fn(ghost) for every ghost filed in a bucket that overlaps the tile rectangle
    // [x0, x1] x [y0, y1]; callers test the exact tile themselves.
    template <class Fn>
    void visit(int x0, int y0, int x1, int y1, Fn&& fn) const {
        for (int by = bucketOf(y0); by <= bucketOf(y1); ++by)
            for (int bx = bucketOf(x0); bx <= bucketOf(x1); ++bx) {
                auto it = mBuckets.find(key(bx, by));
                if (it == mBuckets.end()) continue;
                for (NetGhost* g : it->second) fn(g);
            }
    }

private:
    static int bucketOf(int v) { return v >= 0 ? v / kBucketSide : -((-v + kBucketSide - 1) / kBucketSide); }
    static uint64_t key(int bx, int by) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(bx)) << 32) | static_cast<uint32_t>(by);
    }
    std::unordered_map<uint64_t, std::vector<NetGhost*>> mBuckets;
};

}  // namespace plat
