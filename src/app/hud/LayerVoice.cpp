#include "src/app/hud/LayerVoice.h"

namespace app::LayerVoice {

plat::NodePtr init() { return nullptr; }

}  // namespace app::LayerVoice
