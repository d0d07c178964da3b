#include "src/app/world/main_role_services.h"

#include "platform/native/ghost_manager.h"

namespace app {

namespace UIPixesGhost {

plat::PixesGhost* getPixesGhost(int id) { return plat::CCGhostManager::instance().getPixesGhostByID(id); }

void addTypewritter(plat::PixesGhost*, const std::string&) {}

}  // namespace UIPixesGhost

}  // namespace app
