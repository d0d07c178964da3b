// The next-function preview: a placeholder until it is built; it adds nothing.
#pragma once

#include "platform/core/node.h"

namespace app::UIFuncPreview {

void init(const plat::NodePtr& scene);

}  // namespace app::UIFuncPreview
