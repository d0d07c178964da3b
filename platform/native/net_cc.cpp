#include "platform/native/net_cc.h"

#include <algorithm>

#include "platform/core/log.h"
#include "protocol/message_table.h"

namespace plat {

namespace {
// The attribute index that holds a ghost's kind (the second of the attribute list).
constexpr int kNetTypeIndex = 1;
}  // namespace

Value NetGhost::NetAttr(int index) const {
    auto it = mAttrs.find(index);
    return it == mAttrs.end() ? Value() : it->second;
}

void NetGhost::setNetValue(int index, Value v) { mAttrs[index] = std::move(v); }

NetCC& NetCC::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static NetCC& cc = *new NetCC;
    return cc;
}

void NetCC::reinit() {
    mMap.reset();
    mGhosts.clear();
    mOrder.clear();
}

bool NetCC::onMessage(const ByteArray& in) {
    ByteArray msg = in;
    msg.rewind();
    unsigned id = msg.readUShort();
    if (msg.isShort()) return false;
    if (id == msg::cNotifyMapEnter) {
        readMapEnter(msg);
        return true;
    }
    return false;
}

// Fields: map id, three ints, mini-map id, map file, map name, two ints, wander flag.
void NetCC::readMapEnter(ByteArray& msg) {
    ValueList f = msg.getValues("ziiiizziii");
    if (msg.isShort() || f.size() < 10) {
        log::debug("NetCC: short map-enter message dropped");
        return;
    }
    NetCCMap map;
    map.mapId = f[0].toString();
    map.miniMapId = f[4].asInt();
    map.mapFile = f[5].toString();
    map.mapName = f[6].toString();
    map.wanderFight = f[9].asInt();
    if (map.mapId.empty()) {
        log::debug("NetCC: map-enter without a map id dropped");
        return;
    }
    // A new map: the ghosts of the old one are gone.
    mGhosts.clear();
    mOrder.clear();
    mMap = std::move(map);
}

NetGhost* NetCC::getGhostByID(int id) {
    auto it = mGhosts.find(id);
    return it == mGhosts.end() ? nullptr : &it->second;
}

NetGhost& NetCC::addGhost(int id, int kind) {
    auto [it, added] = mGhosts.try_emplace(id, id);
    if (added) mOrder.push_back(id);
    it->second.setNetValue(0, id);
    it->second.setNetValue(kNetTypeIndex, kind);
    return it->second;
}

void NetCC::removeGhost(int id) {
    mGhosts.erase(id);
    mOrder.erase(std::remove(mOrder.begin(), mOrder.end(), id), mOrder.end());
}

std::vector<int> NetCC::getNearGhost(int kind) const {
    std::vector<int> out;
    for (int id : mOrder) {
        auto it = mGhosts.find(id);
        if (it != mGhosts.end() && it->second.NetAttr(kNetTypeIndex).asInt() == kind) out.push_back(id);
    }
    return out;
}

void NetCC::setNetMsgListen(uint16_t id, bool on) {
    if (on) mListen.insert(id);
    else mListen.erase(id);
}

}  // namespace plat
