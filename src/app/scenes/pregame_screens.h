// The pre-game scenes as screen rows: each scene's layout, the widgets it binds and its
// factory, declared once. The scene registry and the module reload's scene rows are fed
// from these rows, so a scene class has no other place to be registered.
#pragma once

#include <string>

#include "src/app/scene_registry.h"
#include "src/app/ui/screen_registry.h"

namespace app::scenes {

// Declares every pre-game scene (update, health notice, login, notices, both server
// selections, role selection and creation, loading, waiting, cross-server).
void registerPregameScreens(ScreenRegistry& screens);

// The scene class of a declared scene row: makes the scene through the row's factory
// with the mode flag as the open request. Null for a name with no scene row.
SceneClass sceneClassOf(const std::string& name);

// Defines the scene class of every declared scene row that has none yet (a stand-in put
// there before start-up is kept until the module reload replaces it).
void defineDeclaredScenes();

}  // namespace app::scenes
