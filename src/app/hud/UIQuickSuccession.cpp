#include "src/app/hud/UIQuickSuccession.h"

#include "platform/core/file_utils.h"
#include "src/app/ui/UILuaLoader.h"

namespace app::UIQuickSuccession {

void init(const plat::NodePtr& scene) {
    const std::string file = "uilayout/UIQuickSuccession.uif";
    if (!scene || !plat::FileUtils::instance().isFileExist(file)) return;
    if (auto root = UILuaLoader::load(file)) {
        root->setVisible(false);
        scene->addChild(root, kZOrder);
    }
}

}  // namespace app::UIQuickSuccession
