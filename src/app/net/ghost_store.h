// Room in a store keyed by ghost id: a server that names ever new ghosts must not grow
// the client without bound, and the entries of ghosts out of view are the ones to lose.
#pragma once

#include <cstddef>

#include "platform/native/net_cc.h"

namespace app {

// True when `ghostId` has or can get an entry under `cap` entries; makes room by dropping
// the ghosts the native net client no longer knows (out of view) when the store is full.
template <class Store>
bool makeRoomForGhost(Store& store, int ghostId, size_t cap) {
    if (store.count(ghostId) || store.size() < cap) return true;
    auto& world = plat::NetCC::instance();
    for (auto it = store.begin(); it != store.end();) {
        if (world.getGhostByID(it->first)) ++it;
        else it = store.erase(it);
    }
    return store.size() < cap;
}

}  // namespace app
