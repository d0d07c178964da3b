#include "src/app/net/map.h"

#include "platform/core/log.h"
#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"

namespace app {

namespace {

// Fields: map id, three ints, mini-map id, map file, map name, two ints, wander flag.
void on_cNotifyMapEnter(NetClientImpl& c, ByteArray& msg) {
    plat::ValueList f = msg.getValues("ziiiizziii");
    if (msg.isShort() || f.size() < 10) return;
    // An empty id would make the scenes open a world with no map: keep waiting.
    if (f[0].toString().empty()) {
        plat::log::debug("net: map enter without a map id dropped");
        return;
    }
    c.mNetMap = NetMap{};
    c.mNetMap.mMapID = plat::Value(f[0].toString());
    c.mNetMap.mMiniMapID = f[4].asInt();
    c.mNetMap.mMapFile = f[5].toString();
    c.mNetMap.mName = f[6].toString();
    c.mMiniNpc.clear();
    c.mMapConn.clear();
    game.wanderFight = f[9].asInt() > 0;
    // The first map after enter-game: the game scene's enter hook runs it itself.
    if (MAIN_IS_IN_GAME) c.GameEnterMap();
}

}  // namespace

const MessageGroup& mapGroup() {
    static const MessageGroup group{"map", {{plat::msg::cNotifyMapEnter, on_cNotifyMapEnter}}};
    return group;
}

}  // namespace app
