#include "src/app/hud/LayerTouch.h"

namespace app::LayerTouch {

plat::NodePtr init() { return nullptr; }

}  // namespace app::LayerTouch
