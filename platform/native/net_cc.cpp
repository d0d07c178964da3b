/*
 * Holds the client's picture of the world and answers questions about it. A message enters through
 * onMessage, which finds the reader for its id and lets it change the map, ghosts or buff
 * definitions. The ghost table owns the ghosts, while the spatial index keeps raw pointers and the
 * name table keeps ids, so the three must change together. Entering, leaving and moving also mark
 * the cached near list as stale. CCGhostManager is told when ghosts go or a map is set, so that
 * the drawn side follows.
 */
#include "platform/native/net_cc.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scoped_flag.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/world_messages.h"
#include "platform/native/net_cc_readers.h"
#include "platform/net/socket_manager.h"
#include "protocol/message_table.h"

namespace plat {

using namespace world;

namespace {
// Distance as the larger of the two axis offsets: from (0, 0) to (3, 5) it is 5. A range measured
// this way is a square, the same shape as the boxes passed to mIndex.visit.
int chebyshev(int x0, int y0, int x1, int y1) { return std::max(std::abs(x1 - x0), std::abs(y1 - y0)); }
}  // namespace

int NetCCMap::getSwitch(int index) const {
    return index >= 0 && index < map_count ? switches[index] : 0;
}

NetCC& NetCC::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static NetCC& cc = *new NetCC;
    return cc;
}

// The readers are installed once and stay; initClient clears world data but not the reader table,
// the listen set or the request sender.
NetCC::NetCC() { NetCCReaders::install(*this); }

void NetCC::initClient() {
    remAllNetGhost();
    mMap.reset();
    mBuffDefs.clear();
}

void NetCC::remAllNetGhost() {
    // The manager drops its side first, while the ghosts still exist. mNextSeq is not reset, so
    // enter numbers stay unique across maps.
    CCGhostManager::instance().remAllPixesGhost();
    mGhosts.clear();
    mByName.clear();
    mIndex.clear();
    mMainId = 0;
    nearChanged();
    if (mMap) mMap->Attached = false;
}

bool NetCC::onMessage(const ByteArray& in) {
    // Most messages are the scripts' own: their id is looked up before anything is copied.
    if (in.size() < 2) return false;
    // The id is little-endian: the bytes 34 12 (hex) give 0x1234.
    const uint16_t id = static_cast<uint16_t>(in.data()[0] | in.data()[1] << 8);
    auto it = mReaders.find(id);
    if (it == mReaders.end()) return false;
    // Read from a kept copy: its room is reused, so a message costs no allocation. A
    // message read while another is (a reader's event delivering one) gets its own.
    ByteArray own;
    // mReading is set while a reader runs. A nested call must not overwrite mReadRoom, which the
    // outer reader is still reading from, so it uses the local buffer.
    ByteArray& msg = mReading ? own : mReadRoom;
    msg = in;
    // The copy is read from its start and the id skipped, so that each reader begins at its first
    // field.
    msg.rewind();
    msg.readUShort();
    ScopedFlag reading(mReading);
    it->second(msg);
    // True means that a reader ran, even if it then dropped the message for its content.
    return true;
}

void NetCC::setMapGridForTest(MapGrid grid) {
    // Without a current map there is nothing to hold the grid, and the call does nothing.
    if (!mMap) return;
    mMap->grid = std::move(grid);
    mMap->fileLoaded = true;
    CCGhostManager::instance().onMapEntered();
}

// With no map loaded the largest allowed side bounds the tile, so ghosts can still be added before
// a map arrives.
bool NetCC::tileOk(int x, int y) const { return mMap ? mMap->grid.contains(x, y) : (x >= 0 && y >= 0 && x < MapGrid::kMaxSide && y < MapGrid::kMaxSide); }

// Logic rows count down from the top while pixels count up from the bottom, so y is flipped. With
// 64x32 tiles and a height of 100, tile (2, 0) gives (2 * 64 + 32, 99 * 32 + 16) = (160, 3184).
Vec2 NetCC::logicPosToPixesPos(int x, int y) const {
    int tw = mMap ? mMap->grid.tileWidth() : MapGrid::kDefaultTile;
    int th = mMap ? mMap->grid.tileHeight() : MapGrid::kDefaultTile;
    int h = mMap ? mMap->grid.height() : 0;
    return {static_cast<float>(x * tw + tw / 2), static_cast<float>((h - 1 - y) * th + th / 2)};
}

std::pair<int, int> NetCC::pixesPosToLogicPos(Vec2 p) const {
    int tw = mMap ? mMap->grid.tileWidth() : MapGrid::kDefaultTile;
    int th = mMap ? mMap->grid.tileHeight() : MapGrid::kDefaultTile;
    int h = mMap ? mMap->grid.height() : 0;
    // floor, not a plain cast, keeps points left of or below the map outside it: -5 / 64 gives
    // tile -1, where truncation would give 0.
    int x = static_cast<int>(std::floor(p.x / tw));
    int row = static_cast<int>(std::floor(p.y / th));
    return {x, h - 1 - row};
}

