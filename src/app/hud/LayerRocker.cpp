#include "src/app/hud/LayerRocker.h"

namespace app::LayerRocker {

plat::NodePtr init() { return nullptr; }

}  // namespace app::LayerRocker
