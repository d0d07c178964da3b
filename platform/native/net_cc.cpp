#include "platform/native/net_cc.h"

#include <algorithm>
#include <cmath>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/world_messages.h"
#include "platform/net/message_table.h"
#include "platform/net/socket_manager.h"

namespace plat {

using namespace world;

namespace {
void drop(uint16_t id, const std::string& why) {
    log::debug("NetCC: " + std::string(messageName(id)) + " dropped: " + why);
}

// A map file name from the server becomes "map/<name>.map"; anything that could climb
// out of the map folder or name a device is refused.
std::optional<std::string> mapPath(const std::string& file) {
    if (file.empty() || file.size() > 64 || file.find("..") != std::string::npos) return std::nullopt;
    for (char c : file) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return std::nullopt;
    }
    bool hasExt = file.size() > 4 && file.compare(file.size() - 4, 4, ".map") == 0;
    return "map/" + file + (hasExt ? "" : ".map");
}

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

NetCC::NetCC() { installReaders(); }

void NetCC::initClient() {
    remAllNetGhost();
    mMap.reset();
    mBuffDefs.clear();
}

void NetCC::remAllNetGhost() {
    CCGhostManager::instance().remAllPixesGhost();
    mGhosts.clear();
    mByName.clear();
    mIndex.clear();
    mMainId = 0;
    if (mMap) mMap->Attached = false;
}

bool NetCC::onMessage(const ByteArray& in) {
    ByteArray msg = in;
    msg.rewind();
    unsigned id = msg.readUShort();
    if (msg.isShort()) return false;
    auto it = mReaders.find(static_cast<uint16_t>(id));
    if (it == mReaders.end()) return false;
    it->second(msg);
    return true;
}

// One reader per message kind the layer reads. Each drops what it cannot trust.
void NetCC::installReaders() {
    using namespace msg;
    mReaders[cNotifyMapEnter] = [this](ByteArray& b) { enterMap(b); };

    mReaders[cNotifyMapOption] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readMapOption(b, &why);
        if (!m) return drop(cNotifyMapOption, why);
        if (!mMap || m->mapId != mMap->mapId) return drop(cNotifyMapOption, "not the current map");
        // The seven bytes are the switches from pk-prohibit to fight-state, in order.
        for (int i = 0; i < 7; ++i) mMap->switches[map_pkprohibit + i] = m->flags[i];
    };

