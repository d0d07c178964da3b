// The native net client: the world state the server sends that the native layer keeps
// for itself (the current map, the ghosts), read from the same messages the network
// client sees. It also knows which world messages the scripts want forwarded.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/net/byte_array.h"

namespace plat {

// The current map as the map-enter message names it.
struct NetCCMap {
    std::string mapId;
    int miniMapId = 0;
    std::string mapFile;
    std::string mapName;
    int wanderFight = 0;
};

// A ghost the layer knows: its numbered net attributes (Value by index).
class NetGhost {
public:
    explicit NetGhost(int id) : mId(id) {}
    int id() const { return mId; }
    Value NetAttr(int index) const;
    void setNetValue(int index, Value v);

private:
    int mId;
    std::map<int, Value> mAttrs;
};

class NetCC {
public:
    static NetCC& instance();

    // Forgets the map and every ghost (a disconnect re-initialises the layer).
    void reinit();

    // Takes a whole message (16-bit id first). Returns true when the layer read it;
    // a short or unknown message changes nothing.
    bool onMessage(const ByteArray& msg);

    // The current map, or null while no map is loaded.
    const NetCCMap* getMap() const { return mMap ? &*mMap : nullptr; }

    // Ghost table. Ids of a kind come in the order the ghosts were added.
    NetGhost* getGhostByID(int id);
    NetGhost& addGhost(int id, int kind);
    void removeGhost(int id);
    std::vector<int> getNearGhost(int kind) const;

    // Message kinds handed to the scripts as well as read here.
    void setNetMsgListen(uint16_t id, bool on);
    bool isNetMsgListen(uint16_t id) const { return mListen.count(id) != 0; }

private:
    NetCC() = default;
    void readMapEnter(ByteArray& msg);

    std::optional<NetCCMap> mMap;
    std::map<int, NetGhost> mGhosts;
    std::vector<int> mOrder;
    std::set<uint16_t> mListen;
};

}  // namespace plat
