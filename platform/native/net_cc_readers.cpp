/*
 * Turns each supported world message into changes of NetCC's state. A typical reader parses the
 * body, checks ids and tiles against the current map and ghost table, and only then writes, so a
 * dropped message leaves the state as it was. After writing, many readers notify CCGhostManager
 * for the drawn side, and some raise Lua events for scripts. Entering a map replaces the map and
 * clears the ghosts, so later messages are judged against the new grid.
 */
#include "platform/native/net_cc_readers.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"

namespace plat {

using namespace world;

namespace {
int chebyshev(int x0, int y0, int x1, int y1) { return std::max(std::abs(x1 - x0), std::abs(y1 - y0)); }

// Returns nothing, so that a reader can log the reason and leave in one statement.
void drop(uint16_t id, const std::string& why) {
    log::debug("NetCC: " + std::string(messageName(id)) + " dropped: " + why);
}

// A map file name from the server becomes "map/<name>.map"; anything that could climb
// out of the map folder or name a device is refused.
std::optional<std::string> mapPath(const std::string& file) {
    // Single dots are allowed by the character check below, so two in a row need their own test.
    // Slashes, backslashes and colons fail that check.
    if (file.empty() || file.size() > 64 || file.find("..") != std::string::npos) return std::nullopt;
    for (char c : file) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return std::nullopt;
    }
    // Both "town" and "town.map" give "map/town.map". A bare ".map" is too short to count as
    // having an extension and becomes "map/.map.map".
    bool hasExt = file.size() > 4 && file.compare(file.size() - 4, 4, ".map") == 0;
    return "map/" + file + (hasExt ? "" : ".map");
}

}  // namespace