    mReaders[cNotifyMapConn] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readMapConn(b, &why);
        if (!m) return drop(cNotifyMapConn, why);
        if (!mMap || m->mapId != mMap->mapId) return drop(cNotifyMapConn, "not the current map");
        if (!tileOk(m->fromX, m->fromY)) return drop(cNotifyMapConn, "exit tile outside the map");
        constexpr size_t kMaxLinks = 64;
        auto same = [&](const MapLink& l) { return l.destMapId == m->destMapId; };
        mMap->links.erase(std::remove_if(mMap->links.begin(), mMap->links.end(), same), mMap->links.end());
        if (mMap->links.size() >= kMaxLinks) return drop(cNotifyMapConn, "too many exits");
        mMap->links.push_back({m->fromX, m->fromY, std::clamp(m->size, 0, 8), m->destMapId, m->desX, m->desY});
        CCGhostManager::instance().onLinksChanged();
    };

    mReaders[cNotifyHPMPChange] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readHPMPChange(b, &why);
        if (!m) return drop(cNotifyHPMPChange, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyHPMPChange, "unknown entity");
        g->setAttr(net_hp, m->hp);
        g->setAttr(net_mp, m->mp);
        g->setAttr(net_maxhp, m->maxhp);
        g->setAttr(net_maxmp, m->maxmp);
    };

    mReaders[cNotifyInjury] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readInjury(b, &why);
        if (!m) return drop(cNotifyInjury, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyInjury, "unknown entity");
        g->setAttr(net_hp, std::max(0, m->hp));
        g->setAttr(net_power, std::max(0, m->power));
        if (g->id() == mMainId) LuaEventListener::instance().raise(native_event::LUAEVENT_ON_ATTACKED, {m->flags});
    };

    mReaders[cNotifyForceMove] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readForceMove(b, &why);
        if (!m) return drop(cNotifyForceMove, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyForceMove, "unknown entity");
        if (!tileOk(m->x, m->y)) return drop(cNotifyForceMove, "tile outside the map");
        moveGhost(*g, m->x, m->y);
        g->setAttr(net_dir, m->dir);
        CCGhostManager::instance().onGhostPlaced(*g, true);
    };

    mReaders[cNotifyCharacterLoad] = [](ByteArray&) { CCGhostManager::instance().onCharacterLoad(); };

    mReaders[cNotifyAvatarChange] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readAvatarChange(b, &why);
        if (!m) return drop(cNotifyAvatarChange, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyAvatarChange, "unknown entity");
        indexName(g->id(), g->NetAttr(net_name).toString(), m->name);
        g->setAttr(net_cloth, m->cloth);
        g->setAttr(net_weapon, m->weapon);
        g->setAttr(net_mount, m->mount);
        g->setAttr(net_name, m->name);
        g->setAttr(net_love_name, m->partner);
        g->setAttr(net_wing, m->wing);
        g->setAttr(net_fabao, m->fabao);
        g->setAttr(net_fashion, m->fashion);
        g->setAttr(net_zslevel, m->zslevel);
        g->setAttr(net_bemonster, m->bemonster);
        g->setAttr(net_low, m->low);
        CCGhostManager::instance().onGhostLooksChanged(*g);
    };

    mReaders[cNotifyPowerChange] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readPowerChange(b, &why);
        if (!m) return drop(cNotifyPowerChange, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyPowerChange, "unknown entity");
        g->setAttr(net_power, m->power);
        g->setAttr(net_maxpower, m->maxPower);
    };

    mReaders[cNotifyGhostEnter] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostEnter(b, &why);
        if (!m) return drop(cNotifyGhostEnter, why);
        if (m->id == 0 || m->id > 0x7FFFFFFF) return drop(cNotifyGhostEnter, "entity id out of range");
        int id = static_cast<int>(m->id);
        if (getGhostByID(id)) return drop(cNotifyGhostEnter, "duplicate entity id");
        if (m->kind == GHOST_THIS && mMainId != 0) return drop(cNotifyGhostEnter, "a second own character");
        NetGhost* g = addGhostAt(id, m->kind, m->x, m->y);
        if (!g) return drop(cNotifyGhostEnter, why.empty() ? "tile outside the map or table full" : why);
        applyAttrs(*g, m->attrs);
        g->setAttr(net_dir, m->dir);
        indexName(id, "", m->name);
        g->setAttr(net_name, m->name);
        if (m->kind == GHOST_THIS) {
            mMainId = id;
            if (mMap) {
                mMap->Attached = true;
                mMap->grid.setEntryTile(m->x, m->y);
            }
        }
        CCGhostManager::instance().onGhostEnter(*g);
        if (m->kind != GHOST_THIS) {
            LuaEventListener::instance().raise(native_event::LUAEVENT_AFTER_ADD_NET_GHOST, {id});
            LuaEventListener::instance().raise(native_event::LUAEVENT_MAP_MEET, {id});
        }
    };

    mReaders[cNotifyGroundItem] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGroundItem(b, &why);
        if (!m) return drop(cNotifyGroundItem, why);
        if (m->id == 0 || m->id > 0x7FFFFFFF) return drop(cNotifyGroundItem, "entity id out of range");
        int id = static_cast<int>(m->id);
        if (getGhostByID(id)) return drop(cNotifyGroundItem, "duplicate entity id");
        NetGhost* g = addGhostAt(id, GHOST_ITEM, m->x, m->y);
        if (!g) return drop(cNotifyGroundItem, "tile outside the map or table full");
        indexName(id, "", m->name);
        g->setAttr(net_name, m->name);
        g->setAttr(net_itemtype, m->itemType);
        g->setAttr(net_item_owner, static_cast<double>(m->owner));
        CCGhostManager::instance().onGhostEnter(*g);
        LuaEventListener::instance().raise(native_event::LUAEVENT_AFTER_ADD_NET_GHOST, {id});
        LuaEventListener::instance().raise(native_event::LUAEVENT_MAP_MEET, {id});
    };

    mReaders[cNotifyGhostLeave] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostLeave(b, &why);
        if (!m) return drop(cNotifyGhostLeave, why);
        int id = static_cast<int>(m->id);
        if (!getGhostByID(id)) return drop(cNotifyGhostLeave, "unknown entity");
        if (id == mMainId) return drop(cNotifyGhostLeave, "the own character does not leave view");
        LuaEventListener::instance().raise(native_event::LUAEVENT_MAP_BYE, {id});
        removeGhost(id);
    };

    mReaders[cNotifyGhostStep] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostStep(b, &why);
        if (!m) return drop(cNotifyGhostStep, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostStep, "unknown entity");
        if (g->id() == mMainId) return drop(cNotifyGhostStep, "the own character steps by its own walk");
        if (!tileOk(m->fromX, m->fromY) || !tileOk(m->toX, m->toY)) return drop(cNotifyGhostStep, "tile outside the map");
        int dir = dirToward(m->fromX, m->fromY, m->toX, m->toY);
        if (chebyshev(m->fromX, m->fromY, m->toX, m->toY) > 2) return drop(cNotifyGhostStep, "step too long");
        moveGhost(*g, m->toX, m->toY);
        if (dir >= 0) g->setAttr(net_dir, dir);
        CCGhostManager::instance().onGhostStep(*g, m->fromX, m->fromY, m->mode == 2);
    };

    mReaders[cNotifyGhostTurn] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostTurn(b, &why);
        if (!m) return drop(cNotifyGhostTurn, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostTurn, "unknown entity");
        g->setAttr(net_dir, m->dir);
        CCGhostManager::instance().onGhostTurn(*g);
    };

    mReaders[cNotifyGhostAction] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostAction(b, &why);
        if (!m) return drop(cNotifyGhostAction, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostAction, "unknown entity");
        g->setAttr(net_dir, m->dir);
        CCGhostManager::instance().onGhostAction(*g, m->action == 2 ? STATE_MAGIC : STATE_ATTACK, m->skill,
                                                 static_cast<int>(m->target));
    };

    mReaders[cNotifyGhostDie] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostDie(b, &why);
        if (!m) return drop(cNotifyGhostDie, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostDie, "unknown entity");
        if (g->NetAttr(net_dead).truthy() && g->NetAttr(net_dead).asBool()) return drop(cNotifyGhostDie, "already dead");
        g->setAttr(net_dead, true);
        g->setAttr(net_hp, 0);
        CCGhostManager::instance().onGhostDie(*g);
    };

    mReaders[cNotifyGhostAttr] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostAttr(b, &why);
        if (!m) return drop(cNotifyGhostAttr, why);
        NetGhost* g = getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostAttr, "unknown entity");
        applyAttrs(*g, m->attrs);
        CCGhostManager::instance().onGhostLooksChanged(*g);
    };

    mReaders[cNotifyBuffDef] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readBuffDef(b, &why);
        if (!m) return drop(cNotifyBuffDef, why);
        if (!mBuffDefs.count(m->id) && mBuffDefs.size() >= kMaxBuffDefs) return drop(cNotifyBuffDef, "table full");
        mBuffDefs[m->id] = Value(ValueMap{{"id", m->id}, {"name", m->name}, {"icon", m->icon}, {"desp", m->desp},
                                          {"type", m->type}, {"ui", m->ui}, {"uisort", m->uisort},
                                          {"timemax", m->timemax}});
    };

    mReaders[cNotifyGhostStatus] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostStatus(b, &why);
        if (!m) return drop(cNotifyGhostStatus, why);
        if (mMainId == 0 || static_cast<int>(m->id) != mMainId) return drop(cNotifyGhostStatus, "not the own character");
        LuaEventListener::instance().raise(native_event::LUAEVENT_MAINROLE_STATUS, {m->statusid, m->dura, m->param});
    };

    mReaders[cResWalkStep] = [this](ByteArray& b) {
        std::string why;
        auto m = wmsg::readWalkStepResult(b, &why);
        if (!m) return drop(cResWalkStep, why);
        NetGhost* self = getMainGhost();
        if (!self) return drop(cResWalkStep, "no own character");
        if (m->result == 0) return;
        if (!tileOk(m->x, m->y)) return drop(cResWalkStep, "tile outside the map");
        moveGhost(*self, m->x, m->y);
        self->setAttr(net_dir, m->dir);
        CCGhostManager::instance().onGhostPlaced(*self, true);
    };
}

