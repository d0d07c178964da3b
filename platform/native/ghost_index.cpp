/*
 * Files ghost addresses by the bucket of their tile and keeps only filled buckets; callers must
 * pass the tile a ghost was filed under, or remove finds nothing.
 */
#include "platform/native/ghost_index.h"

#include <algorithm>

namespace plat {

void GhostIndex::insert(NetGhost* g, int x, int y) { mBuckets[key(bucketOf(x), bucketOf(y))].push_back(g); }

void GhostIndex::remove(NetGhost* g, int x, int y) {
    auto it = mBuckets.find(key(bucketOf(x), bucketOf(y)));
    if (it == mBuckets.end()) return;
    auto& ids = it->second;
    auto pos = std::find(ids.begin(), ids.end(), g);
    if (pos == ids.end()) return;
    // Order inside a bucket does not matter: queries sort by enter order.
    *pos = ids.back();
    ids.pop_back();
    if (ids.empty()) mBuckets.erase(it);
}

// With y unchanged, x 0 to 7 stays in one bucket, while 7 to 8 refiles.
void GhostIndex::move(NetGhost* g, int fromX, int fromY, int toX, int toY) {
    if (bucketOf(fromX) == bucketOf(toX) && bucketOf(fromY) == bucketOf(toY)) return;
    remove(g, fromX, fromY);
    insert(g, toX, toY);
}

}  // namespace plat
