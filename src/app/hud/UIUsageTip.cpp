#include "src/app/hud/UIUsageTip.h"

#include "platform/core/file_utils.h"
#include "src/app/ui/UILuaLoader.h"

namespace app::UIUsageTip {

void init(const plat::NodePtr& scene) {
    const std::string file = "uilayout/UIUsageTip.uif";
    if (!scene || !plat::FileUtils::instance().isFileExist(file)) return;
    if (auto root = UILuaLoader::load(file)) scene->addChild(root, kZOrder);
}

}  // namespace app::UIUsageTip