// One reader per message kind the layer reads. Each drops what it cannot trust.
void NetCCReaders::install(NetCC& cc) {
    // The readers are stored inside the NetCC they point to. That object is never destroyed, so
    // the captured pointer stays valid.
    NetCC* net = &cc;
    auto& mReaders = cc.mReaders;
    using namespace msg;
    // onMessage has already consumed the id, so this and the other readers start at the first
    // field of the body.
    mReaders[cNotifyMapEnter] = [net](ByteArray& b) { enterMap(*net, b); };

    mReaders[cNotifyMapOption] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readMapOption(b, &why);
        if (!m) return drop(cNotifyMapOption, why);
        // Options name their map, so a message for another map, or one that comes before any map,
        // is not applied to the wrong switches.
        if (!net->mMap || m->mapId != net->mMap->mapId) return drop(cNotifyMapOption, "not the current map");
        // The seven bytes are the switches from pk-prohibit to fight-state, in order.
        for (int i = 0; i < 7; ++i) net->mMap->switches[map_pkprohibit + i] = m->flags[i];
    };

    mReaders[cNotifyMapConn] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readMapConn(b, &why);
        if (!m) return drop(cNotifyMapConn, why);
        if (!net->mMap || m->mapId != net->mMap->mapId) return drop(cNotifyMapConn, "not the current map");
        // Checked before the old exit is erased, so that a bad tile does not cost the map the exit
        // it already had.
        if (!net->tileOk(m->fromX, m->fromY)) return drop(cNotifyMapConn, "exit tile outside the map");
        constexpr size_t kMaxLinks = 64;
        auto same = [&](const MapLink& l) { return l.destMapId == m->destMapId; };
        // There is one exit per destination map, and a newer message replaces the older one.
        // Erasing first also lets a full list take an update: 64 exits drop to 63 and the new one
        // fits. A new destination erases nothing and is refused at 64.
        net->mMap->links.erase(std::remove_if(net->mMap->links.begin(), net->mMap->links.end(), same), net->mMap->links.end());
        if (net->mMap->links.size() >= kMaxLinks) return drop(cNotifyMapConn, "too many exits");
        // The size is held between 0 and 8, so 20 is stored as 8. Only the tile on this map is
        // checked against the grid; desX and desY are stored as they come.
        net->mMap->links.push_back({m->fromX, m->fromY, std::clamp(m->size, 0, 8), m->destMapId, m->desX, m->desY});
        CCGhostManager::instance().onLinksChanged();
    };

    mReaders[cNotifyHPMPChange] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readHPMPChange(b, &why);
        if (!m) return drop(cNotifyHPMPChange, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyHPMPChange, "unknown entity");
        // The four values are stored as received; unlike the injury reader, nothing is limited
        // here.
        g->setAttr(net_hp, m->hp);
        g->setAttr(net_mp, m->mp);
        g->setAttr(net_maxhp, m->maxhp);
        g->setAttr(net_maxmp, m->maxmp);
    };

    mReaders[cNotifyInjury] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readInjury(b, &why);
        if (!m) return drop(cNotifyInjury, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyInjury, "unknown entity");
        // Damage may carry a value below zero: an hp of -12 is stored as 0.
        g->setAttr(net_hp, std::max(0, m->hp));
        g->setAttr(net_power, std::max(0, m->power));
        // Raised after the new hp and power are set, so a listener that looks up the own ghost
        // finds the values after the hit. Hits on other ghosts raise no event.
        if (g->id() == net->mMainId) LuaEventListener::instance().raise(native_event::LUAEVENT_ON_ATTACKED, {m->flags});
    };

    mReaders[cNotifyForceMove] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readForceMove(b, &why);
        if (!m) return drop(cNotifyForceMove, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyForceMove, "unknown entity");
        if (!net->tileOk(m->x, m->y)) return drop(cNotifyForceMove, "tile outside the map");
        // Goes through moveGhost rather than setAttr, so that the spatial index and the near list
        // follow the jump. The manager is told last, when tile and direction are both final.
        net->moveGhost(*g, m->x, m->y);
        g->setAttr(net_dir, m->dir);
        CCGhostManager::instance().onGhostPlaced(*g, true);
    };

    // The body is not read; the arrival of the message is the whole signal.
    mReaders[cNotifyCharacterLoad] = [](ByteArray&) { CCGhostManager::instance().onCharacterLoad(); };

    mReaders[cNotifyAvatarChange] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readAvatarChange(b, &why);
        if (!m) return drop(cNotifyAvatarChange, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyAvatarChange, "unknown entity");
        // The index is updated while the ghost still carries its old name. After the net_name
        // write below, the old entry could no longer be found.
        net->indexName(g->id(), g->NetAttr(net_name).toString(), m->name);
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
        // One call after all the attributes are written, so the manager sees the complete new look
        // and not a half-changed one.
        CCGhostManager::instance().onGhostLooksChanged(*g);
    };

    mReaders[cNotifyPowerChange] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readPowerChange(b, &why);
        if (!m) return drop(cNotifyPowerChange, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyPowerChange, "unknown entity");
        g->setAttr(net_power, m->power);
        g->setAttr(net_maxpower, m->maxPower);
    };

    mReaders[cNotifyGhostEnter] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostEnter(b, &why);
        if (!m) return drop(cNotifyGhostEnter, why);
        // Ids are kept as positive ints. 0 is reserved because mMainId uses it for "no own
        // character", and 0x80000000 or more does not fit a 32-bit int.
        if (m->id == 0 || m->id > 0x7FFFFFFF) return drop(cNotifyGhostEnter, "entity id out of range");
        int id = static_cast<int>(m->id);
        // addGhostAt would hand back the existing ghost for a known id, and the lines below would
        // then overwrite it, so duplicates stop here.
        if (net->getGhostByID(id)) return drop(cNotifyGhostEnter, "duplicate entity id");
        // There is one own character at a time. The next can enter once mMainId is 0 again, as
        // after remAllNetGhost on a map change.
        if (m->kind == GHOST_THIS && net->mMainId != 0) return drop(cNotifyGhostEnter, "a second own character");
        // Fails for a tile off the map or a full table; nothing has been added in that case.
        NetGhost* g = net->addGhostAt(id, m->kind, m->x, m->y);
        if (!g) return drop(cNotifyGhostEnter, why.empty() ? "tile outside the map or table full" : why);
        net->applyAttrs(*g, m->attrs);
        g->setAttr(net_dir, m->dir);
        net->indexName(id, "", m->name);
        g->setAttr(net_name, m->name);
        if (m->kind == GHOST_THIS) {
            net->mMainId = id;
            // Adding the ghost already marked the near list stale, but the centre it is measured
            // from changes only now, so it is marked again. The own ghost must also drop out of
            // its own near list.
            net->nearChanged();
            if (net->mMap) {
                net->mMap->Attached = true;
                // The grid learns where the own character came in; a map without a usable file
                // depends on this tile.
                net->mMap->grid.setEntryTile(m->x, m->y);
            }
        }
        CCGhostManager::instance().onGhostEnter(*g);
        // Events come last, when the ghost is complete and the manager knows it. They carry the
        // id, and g is not used after the first one, since a listener may change the ghost table.
        // The own character raises neither event.
        if (m->kind != GHOST_THIS) {
            LuaEventListener::instance().raise(native_event::LUAEVENT_AFTER_ADD_NET_GHOST, {id});
            LuaEventListener::instance().raise(native_event::LUAEVENT_MAP_MEET, {id});
        }
    };

    mReaders[cNotifyGroundItem] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGroundItem(b, &why);
        if (!m) return drop(cNotifyGroundItem, why);
        // The same id rules as for entering ghosts, because items share the one ghost table.
        if (m->id == 0 || m->id > 0x7FFFFFFF) return drop(cNotifyGroundItem, "entity id out of range");
        int id = static_cast<int>(m->id);
        if (net->getGhostByID(id)) return drop(cNotifyGroundItem, "duplicate entity id");
        // The kind is fixed to GHOST_ITEM rather than read, which is what lets getNearestItem find
        // the ghost.
        NetGhost* g = net->addGhostAt(id, GHOST_ITEM, m->x, m->y);
        if (!g) return drop(cNotifyGroundItem, "tile outside the map or table full");
        net->indexName(id, "", m->name);
        g->setAttr(net_name, m->name);
        // Type and owner are set before the manager and the events, so both see a finished item.
        g->setAttr(net_itemtype, m->itemType);
        g->setAttr(net_item_owner, static_cast<double>(m->owner));
        CCGhostManager::instance().onGhostEnter(*g);
        LuaEventListener::instance().raise(native_event::LUAEVENT_AFTER_ADD_NET_GHOST, {id});
        LuaEventListener::instance().raise(native_event::LUAEVENT_MAP_MEET, {id});
    };

    mReaders[cNotifyGhostLeave] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostLeave(b, &why);
        if (!m) return drop(cNotifyGhostLeave, why);
        int id = static_cast<int>(m->id);
        if (!net->getGhostByID(id)) return drop(cNotifyGhostLeave, "unknown entity");
        // Other code relies on the own ghost staying for as long as the map does; it goes when the
        // whole table is cleared.
        if (id == net->mMainId) return drop(cNotifyGhostLeave, "the own character does not leave view");
        // Raised before the removal, so that listeners can still look the ghost up by its id.
        LuaEventListener::instance().raise(native_event::LUAEVENT_MAP_BYE, {id});
        net->removeGhost(id);
    };

    mReaders[cNotifyGhostStep] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostStep(b, &why);
        if (!m) return drop(cNotifyGhostStep, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostStep, "unknown entity");
        // The own ghost is moved by its walk and corrected by the walk-step result, so a step
        // message for it would compete with both.
        if (g->id() == net->mMainId) return drop(cNotifyGhostStep, "the own character steps by its own walk");
        if (!net->tileOk(m->fromX, m->fromY) || !net->tileOk(m->toX, m->toY)) return drop(cNotifyGhostStep, "tile outside the map");
        int dir = dirToward(m->fromX, m->fromY, m->toX, m->toY);
        // Steps may cover up to two tiles on either axis: (3, 3) to (5, 4) has distance 2 and
        // passes, (3, 3) to (6, 3) has 3 and is dropped.
        if (chebyshev(m->fromX, m->fromY, m->toX, m->toY) > 2) return drop(cNotifyGhostStep, "step too long");
        // The index uses the ghost's stored tile as the old one. The message's starting tile
        // serves the length check, the direction and the manager's call.
        net->moveGhost(*g, m->toX, m->toY);
        // A negative direction means there is none to take, and the ghost keeps facing as before.
        if (dir >= 0) g->setAttr(net_dir, dir);
        CCGhostManager::instance().onGhostStep(*g, m->fromX, m->fromY, m->mode == 2);
    };

    mReaders[cNotifyGhostTurn] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostTurn(b, &why);
        if (!m) return drop(cNotifyGhostTurn, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostTurn, "unknown entity");
        // Only the facing changes, so the index and the near list stay valid.
        g->setAttr(net_dir, m->dir);
        CCGhostManager::instance().onGhostTurn(*g);
    };

    mReaders[cNotifyGhostAction] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostAction(b, &why);
        if (!m) return drop(cNotifyGhostAction, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostAction, "unknown entity");
        g->setAttr(net_dir, m->dir);
        // Action 2 becomes the magic state; every other number becomes an attack. The direction is
        // set first, so the manager finds the ghost already turned.
        CCGhostManager::instance().onGhostAction(*g, m->action == 2 ? STATE_MAGIC : STATE_ATTACK, m->skill,
                                                 static_cast<int>(m->target));
    };

    mReaders[cNotifyGhostDie] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostDie(b, &why);
        if (!m) return drop(cNotifyGhostDie, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostDie, "unknown entity");
        // A repeated death message stops here, so that onGhostDie is not run again for a ghost
        // already marked dead.
        if (g->NetAttr(net_dead).truthy() && g->NetAttr(net_dead).asBool()) return drop(cNotifyGhostDie, "already dead");
        // The ghost is marked, not removed: it stays in the table and index until it leaves or the
        // table is cleared.
        g->setAttr(net_dead, true);
        g->setAttr(net_hp, 0);
        CCGhostManager::instance().onGhostDie(*g);
    };

    mReaders[cNotifyGhostAttr] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostAttr(b, &why);
        if (!m) return drop(cNotifyGhostAttr, why);
        NetGhost* g = net->getGhostByID(static_cast<int>(m->id));
        if (!g) return drop(cNotifyGhostAttr, "unknown entity");
        // applyAttrs skips id, kind and tile, so this message cannot move a ghost behind the
        // index's back. A changed name is filed again there.
        net->applyAttrs(*g, m->attrs);
        CCGhostManager::instance().onGhostLooksChanged(*g);
    };

    mReaders[cNotifyBuffDef] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readBuffDef(b, &why);
        if (!m) return drop(cNotifyBuffDef, why);
        // The limit applies only to new ids; a known buff can be redefined even when the table is
        // full.
        if (!net->mBuffDefs.count(m->id) && net->mBuffDefs.size() >= NetCC::kMaxBuffDefs) return drop(cNotifyBuffDef, "table full");
        net->mBuffDefs[m->id] = Value(ValueMap{{"id", m->id}, {"name", m->name}, {"icon", m->icon}, {"desp", m->desp},
                                          {"type", m->type}, {"ui", m->ui}, {"uisort", m->uisort},
                                          {"timemax", m->timemax}});
    };

    mReaders[cNotifyGhostStatus] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readGhostStatus(b, &why);
        if (!m) return drop(cNotifyGhostStatus, why);
        // The test for 0 matters: without an own character, a message with id 0 would otherwise
        // match mMainId.
        if (net->mMainId == 0 || static_cast<int>(m->id) != net->mMainId) return drop(cNotifyGhostStatus, "not the own character");
        // Nothing is stored here; the status lives only in the event's arguments.
        LuaEventListener::instance().raise(native_event::LUAEVENT_MAINROLE_STATUS, {m->statusid, m->dura, m->param});
    };

    mReaders[cResWalkStep] = [net](ByteArray& b) {
        std::string why;
        auto m = wmsg::readWalkStepResult(b, &why);
        if (!m) return drop(cResWalkStep, why);
        NetGhost* own = net->getMainGhost();
        if (!own) return drop(cResWalkStep, "no own character");
        // Result 0 needs no correction, so its tile is neither checked nor used. Any other result
        // puts the own ghost on the tile the server names.
        if (m->result == 0) return;
        if (!net->tileOk(m->x, m->y)) return drop(cResWalkStep, "tile outside the map");
        net->moveGhost(*own, m->x, m->y);
        own->setAttr(net_dir, m->dir);
        CCGhostManager::instance().onGhostPlaced(*own, true);
    };
}

