// The drawn layers of an avatar: cloth, weapon, mount and wing played as animations of
// the animation manager, by action and direction, with the frames the avatar data of
// BinManager gives. The sheet of a layer in an action is resource id × 100 + action of
// its group; its record says how many frames and directions it has (five directions:
// the three left-facing ones are the right-facing ones mirrored) and its offset.
#pragma once

#include <array>

#include "platform/core/geometry.h"

namespace plat {

// Avatar groups (the first argument of the animation manager).
enum AvatarGroup : int { GROUP_CLOTH = 1, GROUP_WEAPON = 2, GROUP_MOUNT = 3, GROUP_EFFECT = 4, GROUP_WING = 5 };

// Actions a sheet is drawn for.
enum AvatarAction : int { ACTION_IDLE, ACTION_WALK, ACTION_RUN, ACTION_ATTACK, ACTION_CAST, ACTION_DIE };
int actionOfState(int state);

// The body layers from back to front for a direction: facing away (up, up-left,
// up-right) the weapon is behind the cloth and the wing in front; otherwise the other
// way round. The mount is always at the back.
std::array<int, 4> layerOrder(int dir);

struct LayerFrames {
    bool found = false;  // the avatar data knows the sheet
    int sheet = 0;       // resource id of the sheet in the group
    int direction = 0;   // the direction drawn from the sheet
    bool flipX = false;  // drawn mirrored
    int frames = 0;      // 0: as many as the sheet has
    Vec2 offset;
};
// The frames for a layer's resource in a state facing `dir`.
LayerFrames chooseFrames(int group, int resource, int state, int dir);

}  // namespace plat
