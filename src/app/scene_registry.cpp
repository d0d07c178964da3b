#include "src/app/scene_registry.h"

#include <map>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "src/config.h"

namespace app {

namespace {
std::map<std::string, SceneFactory>& registry() {
    static std::map<std::string, SceneFactory> r;
    return r;
}
}  // namespace

void registerScene(const std::string& name, SceneFactory make) { registry()[name] = std::move(make); }
bool hasScene(const std::string& name) { return registry().count(name) > 0; }
void clearSceneRegistry() { registry().clear(); }

plat::ScenePtr enterScene(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end() || !it->second) {
        plat::log::error("enterScene: no scene named " + name);
        return nullptr;
    }
    auto scene = it->second();
    if (!scene) return nullptr;
    auto& d = plat::Director::instance();
    if (d.getRunningScene()) d.replaceScene(scene);
    else d.runWithScene(scene);
    return scene;
}

plat::ScenePtr makePlaceholderScene(const std::string& sceneName, const std::string& message) {
    auto scene = std::make_shared<plat::Scene>();
    scene->setName(sceneName);
    auto text = plat::Text::create(message, config::FONT_NAME, 32);
    text->setName("placeholder_text");
    text->setPosition(plat::Vec2(config::DESIGN_WIDTH / 2.f, config::DESIGN_HEIGHT / 2.f));
    scene->addChild(text);
    return scene;
}

}  // namespace app
