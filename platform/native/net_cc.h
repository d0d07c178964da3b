// The native net client: the world state the server sends, read from the same messages
// the network client sees. It keeps the current map (read from its map file), the ghost
// table with its spatial index, the buff definitions, and which world messages the
// scripts want forwarded. The drawn side of the ghosts is CCGhostManager's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/value.h"
#include "platform/native/ghost_index.h"
#include "platform/native/map_grid.h"
#include "platform/native/net_ghost.h"
#include "platform/native/world_constants.h"
#include "platform/net/byte_array.h"

namespace plat {

// One exit of the current map (from the map-link message).
struct MapLink {
    int x = 0, y = 0, size = 0;
    std::string destMapId;
    int desX = 0, desY = 0;
};

// The current map: the map-enter record, the grid read from its file, the switches and
// the exits.
struct NetCCMap {
    std::string mapId;
    int miniMapId = 0;
    std::string mapFile;
    std::string mapName;
    int wanderFight = 0;

    MapGrid grid;
    bool fileLoaded = false;      // false: the grid is the fallback
    bool Attached = false;        // the own character is on this map
    int switches[world::map_count] = {};
    std::vector<MapLink> links;

    int LogicWidth() const { return grid.width(); }
    int LogicHeight() const { return grid.height(); }
    // 0 for an index out of range.
    int getSwitch(int index) const;
};

class NetCC {
public:
    // Most ghosts kept at once; enters beyond it are dropped, so a server cannot grow
    // the client's memory without bound.
    static constexpr size_t kMaxGhosts = 2000;
    // Most buff definitions kept.
    static constexpr size_t kMaxBuffDefs = 4096;
    // Tiles around the own character (on both axes) that count as "near".
    static constexpr int kViewRange = 16;

    static NetCC& instance();

    // Forgets the map and every ghost; `reinit` is the same.
    void initClient();
    void reinit() { initClient(); }
    // Forgets every ghost, keeps the map.
    void remAllNetGhost();

    // Takes a whole message (16-bit id first). True when the layer read it; a short,
    // unknown or hostile message changes nothing (a debug line says why).
    bool onMessage(const ByteArray& msg);

    // The current map, or null while no map is loaded.
    const NetCCMap* getMap() const { return mMap.get(); }
    // Pixel centre of a tile on the map picture (origin lower left, y up), and back.
    Vec2 logicPosToPixesPos(int x, int y) const;
    std::pair<int, int> pixesPosToLogicPos(Vec2 p) const;

    // Ghost table.
    NetGhost* getGhostByID(int id);
    NetGhost* getMainGhost();
    int getMainID() const { return mMainId; }
    // The ghost of that name that came into view first.
    NetGhost* findGhostByName(const std::string& name);
    // Ids of a kind within kViewRange of the own character (every ghost of the kind
    // while there is none), in the order they came into view. Kind 0 is every kind.
    // Answered from one ordered list of the near ghosts, built again only after a ghost
    // came, left or moved: the HUD, the mini-map and target choice ask several times a
    // frame.
    std::vector<int> getNearGhost(int kind) const;
    // Ids of a kind within `range` tiles (both axes) of (x, y), nearest ring first, then
    // in enter order. Range 1 is the tile and its eight neighbours.
    std::vector<int> getGhostsAroundPos(int x, int y, int kind, int range = 1) const;
    // Ids of a kind on one tile, in enter order.
    std::vector<int> getGhostAtPos(int x, int y, int kind) const;
    // The nearest ground item to the own character within the view range; 0 means any
    // item, another number only items of that item type.
    NetGhost* getNearestItem(int itemType);
    NetGhost* getNearestGhost(int kind);
    // {id, name, icon, desp, type, ui, uisort, timemax}, or nil for an unknown buff.
    Value getBuffDef(int buffId) const;

    // Adds (or returns) a ghost at (0, 0), or at a tile; null when the table is full or
    // the tile is off the map.
    NetGhost* addGhost(int id, int kind);
    NetGhost* addGhostAt(int id, int kind, int x, int y);
    void removeGhost(int id);
    // Moves a ghost's tile and files it again in the index.
    void moveGhost(NetGhost& ghost, int x, int y);
    size_t ghostCount() const { return mGhosts.size(); }
    const GhostIndex& index() const { return mIndex; }

    // The message kinds the layer reads, in id order (the fuzz target walks them).
    std::vector<uint16_t> readKinds() const;

    // Message kinds handed to the scripts as well as read here.
    void setNetMsgListen(uint16_t id, bool on);
    bool isNetMsgListen(uint16_t id) const { return mListen.count(id) != 0; }

    // Where requests go: the socket by default; tests record them instead.
    void setRequestSender(std::function<void(const ByteArray&)> sender);
    void sendRequest(const ByteArray& msg);

    // A map grid the tests or tools set without a file (kept until the next map enter).
    void setMapGridForTest(MapGrid grid);

private:
    NetCC();
    friend class NetCCReaders;
    bool tileOk(int x, int y) const;
    void indexName(int id, const std::string& oldName, const std::string& newName);
    void applyAttrs(NetGhost& ghost, const std::vector<std::pair<int, Value>>& attrs);
    bool inView(const NetGhost& g) const;
    NetGhost* nearestOf(int kind, int itemType);
    // Something that decides who is near changed: the near list is stale.
    void nearChanged() { ++mNearVersion; }
    const std::vector<std::pair<int, int>>& nearList() const;

    std::unique_ptr<NetCCMap> mMap;
    std::unordered_map<int, std::unique_ptr<NetGhost>> mGhosts;
    std::unordered_map<std::string, std::vector<int>> mByName;
    GhostIndex mIndex;
    int mMainId = 0;
    uint64_t mNextSeq = 1;
    // The near ghosts as (kind, id) in enter order, valid while the versions match.
    uint64_t mNearVersion = 1;
    mutable uint64_t mNearBuiltAt = 0;
    mutable std::vector<std::pair<int, int>> mNearList;
    mutable std::vector<std::pair<uint64_t, const NetGhost*>> mNearKeys;
    std::unordered_map<int, Value> mBuffDefs;
    std::set<uint16_t> mListen;
    std::unordered_map<uint16_t, std::function<void(ByteArray&)>> mReaders;
    std::function<void(const ByteArray&)> mSender;
    ByteArray mReadRoom;
    bool mReading = false;
};

}  // namespace plat
