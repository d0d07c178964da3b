// The inheritance prompt: until its module is built, it only puts its layout on the
// game scene (z-order 51), hidden, when the layout ships.
#pragma once

#include "platform/core/node.h"

namespace app::UIQuickSuccession {

inline constexpr int kZOrder = 51;
void init(const plat::NodePtr& scene);

}  // namespace app::UIQuickSuccession
