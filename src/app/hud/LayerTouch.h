// The gesture layer: a placeholder until the layer itself is built; it builds nothing, so
// the game scene adds nothing and its handle stays empty.
#pragma once

#include "platform/core/node.h"

namespace app::LayerTouch {

plat::NodePtr init();

}  // namespace app::LayerTouch
