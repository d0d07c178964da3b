// The name plates' data on the local test server: in the town a standing player with
// title tokens, a guild of the king guild and VIP model 7, NPCs with each show flag and
// keyword names, a monster with a title frame, a neutral object with a return time and
// an escort cart; and the castle-war notice naming the king guild. Only accounts whose
// name holds "plates" get them (the screenshot scenario "screenshot_plates"); those
// holding "plates_guild" are in guild attack mode (103) from the enter on.
#pragma once

#include "tools/devserver/feature.h"

namespace devserver {

// Where the screenshot scenarios' own player stands (their files give the same spot);
// the decorated town stands around it.
struct TileSpot {
    int x, y;
};
inline constexpr TileSpot kPlatesSpot{30, 43};

std::unique_ptr<Feature> makePlatesFeature();

}  // namespace devserver
