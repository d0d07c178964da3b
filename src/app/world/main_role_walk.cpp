/*
 * Walks the main role across maps and looks for monsters during hang-up. startAutoMoveToMap stores
 * the goal in the port's CrossMapWalk, searchCrossMapPath fills in the route, and checkAutoMove
 * takes one link per map and then the final leg. MoveToContinueTask acts on _targetNPCName once a
 * walk is over. searchStep keeps its state in _runToIndex, _findToGhostId and _moveAndFinding: it
 * tries spawn points first, then listed ghosts, then asks the server for more.
 */
#include "src/app/world/main_role_walk.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/world/main_role.h"
#include "src/app/world/main_role_hangup.h"

namespace app {

namespace w = plat::world;
using namespace Const;

namespace {
long long manhattan(int ax, int ay, int bx, int by) {
    return std::llabs(static_cast<long long>(ax) - bx) + std::llabs(static_cast<long long>(ay) - by);
}

bool onLinkTile(int x, int y) {
    const plat::NetCCMap* map = plat::NetCC::instance().getMap();
    if (!map) return false;
    return std::any_of(map->links.begin(), map->links.end(), [&](const auto& l) { return l.x == x && l.y == y; });
}
}  // namespace

void MainRoleImpl::startAutoMoveToMap(const std::string& mapId, int x, int y, int flag) {
    auto& p = port();
    // The _mainAvatar calls below have no null test of their own; they rest on updateAttr having
    // succeeded.
    if (p.mabiFlag() || !updateAttr()) return;
    clearAvatarWalk();
    stopAutoFight();
    CrossMapWalk& walk = p.crossWalk();
    walk.mTargetMap = mapId;
    if (p.currentMapId() == mapId) {
        _mainAvatar->startAutoMoveToPos(x, y, flag);
        return;
    }
    walk.mTargetMapX = x;
    walk.mTargetMapY = y;
    if (!searchCrossMapPath()) return;
    walk.mCrossAutoMove = true;
    // The target differs from the current map here, so a successful search has left at least one
    // name and back() is valid.
    if (auto link = p.mapConn(walk.mCrossMapPath.back())) {
        _mainAvatar->startAutoMoveToPos(link->fromX, link->fromY);
        walk.mCrossMapPath.pop_back();
    }
}

// Searches depth first, so the route found need not be the shortest. It is stored backwards,
// target first: going from A through B to C gives {C, B}, and back() is always the next map to
// enter.
bool MainRoleImpl::searchCrossMapPath() {
    auto& p = port();
    CrossMapWalk& walk = p.crossWalk();
    walk.mCrossMapPath.clear();
    struct Node {
        std::string name;
        int parent;
    };
    std::vector<Node> stack{{p.currentMapId(), -1}};
    std::vector<Node> expanded;
    std::unordered_set<std::string> visited;
    while (!stack.empty()) {
        Node node = std::move(stack.back());
        stack.pop_back();
        expanded.push_back(node);
        int pos = static_cast<int>(expanded.size()) - 1;
        if (node.name == walk.mTargetMap) {
            // Parents are indexes into expanded, which only grows, so they stay valid. The start
            // map has parent -1 and is left out of the route.
            for (int i = pos; i >= 0 && expanded[i].parent >= 0; i = expanded[i].parent)
                walk.mCrossMapPath.push_back(expanded[i].name);
            return true;
        }
        // The visited set bounds the search however the graph loops.
        if (const auto* links = p.miniMapConn(node.name))
            for (const auto& next : *links)
                if (visited.insert(next).second) stack.push_back({next, pos});
    }
    return false;
}

// Meant for one call per map entry: each call away from the target map uses up one name of the
// route.
void MainRoleImpl::checkAutoMove() {
    auto& p = port();
    CrossMapWalk& walk = p.crossWalk();
    if (!walk.mCrossAutoMove) return;
    updateAttr();
    if (p.currentMapId() != walk.mTargetMap) {
        // No names left while still on another map: the cross-map walk is given up.
        if (walk.mCrossMapPath.empty()) {
            walk.mCrossAutoMove = false;
            return;
        }
        auto link = p.mapConn(walk.mCrossMapPath.back());
        if (link && _mainAvatar) _mainAvatar->startAutoMoveToPos(link->fromX, link->fromY);
        walk.mCrossMapPath.pop_back();
        return;
    }
    // Cleared before the final leg, so the link-tile test in MoveToContinueTask no longer holds
    // back the end of this walk.
    walk.mCrossAutoMove = false;
    if (_mainAvatar) _mainAvatar->startAutoMoveToPos(walk.mTargetMapX, walk.mTargetMapY, kFinalLegFlag);
}

void MainRoleImpl::MoveToContinueTask() {
    // A leg of a cross-map walk ends on its link tile, and the server then takes the player
    // across: the walk is not over until the map entry comes. On a slow network the leg's
    // last step ends well before it, and the name would be dealt with on the wrong map.
    if (port().crossWalk().mCrossAutoMove && updateAttr() && onLinkTile(mX, mY)) return;
    _readyKeepAttack = false;
    clearAvatarWalk();
    // This value is a marker, not a ghost's name, so it is dealt with before the lookup by name.
    if (_targetNPCName == kAutoFightStart) {
        _targetNPCName.clear();
        startAutoFight(kTagTaskWalk);
        return;
    }
    if (_targetNPCName.empty()) return;
    plat::NetGhost* g = plat::NetCC::instance().findGhostByName(_targetNPCName);
    // The name is kept when no such ghost is found, so a later call can try again.
    if (!g) return;
    if (g->kind() == GHOST_NPC && g->id() > 0) {
        updateAttr();
        // The limit is a squared distance of 8: an offset of (2, 2) is close enough, (3, 0) gives
        // 9 and is not. Out of reach, the name stays set.
        if (tileDist2(mX, mY, g->x(), g->y()) <= kTalkReach2) {
            port().npcTalk(g->id(), "100");
            _targetNPCName.clear();
        }
    } else if (g->kind() == GHOST_MONSTER) {
        _targetNPCName.clear();
        startAutoFight(kTagTaskMonster);
    }
}

// Either pointer may be null. Only the single nearest item and monster are judged; when one is
// rejected, the next nearest is not tried.
std::pair<plat::NetGhost*, plat::NetGhost*> MainRoleImpl::findNearestItemMonster() {
    if (!_mainAvatar) return {nullptr, nullptr};
    auto& p = port();
    auto& cc = plat::NetCC::instance();
    plat::NetGhost* item = p.bagFull() ? nullptr : cc.getNearestItem(0);
    if (item) {
        plat::Value ownerV = item->NetAttr(w::net_item_owner);
        // An owner that is not a number reads as 0, and 0 or less means anyone may pick the item
        // up.
        long long owner = ownerV.isNumber() ? ownerV.asInt64() : 0;
        bool ok = !isSet(item->NetAttr(w::net_state)) && !(item->x() == mX && item->y() == mY) &&
                  (owner <= 0 || owner == mID) && p.pickState(item->NetAttr(w::net_itemtype).asInt());
        if (!ok) item = nullptr;
    }
    plat::NetGhost* mon = cc.getNearestGhost(GHOST_MONSTER);
    if (mon) {
        auto a = getAimGhost(mon->id());
        if (!a || !isTaskTargetMon(*a)) mon = nullptr;
    }
    return {item, mon};
}

std::optional<size_t> MainRoleImpl::RunToMapMonster() {
    auto& p = port();
    std::string map = p.currentMapId();
    // The copy is kept while the map stays the same, because its visit counts steer the choice
    // below.
    if (_mapMonGen.empty() || _curMap != map) {
        std::vector<SpawnPoint> gen = p.mapMonGen();
        // A spawn list that belongs to another map is not taken over.
        if (!gen.empty() && p.mapMonGenId() == map) {
            if (gen.size() > kMaxSpawnPoints) gen.resize(kMaxSpawnPoints);
            _mapMonGen = std::move(gen);
            _curMap = map;
        } else {
            _mapMonGen.clear();
            _curMap.clear();
        }
    }
    if (_mapMonGen.empty()) return std::nullopt;
    updateAttr();
    // With a task monster only its spawns count, chosen by the same visit and distance
    // rule, so the search moves on instead of standing at the first one.
    auto wanted = p.taskTargetMon();
    std::optional<size_t> best;
    for (size_t i = 0; i < _mapMonGen.size(); ++i) {
        const SpawnPoint& s = _mapMonGen[i];
        if (wanted && s.name != *wanted) continue;
        if (s.x == mX && s.y == mY) continue;
        if (!best) {
            best = i;
            continue;
        }
        const SpawnPoint& b = _mapMonGen[*best];
        // Fewer visits win before distance: a point with 0 visits 30 tiles away beats one with 1
        // visit 5 tiles away.
        if (s.visit < b.visit || (s.visit == b.visit && manhattan(s.x, s.y, mX, mY) < manhattan(b.x, b.y, mX, mY)))
            best = i;
    }
    return best;
}

// Also stores the choice in _findToGhostId, which the next searchStep follows up.
std::optional<int> MainRoleImpl::RunToFindMonster() {
    updateAttr();
    _findToGhostId.reset();
    std::optional<long long> bestD;
    for (const auto& [id, g] : _mapGhostList) {
        if (g.x == mX && g.y == mY) continue;
        long long d = manhattan(g.x, g.y, mX, mY);
        if (!bestD || d < *bestD) {
            bestD = d;
            _findToGhostId = id;
        }
    }
    return _findToGhostId;
}

// Returns 1 when this call started a walk and 0 otherwise.
int MainRoleImpl::searchStep() {
    auto& p = port();
    updateAttr();
    auto found = [&] {
        auto [item, mon] = findNearestItemMonster();
        return item || mon;
    };
    // The bounds test covers a spawn list that was replaced by a shorter one after the index was
    // chosen.
    if (_runToIndex && *_runToIndex < _mapMonGen.size()) {
        if (found()) {
            _moveAndFinding = false;
            _runToIndex.reset();
            startAutoFight(kTagFoundAtSpawn);
        } else {
            SpawnPoint& s = _mapMonGen[*_runToIndex];
            if (tileDist2(mX, mY, s.x, s.y) < kSpawnReach2) {
                // Raising the count sends the next search to less visited points first.
                ++s.visit;
                _runToIndex.reset();
            }
        }
        return 0;
    }
    if (_findToGhostId && _mapGhostList.count(*_findToGhostId)) {
        if (found()) {
            _moveAndFinding = false;
            _findToGhostId.reset();
            startAutoFight(kTagFoundListed);
        } else {
            const ListedGhost& g = _mapGhostList[*_findToGhostId];
            if (tileDist2(mX, mY, g.x, g.y) < kListedReach2) {
                // Erasing ends the life of g, so the distance is tested before this.
                _mapGhostList.erase(*_findToGhostId);
                _findToGhostId.reset();
            }
        }
        return 0;
    }
    if (!_moveAndFinding) return 0;
    if (found()) {
        _moveAndFinding = false;
        return 0;
    }
    _runToIndex = RunToMapMonster();
    if (_runToIndex) {
        const SpawnPoint& s = _mapMonGen[*_runToIndex];
        if (_mainAvatar) _mainAvatar->startAutoMoveToPos(s.x, s.y);
        // Reports 1 only if the avatar really began to move.
        return _mainAvatar && _mainAvatar->isAutoMoving() ? 1 : 0;
    }
    if (auto id = RunToFindMonster()) {
        const ListedGhost& g = _mapGhostList[*id];
        if (_mainAvatar) _mainAvatar->startAutoMoveToPos(g.x, g.y);
        return 1;
    }
    // Reached when there is neither a spawn point nor a listed ghost to go to. Once an answer has
    // come and the list is still empty, the search ends.
    if (!p.mapGhostReq() && p.wanderFight()) p.reqFindMapGhost(p.currentMapId(), kFindMapGhostCount);
    else if (p.mapGhostRes()) _moveAndFinding = false;
    return 0;
}

}  // namespace app
