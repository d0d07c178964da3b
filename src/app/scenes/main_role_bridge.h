// What the game scene asks of the main role that the controller does not offer yet:
// its aim, the entity record it keeps of a target, the default attack, ground-skill
// casts, the escort stop and the own cart's halo. Each reads the native world the way
// the controller will, so the scene's routines keep their shape when it takes over.
#pragma once

#include <optional>

#include "platform/native/pixes_ghost.h"

namespace app::main_role_bridge {

// The controller's record of an entity: tile, kind, id, collect time and HP.
struct AimGhost {
    int mX = 0, mY = 0, mType = 0, mID = 0;
    double mCollectTime = 0, mHp = 0;
};
std::optional<AimGhost> getAimGhost(int id);

int getAimGhostID();
void setAimGhostID(int id);
// A summoned creature of the player's own (kind 504 owned by the main avatar).
bool isMySlave(int id);
// Straight-line tile distance from the own tile; nothing without both ends.
std::optional<double> getGhostDistance(int id);
// The own tile, refreshed from the native side; nothing without an avatar.
std::optional<std::pair<int, int>> ownTile();
// The job's default attack on the current aim.
void startDefaultAttack();
void pushGridSkillWait(int skill, int x, int y);
void stopAutoDart();
bool autoFight();
// Forgets the aim (scene exit, relogin).
void reset();

}  // namespace app::main_role_bridge
