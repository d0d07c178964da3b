// The drawn form of an entity by id, and the speech bubble over one. The network client
// and the game scene's entity callbacks reach name plates through it.
#pragma once

#include <string>

#include "platform/native/pixes_ghost.h"

namespace app::UIPixesGhost {

// The entity's drawn avatar, or null when it has none.
plat::PixesGhost* getPixesGhost(int id);
// Speech bubble over a drawn entity: monster chat lines are not shown over monsters, so
// it shows and changes nothing.
void addTypewritter(plat::PixesGhost* ghost, const std::string& text);

}  // namespace app::UIPixesGhost
