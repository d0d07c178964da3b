/*
 * Passes avatar lookups by id straight to the ghost manager; the speech bubble call does nothing.
 */
#include "src/app/ui/UIPixesGhost.h"

#include "platform/native/ghost_manager.h"

namespace app::UIPixesGhost {

plat::PixesGhost* getPixesGhost(int id) { return plat::CCGhostManager::instance().getPixesGhostByID(id); }

void addTypewritter(plat::PixesGhost*, const std::string&) {}

}  // namespace app::UIPixesGhost