// Fields: map id, three ints, mini-map id, map file, map name, two ints, wander flag.
void NetCC::enterMap(ByteArray& msg) {
    ValueList f = msg.getValues("ziiiizziii");
    if (msg.isShort() || f.size() < 10) return drop(msg::cNotifyMapEnter, "short message");
    if (f[0].toString().empty()) return drop(msg::cNotifyMapEnter, "no map id");
    auto map = std::make_unique<NetCCMap>();
    map->mapId = f[0].toString();
    map->miniMapId = f[4].asInt();
    map->mapFile = f[5].toString();
    map->mapName = f[6].toString();
    map->wanderFight = f[9].asInt();
    map->switches[map_wanderfight] = map->wanderFight > 0 ? 1 : 0;
    loadMapFile(*map);
    // A new map: the ghosts of the old one are gone; the server sends the new view.
    remAllNetGhost();
    mMap = std::move(map);
    CCGhostManager::instance().onMapEntered();
}

void NetCC::loadMapFile(NetCCMap& map) {
    auto path = mapPath(map.mapFile);
    std::string error = "bad map file name";
    if (path) {
        std::vector<uint8_t> bytes;
        if (FileUtils::instance().isFileExist(*path)) bytes = FileUtils::instance().getDataFromFile(*path);
        error = bytes.empty() ? "missing" : "";
        if (!bytes.empty()) {
            auto grid = MapGrid::fromBytes(bytes, &error);
            if (grid) {
                map.grid = std::move(*grid);
                map.fileLoaded = true;
                return;
            }
        }
    }
    log::error("map " + map.mapId + ": map file \"" + map.mapFile + "\" unusable (" + error +
               "); nothing is walkable beyond the entry tile");
    map.grid = MapGrid::fallback();
}

