#include "platform/native/ghost_index.h"

#include <algorithm>

namespace plat {

void GhostIndex::insert(int id, int x, int y) { mBuckets[key(bucketOf(x), bucketOf(y))].push_back(id); }

void GhostIndex::remove(int id, int x, int y) {
    auto it = mBuckets.find(key(bucketOf(x), bucketOf(y)));
    if (it == mBuckets.end()) return;
    auto& ids = it->second;
    auto pos = std::find(ids.begin(), ids.end(), id);
    if (pos == ids.end()) return;
    // Order inside a bucket does not matter: queries sort by enter order.
    *pos = ids.back();
    ids.pop_back();
    if (ids.empty()) mBuckets.erase(it);
}

void GhostIndex::move(int id, int fromX, int fromY, int toX, int toY) {
    if (bucketOf(fromX) == bucketOf(toX) && bucketOf(fromY) == bucketOf(toY)) return;
    remove(id, fromX, fromY);
    insert(id, toX, toY);
}

}  // namespace plat
