// Scenes entered by name ("SceneUpdate", "SceneLogin"...). Start-up enters the update
// scene through here; the pre-game flow registers the real scenes as they are built.
#pragma once

#include <functional>
#include <string>

#include "platform/core/scene.h"

namespace app {

using SceneFactory = std::function<plat::ScenePtr()>;

void registerScene(const std::string& name, SceneFactory make);
bool hasScene(const std::string& name);
// Creates the scene and makes it the running one (replacing any); null when unknown.
plat::ScenePtr enterScene(const std::string& name);
void clearSceneRegistry();

// Stands in for a scene that is not built yet: says so on screen.
plat::ScenePtr makePlaceholderScene(const std::string& sceneName, const std::string& message);

}  // namespace app
