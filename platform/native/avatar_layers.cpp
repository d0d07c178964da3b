/*
 * Turns an avatar's state and facing into what to draw: a back-to-front order of layers, and for a
 * layer its sheet number with the frames, offset and mirroring that its BinManager record gives.
 * chooseFrames goes through actionOfState, so states without a case there share the idle sheet.
 */
#include "platform/native/avatar_layers.h"

#include "platform/native/bin_manager.h"
#include "platform/native/world_constants.h"

namespace plat {

using namespace world;

int actionOfState(int state) {
    switch (state) {
    case STATE_WALK: case STATE_MWALK: return ACTION_WALK;
    case STATE_RUN: case STATE_MRUN: return ACTION_RUN;
    case STATE_ATTACK: return ACTION_ATTACK;
    case STATE_MAGIC: case STATE_PREPARE: return ACTION_CAST;
    case STATE_DIE: return ACTION_DIE;
    default: return ACTION_IDLE;
    }
}

std::array<int, 4> layerOrder(int dir) {
    bool away = dir == DIR_UP || dir == DIR_UP_LEFT || dir == DIR_UP_RIGHT;
    if (away) return {GROUP_MOUNT, GROUP_WEAPON, GROUP_CLOTH, GROUP_WING};
    return {GROUP_MOUNT, GROUP_WING, GROUP_CLOTH, GROUP_WEAPON};
}

LayerFrames chooseFrames(int group, int resource, int state, int dir) {
    LayerFrames f;
    if (resource <= 0 || dir < 0 || dir >= kDirCount) return f;
    // Resource 12 in ACTION_ATTACK (3) gives sheet 1203.
    f.sheet = resource * 100 + actionOfState(state);
    auto rec = BinManager::instance().getRecord(group, f.sheet);
    // The sheet number is already set here, so a result without a record still names the sheet
    // looked for.
    if (!rec) return f;
    f.found = true;
    f.frames = rec->frames;
    f.offset = Vec2(float(rec->offsetX), float(rec->offsetY));
    f.direction = dir;
    // Five directions drawn: left-facing ones mirror their right-facing twins.
    if (rec->directions == 5 && dir > DIR_DOWN) {
        // With eight directions, 5, 6 and 7 are drawn from 3, 2 and 1.
        f.direction = kDirCount - dir;
        f.flipX = true;
    } else if (rec->directions == 1) {
        f.direction = 0;
    }
    return f;
}

}  // namespace plat
