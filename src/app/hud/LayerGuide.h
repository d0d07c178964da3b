// The tutorial guide layer: a placeholder until the guide engine is built. It builds no
// layer, and the frame loop's guide refresh does nothing.
#pragma once

#include "platform/core/node.h"

namespace app::LayerGuide {

plat::NodePtr init();
// Keeps the guide arrow on its widget; nothing while there is no guide.
void updateGuidePosition();

}  // namespace app::LayerGuide
