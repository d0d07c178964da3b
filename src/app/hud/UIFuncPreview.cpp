#include "src/app/hud/UIFuncPreview.h"

namespace app::UIFuncPreview {

void init(const plat::NodePtr&) {}

}  // namespace app::UIFuncPreview
