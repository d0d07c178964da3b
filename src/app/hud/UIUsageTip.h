// The usage prompt over the HUD: until its module is built, it only puts its layout on
// the game scene (z-order 305) when the layout ships.
#pragma once

#include "platform/core/node.h"

namespace app::UIUsageTip {

inline constexpr int kZOrder = 305;
void init(const plat::NodePtr& scene);

}  // namespace app::UIUsageTip