NetGhost* NetCC::getGhostByID(int id) {
    auto it = mGhosts.find(id);
    return it == mGhosts.end() ? nullptr : it->second.get();
}

NetGhost* NetCC::getMainGhost() { return mMainId ? getGhostByID(mMainId) : nullptr; }

NetGhost* NetCC::findGhostByName(const std::string& name) {
    auto it = mByName.find(name);
    if (it == mByName.end() || it->second.empty()) return nullptr;
    NetGhost* best = nullptr;
    // The list follows the order in which names were given, and a rename appends at the end, so
    // the earliest ghost has to be found by its enter number.
    for (int id : it->second) {
        NetGhost* g = getGhostByID(id);
        if (g && (!best || g->enterSeq() < best->enterSeq())) best = g;
    }
    return best;
}

// Several ghosts may share a name, so each name keeps a list of ids. Pass an empty old name for a
// new ghost and an empty new name for a leaving one; a name with no ids left is erased.
void NetCC::indexName(int id, const std::string& oldName, const std::string& newName) {
    if (oldName == newName) return;
    if (!oldName.empty()) {
        auto it = mByName.find(oldName);
        if (it != mByName.end()) {
            auto& ids = it->second;
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
            if (ids.empty()) mByName.erase(it);
        }
    }
    if (!newName.empty()) mByName[newName].push_back(id);
}

void NetCC::applyAttrs(NetGhost& g, const std::vector<std::pair<int, Value>>& attrs) {
    for (const auto& [index, v] : attrs) {
        // The id, kind and tile come from their own fields and the index follows them.
        if (index == net_id || index == net_type || index == net_x || index == net_y) continue;
        // The old name is read from the ghost itself, so the index must be updated before setAttr
        // overwrites it.
        if (index == net_name) indexName(g.id(), g.NetAttr(net_name).isString() ? g.NetAttr(net_name).asString() : "",
                                         v.toString());
        g.setAttr(index, v);
    }
}

bool NetCC::inView(const NetGhost& g) const {
    auto it = mGhosts.find(mMainId);
    if (it == mGhosts.end()) return true;
    const NetGhost& self = *it->second;
    return chebyshev(self.x(), self.y(), g.x(), g.y()) <= kViewRange;
}

namespace {
// Sorts (enter order, id) pairs and hands back the ids: no table lookups while sorting.
std::vector<int> idsInOrder(std::vector<std::pair<uint64_t, int>>& keyed) {
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> ids;
    ids.reserve(keyed.size());
    for (const auto& k : keyed) ids.push_back(k.second);
    return ids;
}
}  // namespace

