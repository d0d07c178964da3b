// The map message group: the map's side data (exits, the map graph, mini-map NPCs,
// options, monster generators, the monster search), the server's walking orders and
// the collecting handshake.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/net/handler_table.h"

namespace app {

// The current map, replaced by a new record on every map enter.
struct NetMap {
    plat::Value mMapID;  // unset before the first map enter and after a map leave
    int mMiniMapID = 0;  // number of the mini-map picture
    std::string mMapFile;  // stored only: the native layer loads the map
    std::string mName;     // display name
    plat::Value mLastMapID;  // set by a map leave to the map just left
};

struct MapConn {
    std::string mMapID, mDesMapID, mDesMapName;
    int mFromX = 0, mFromY = 0, mDesX = 0, mDesY = 0, mSize = 0;
};

struct MiniNpc {
    std::string mMapID, mNpcName, mNpcShortName;
    int mX = 0, mY = 0, mDirectFlyID = 0, mShowNpcFlag = 0, mNum = 0;
};

struct MapOption {
    std::string map_id;
    int pkprohibit = 0, pkallow = 0, autoalive = 0, nointeract = 0, lockaction = 0, wanderdight = 0,
        fightstate = 0;
};

struct MonGenPoint {
    std::string name;
    int x = 0, y = 0, time = 0;
};

struct MapGhostEntry {
    int id = 0, x = 0, y = 0, gtype = 0;
};

// The current map and its side data; all reset by init.
struct MapState {
    // Caps of the keyed stores: map options, exits, graph nodes and the links of one
    // node, mini-map NPCs, generator points, search answers.
    static constexpr size_t kMaxMapOptions = 512;
    static constexpr size_t kMaxMapConn = 256;
    static constexpr size_t kMaxMiniMapNodes = 1024;
    static constexpr size_t kMaxMiniMapLinks = 64;
    static constexpr size_t kMaxMiniNpc = 512;
    static constexpr size_t kMaxMonGen = 1024;
    static constexpr size_t kMaxMapGhosts = 1024;
    // A collect request the server never answers stops blocking after this long (ms).
    static constexpr double kCollectRequestLapseMs = 5000;

    NetMap mNetMap;
    std::map<std::string, MapOption> mapOption;
    std::map<std::string, MapConn> mMapConn;  // destination map -> exit of the current map
    std::map<std::string, std::vector<std::string>> mMiniMapConn;  // map -> maps reachable
    std::vector<MiniNpc> mMiniNpc;
    std::optional<std::string> mMapGhostReq;
    std::optional<std::string> mMapGhostRes;
    std::string mMapMonGenId;
    std::vector<MonGenPoint> mMapMonGen;
    std::string mMapGhostMapId;
    std::map<int, MapGhostEntry> mMapGhostList;
    bool m_bCollecting = false;
    double m_collectTime = 0;
    bool m_bReqCollect = false, m_bReqMountUp = false;
    double m_reqCollectTime = 0;  // clock of the waiting collect request
    bool mCrossAutoMove = false;
    std::string mTargetMap;
    int mTargetMapX = 0, mTargetMapY = 0;
    plat::Value mCrossMapPath = plat::Value::list();
    bool actionMoving = false;
};

const MessageGroup& worldMapGroup();

// The exit to the login screen when a map change finds no map (game.ExitToRelogin); the
// scenes install it.
std::function<void()>& exitToReloginEntry();

}  // namespace app
