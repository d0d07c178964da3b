/*
 * Maps scene names to makers and switches the director to the scenes they make. Plain factories
 * and scene classes share one map, and a flag on the entry lets a class take precedence over a
 * factory. Lookups hand out copies of the maker, so an entry can be replaced or erased while its
 * scene is being made.
 */
#include "src/app/scene_registry.h"

#include <map>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "src/app/game.h"

namespace app {

namespace {
struct Entry {
    SceneClass make;
    bool isClass = false;  // defined by registerSceneClass
};

std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> r;
    return r;
}
}  // namespace

void registerScene(const std::string& name, SceneFactory make) {
    auto it = registry().find(name);
    // A plain factory never hides a scene class: one that made its scene through the
    // class of the same name would call itself for ever.
    if (it != registry().end() && it->second.isClass) return;
    // An empty factory removes the name, but only a plain entry gets this far.
    if (!make) {
        registry().erase(name);
        return;
    }
    registry()[name] = {[make = std::move(make)](bool) { return make(); }, false};
}

void registerSceneClass(const std::string& name, SceneClass make) {
    if (make) registry()[name] = {std::move(make), true};
    else registry().erase(name);
}

bool hasScene(const std::string& name) { return registry().count(name) > 0; }
void clearSceneRegistry() { registry().clear(); }

SceneClass findSceneClass(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? SceneClass() : it->second.make;
}

plat::ScenePtr newScene(const std::string& name, bool flag) {
    SceneClass make = findSceneClass(name);
    return make ? make(flag) : nullptr;
}

plat::ScenePtr enterScene(const std::string& name) {
    SceneClass make = findSceneClass(name);
    if (!make) {
        plat::log::error("enterScene: no scene named " + name);
        return nullptr;
    }
    // Made before the director is touched, so a maker that returns null leaves the running scene
    // in place.
    auto scene = make(false);
    if (!scene) return nullptr;
    auto& d = plat::Director::instance();
    if (d.getRunningScene()) d.replaceScene(scene);
    else d.runWithScene(scene);
    return scene;
}

void setSceneClass(const std::string& name, SceneClass make) {
    // The hook takes its own copy of the maker, so this must come before the move below; it passes
    // true, the re-login mode.
    if (name == "SceneSelectRole" && make) {
        gameHooks().showSelectRoleScene = [make] { plat::Director::instance().replaceScene(make(true)); };
    }
    registerSceneClass(name, std::move(make));
}

// Returns a reference so that start-up can assign to it; until then the function is empty and must
// be tested before a call.
std::function<bool()>& requireAllEntry() {
    static std::function<bool()> f;
    return f;
}

}  // namespace app
