/*
 * Answers the game scene's questions about targets from the native entity tables and sends its
 * skill casts through the net client. The aim is kept as a bare id and looked up again at each
 * use, so an entity that has gone yields no record instead of a stale pointer.
 */
#include "src/app/scenes/main_role_bridge.h"

#include <cmath>

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/net/net_client.h"
#include "src/app/world/main_role_services.h"

namespace app::main_role_bridge {

namespace {
int gAim = 0;
// The plain attack of every job until the controller picks the job's own.
constexpr int kPlainAttack = 100;
}  // namespace

// The record is a copy taken at the time of the call: it does not follow the entity's later moves
// or HP changes. Zero and negative ids mean no target.
std::optional<AimGhost> getAimGhost(int id) {
    if (id <= 0) return std::nullopt;
    plat::NetGhost* g = plat::NetCC::instance().getGhostByID(id);
    if (!g) return std::nullopt;
    AimGhost a;
    a.mX = g->x();
    a.mY = g->y();
    a.mType = g->kind();
    a.mID = id;
    a.mCollectTime = g->NetAttr(plat::world::net_collecttime).asNumber();
    a.mHp = g->NetAttr(plat::world::net_hp).asNumber();
    return a;
}

int getAimGhostID() { return gAim; }
void setAimGhostID(int id) { gAim = id; }

bool isMySlave(int id) {
    plat::NetGhost* g = plat::NetCC::instance().getGhostByID(id);
    auto* main = plat::CCGhostManager::instance().getMainAvatar();
    if (!g || !main || g->kind() != plat::world::GHOST_SLAVE) return false;
    const plat::Value owner = g->NetAttr(plat::world::net_item_owner);
    return owner.isNumber() && owner.asInt() == main->id();
}

// Prefers the main role, whose mX and mY are read only after updateAttr succeeds; otherwise it
// falls back to the main ghost's tile.
std::optional<std::pair<int, int>> ownTile() {
    if (MainRole && MainRole->updateAttr()) return std::make_pair(MainRole->mX, MainRole->mY);
    if (plat::NetGhost* me = plat::NetCC::instance().getMainGhost()) return std::make_pair(me->x(), me->y());
    return std::nullopt;
}

std::optional<double> getGhostDistance(int id) {
    plat::NetGhost* g = plat::NetCC::instance().getGhostByID(id);
    auto own = ownTile();
    if (!g || !own) return std::nullopt;
    // From tile (10, 10) to (13, 14) the differences are 3 and 4, giving 5.
    const double dx = g->x() - own->first, dy = g->y() - own->second;
    return std::sqrt(dx * dx + dy * dy);
}

void startDefaultAttack() {
    auto aim = getAimGhost(gAim);
    if (!aim || !NetClient) return;
    NetClient->UseSkill(kPlainAttack, aim->mX, aim->mY, aim->mID);
}

// Aims at a tile, so the target id is sent as 0.
void pushGridSkillWait(int skill, int x, int y) {
    if (NetClient) NetClient->UseSkill(skill, x, y, 0);
}

void stopAutoDart() {}

bool autoFight() { return false; }

void reset() { gAim = 0; }

}  // namespace app::main_role_bridge