const std::vector<std::pair<int, int>>& NetCC::nearList() const {
    // The versions start at 1 and 0, so the first call builds the list. Later calls reuse it until
    // nearChanged raises the version.
    if (mNearBuiltAt == mNearVersion) return mNearList;
    mNearKeys.clear();
    auto self = mGhosts.find(mMainId);
    // Without an own ghost there is no centre to measure from, so the whole table counts as near.
    // With one, the own ghost itself is left out.
    if (self == mGhosts.end()) {
        for (const auto& [id, g] : mGhosts) mNearKeys.emplace_back(g->enterSeq(), g.get());
    } else {
        int cx = self->second->x(), cy = self->second->y();
        mIndex.visit(cx - kViewRange, cy - kViewRange, cx + kViewRange, cy + kViewRange, [&](const NetGhost* g) {
            if (g->id() != mMainId && chebyshev(cx, cy, g->x(), g->y()) <= kViewRange)
                mNearKeys.emplace_back(g->enterSeq(), g);
        });
    }
    // Enter numbers are unique, so the order has no ties to break.
    std::sort(mNearKeys.begin(), mNearKeys.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The list is refilled in place, so a reference from an earlier call shows the new contents;
    // getNearGhost copies the ids out for its callers.
    mNearList.clear();
    for (const auto& [seq, g] : mNearKeys) mNearList.emplace_back(g->kind(), g->id());
    mNearBuiltAt = mNearVersion;
    return mNearList;
}

std::vector<int> NetCC::getNearGhost(int kind) const {
    std::vector<int> ids;
    for (const auto& [k, id] : nearList())
        if (kind == 0 || k == kind) ids.push_back(id);
    return ids;
}

std::vector<int> NetCC::getGhostsAroundPos(int x, int y, int kind, int range) const {
    // The range is held between 0 and 32, which bounds the area visited: 40 becomes 32 and -3
    // becomes 0.
    range = std::clamp(range, 0, kViewRange * 2);
    // The ring goes into the high bits of the key: nearest ring first, then enter order.
    std::vector<std::pair<uint64_t, int>> keyed;
    mIndex.visit(x - range, y - range, x + range, y + range, [&](const NetGhost* g) {
        // A ghost on ring 0 with enter number 900 sorts before one on ring 1 with number 5,
        // because the ring outweighs any number below 2^48.
        int ring = chebyshev(x, y, g->x(), g->y());
        if ((kind == 0 || g->kind() == kind) && ring <= range)
            keyed.emplace_back((static_cast<uint64_t>(ring) << 48) | g->enterSeq(), g->id());
    });
    return idsInOrder(keyed);
}

std::vector<int> NetCC::getGhostAtPos(int x, int y, int kind) const {
    std::vector<std::pair<uint64_t, int>> keyed;
    mIndex.visit(x, y, x, y, [&](const NetGhost* g) {
        if ((kind == 0 || g->kind() == kind) && g->x() == x && g->y() == y) keyed.emplace_back(g->enterSeq(), g->id());
    });
    return idsInOrder(keyed);
}

NetGhost* NetCC::nearestOf(int kind, int itemType) {
    NetGhost* self = getMainGhost();
    if (!self) return nullptr;
    int cx = self->x(), cy = self->y();
    NetGhost* best = nullptr;
    long bestD = 0;
    mIndex.visit(cx - kViewRange, cy - kViewRange, cx + kViewRange, cy + kViewRange, [&](NetGhost* g) {
        if (g->id() == mMainId || g->kind() != kind) return;
        if (itemType != 0 && g->NetAttr(net_itemtype).asInt() != itemType) return;
        if (chebyshev(cx, cy, g->x(), g->y()) > kViewRange) return;
        // Inside the square range the squared straight-line distance decides: offset (0, 4) gives
        // 16 and beats (3, 3) with 18, though its ring is larger. Equal distances go to the ghost
        // that entered first.
        long dx = g->x() - cx, dy = g->y() - cy;
        long d = dx * dx + dy * dy;
        if (!best || d < bestD || (d == bestD && g->enterSeq() < best->enterSeq())) {
            best = g;
            bestD = d;
        }
    });
    return best;
}

NetGhost* NetCC::getNearestItem(int itemType) { return nearestOf(GHOST_ITEM, itemType); }
NetGhost* NetCC::getNearestGhost(int kind) { return nearestOf(kind, 0); }

Value NetCC::getBuffDef(int buffId) const {
    auto it = mBuffDefs.find(buffId);
    return it == mBuffDefs.end() ? Value() : it->second;
}

NetGhost* NetCC::addGhost(int id, int kind) { return addGhostAt(id, kind, 0, 0); }

NetGhost* NetCC::addGhostAt(int id, int kind, int x, int y) {
    // A known id gives back its ghost unchanged; the kind and tile passed in are ignored. This
    // comes before the limit check, so it also works with a full table.
    if (mGhosts.count(id)) return mGhosts.at(id).get();
    if (mGhosts.size() >= kMaxGhosts || !tileOk(x, y)) return nullptr;
    auto g = std::make_unique<NetGhost>(id);
    g->setEnterSeq(mNextSeq++);
    g->setAttr(net_type, kind);
    g->setAttr(net_x, x);
    g->setAttr(net_y, y);
    // The index needs the plain pointer, taken before ownership moves into the table. The ghost
    // stays at that address until it is erased.
    NetGhost* raw = g.get();
    mGhosts.emplace(id, std::move(g));
    mIndex.insert(raw, x, y);
    nearChanged();
    return raw;
}

void NetCC::removeGhost(int id) {
    auto it = mGhosts.find(id);
    if (it == mGhosts.end()) return;
    // The manager hears of it while the ghost can still be looked up. The index and name entries
    // go next, since removing them needs the ghost's tile and name; the erase that frees it comes
    // last.
    CCGhostManager::instance().onGhostLeave(id);
    NetGhost& g = *it->second;
    mIndex.remove(&g, g.x(), g.y());
    const Value& name = g.NetAttr(net_name);
    if (name.isString()) indexName(id, name.asString(), "");
    if (id == mMainId) mMainId = 0;
    mGhosts.erase(it);
    nearChanged();
}

void NetCC::moveGhost(NetGhost& g, int x, int y) {
    // The index needs the old tile to find the entry, so it moves before the attributes change.
    // Setting net_x or net_y directly would leave the ghost filed under the wrong tile.
    mIndex.move(&g, g.x(), g.y(), x, y);
    g.setAttr(net_x, x);
    g.setAttr(net_y, y);
    nearChanged();
}

std::vector<uint16_t> NetCC::readKinds() const {
    std::vector<uint16_t> ids;
    for (const auto& [id, reader] : mReaders) ids.push_back(id);
    // The reader table is unordered, so the ids are sorted to give a stable order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void NetCC::setNetMsgListen(uint16_t id, bool on) {
    if (on) mListen.insert(id);
    else mListen.erase(id);
}

void NetCC::setRequestSender(std::function<void(const ByteArray&)> sender) { mSender = std::move(sender); }

void NetCC::sendRequest(const ByteArray& msg) {
    // An empty sender, also one set on purpose, sends requests through the socket.
    if (mSender) return mSender(msg);
    SocketManager::instance().sendPacket(msg);
}

}  // namespace plat
