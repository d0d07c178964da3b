// The main role as the rest of the client reaches it (the controller itself is
// main_role.h), and the pixel-avatar helpers.
#pragma once

#include <string>

#include "platform/native/pixes_ghost.h"
#include "src/app/world/main_role.h"

namespace app {

namespace UIPixesGhost {
// The entity's displayed avatar, or null.
plat::PixesGhost* getPixesGhost(int id);
// Meant to show a typed speech bubble over the entity; shows nothing yet.
void addTypewritter(plat::PixesGhost* avatar, const std::string& text);
}  // namespace UIPixesGhost

}  // namespace app
