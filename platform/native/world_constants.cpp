/*
 * Classifies entity kinds and turns tile offsets into direction numbers by searching the step
 * tables.
 */
#include "platform/native/world_constants.h"

namespace plat::world {

bool isGhostKind(int kind) {
    switch (kind) {
    case GHOST_NPC: case GHOST_PLAYER: case GHOST_MONSTER: case GHOST_ITEM:
    case GHOST_SLAVE: case GHOST_NEUTRAL: case GHOST_DART: case GHOST_THIS:
        return true;
    default:
        return false;
    }
}

bool hasAvatarBody(int kind) {
    return kind == GHOST_PLAYER || kind == GHOST_MONSTER || kind == GHOST_NPC || kind == GHOST_SLAVE ||
           kind == GHOST_THIS;
}

int dirOfStep(int dx, int dy) {
    for (int d = 0; d < kDirCount; ++d)
        if (kDirDx[d] == dx && kDirDy[d] == dy) return d;
    return -1;
}

int dirToward(int fromX, int fromY, int toX, int toY) {
    // Each difference shrinks to its sign: (5,5) to (9,3) gives (1,-1), direction 1. The same tile
    // gives (0,0), which no table entry matches, hence -1.
    int dx = (toX > fromX) - (toX < fromX);
    int dy = (toY > fromY) - (toY < fromY);
    return dirOfStep(dx, dy);
}

}  // namespace plat::world
