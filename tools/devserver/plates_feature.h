// The name plates' data on the local test server: in the town a standing player with
// title tokens, a guild of the king guild and VIP model 7, NPCs with each show flag and
// keyword names, a monster with a title frame, a neutral object with a return time and
// an escort cart; and the castle-war notice naming the king guild. Only accounts whose
// name holds "plates" get them (the screenshot scenario "screenshot_plates"); those
// holding "plates_guild" are in guild attack mode (103) from the enter on.
#pragma once

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makePlatesFeature();

}  // namespace devserver