void NetCC::setMapGridForTest(MapGrid grid) {
    if (!mMap) return;
    mMap->grid = std::move(grid);
    mMap->fileLoaded = true;
    CCGhostManager::instance().onMapEntered();
}

bool NetCC::tileOk(int x, int y) const { return mMap ? mMap->grid.contains(x, y) : (x >= 0 && y >= 0 && x < MapGrid::kMaxSide && y < MapGrid::kMaxSide); }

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
    for (int id : it->second) {
        NetGhost* g = getGhostByID(id);
        if (g && (!best || g->enterSeq() < best->enterSeq())) best = g;
    }
    return best;
}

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

std::vector<int> NetCC::getNearGhost(int kind) const {
    std::vector<std::pair<uint64_t, int>> keyed;
    auto self = mGhosts.find(mMainId);
    if (self == mGhosts.end()) {
        for (const auto& [id, g] : mGhosts)
            if (kind == 0 || g->kind() == kind) keyed.emplace_back(g->enterSeq(), id);
    } else {
        int cx = self->second->x(), cy = self->second->y();
        mIndex.visit(cx - kViewRange, cy - kViewRange, cx + kViewRange, cy + kViewRange, [&](const NetGhost* g) {
            if (g->id() != mMainId && (kind == 0 || g->kind() == kind) && chebyshev(cx, cy, g->x(), g->y()) <= kViewRange)
                keyed.emplace_back(g->enterSeq(), g->id());
        });
    }
    return idsInOrder(keyed);
}

std::vector<int> NetCC::getGhostsAroundPos(int x, int y, int kind, int range) const {
    range = std::clamp(range, 0, kViewRange * 2);
    // The ring goes into the high bits of the key: nearest ring first, then enter order.
    std::vector<std::pair<uint64_t, int>> keyed;
    mIndex.visit(x - range, y - range, x + range, y + range, [&](const NetGhost* g) {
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
    if (mGhosts.count(id)) return mGhosts.at(id).get();
    if (mGhosts.size() >= kMaxGhosts || !tileOk(x, y)) return nullptr;
    auto g = std::make_unique<NetGhost>(id);
    g->setEnterSeq(mNextSeq++);
    g->setAttr(net_type, kind);
    g->setAttr(net_x, x);
    g->setAttr(net_y, y);
    NetGhost* raw = g.get();
    mGhosts.emplace(id, std::move(g));
    mIndex.insert(raw, x, y);
    return raw;
}

void NetCC::removeGhost(int id) {
    auto it = mGhosts.find(id);
    if (it == mGhosts.end()) return;
    CCGhostManager::instance().onGhostLeave(id);
    NetGhost& g = *it->second;
    mIndex.remove(&g, g.x(), g.y());
    const Value& name = g.NetAttr(net_name);
    if (name.isString()) indexName(id, name.asString(), "");
    if (id == mMainId) mMainId = 0;
    mGhosts.erase(it);
}

void NetCC::moveGhost(NetGhost& g, int x, int y) {
    mIndex.move(&g, g.x(), g.y(), x, y);
    g.setAttr(net_x, x);
    g.setAttr(net_y, y);
}

std::vector<uint16_t> NetCC::readKinds() const {
    std::vector<uint16_t> ids;
    for (const auto& [id, reader] : mReaders) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void NetCC::setNetMsgListen(uint16_t id, bool on) {
    if (on) mListen.insert(id);
    else mListen.erase(id);
}

void NetCC::setRequestSender(std::function<void(const ByteArray&)> sender) { mSender = std::move(sender); }

void NetCC::sendRequest(const ByteArray& msg) {
    if (mSender) return mSender(msg);
    auto& sock = SocketManager::instance();
    ByteArray& out = sock.getSendByteArray();
    out.clear();
    for (uint8_t byte : msg.bytes()) out.writeByte(byte);
    sock.sendPacket();
}

}  // namespace plat