// Fields: map id, three ints, mini-map id, map file, map name, two ints, wander flag.
void NetCCReaders::enterMap(NetCC& cc, ByteArray& msg) {
    ValueList f = msg.getValues("ziiiizziii");
    // The reader uses fields up to f[9], so all ten must be there before one is touched.
    if (msg.isShort() || f.size() < 10) return drop(msg::cNotifyMapEnter, "short message");
    if (f[0].toString().empty()) return drop(msg::cNotifyMapEnter, "no map id");
    // The new map is built apart from the current one, so a message refused above leaves the old
    // map and its ghosts in place.
    auto map = std::make_unique<NetCCMap>();
    map->mapId = f[0].toString();
    map->miniMapId = f[4].asInt();
    map->mapFile = f[5].toString();
    map->mapName = f[6].toString();
    map->wanderFight = f[9].asInt();
    map->switches[map_wanderfight] = map->wanderFight > 0 ? 1 : 0;
    // A file that cannot be used does not stop the entry; the map then gets the fallback grid.
    loadMapFile(*map);
    // A new map: the ghosts of the old one are gone; the server sends the new view.
    cc.remAllNetGhost();
    // The ghosts are cleared while the old map is still current, then the map is replaced, and
    // only then is the manager told, so getMap gives it the new one. Attached stays false until
    // the own character enters.
    cc.mMap = std::move(map);
    CCGhostManager::instance().onMapEntered();
}

// Leaves the map with a grid either way. fileLoaded becomes true only when the file was read and
// parsed.
void NetCCReaders::loadMapFile(NetCCMap& map) {
    auto path = mapPath(map.mapFile);
    std::string error = "bad map file name";
    if (path) {
        std::vector<uint8_t> bytes;
        if (FileUtils::instance().isFileExist(*path)) bytes = FileUtils::instance().getDataFromFile(*path);
        // An empty file is reported as missing too. With bytes at hand the text is cleared, and
        // fromBytes receives it to fill in its own reason.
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

}  // namespace plat
