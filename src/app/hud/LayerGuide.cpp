#include "src/app/hud/LayerGuide.h"

namespace app::LayerGuide {

plat::NodePtr init() { return nullptr; }

void updateGuidePosition() {}

}  // namespace app::LayerGuide
