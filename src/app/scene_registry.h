// Scenes entered by name ("SceneUpdate", "SceneLogin"...): the one registry. Start-up
// enters the update scene through here; module reload registers the pre-game scenes,
// which switch to one another by name.
#pragma once

#include <functional>
#include <string>

#include "platform/core/scene.h"

namespace app {

using SceneFactory = std::function<plat::ScenePtr()>;
// A scene class takes the scene's mode flag (re-login for the selection scene, ignored
// by the others).
using SceneClass = std::function<plat::ScenePtr(bool flag)>;

// A plain factory; ignored for a name that already has a scene class.
void registerScene(const std::string& name, SceneFactory make);
// Defines or replaces the scene class of a name.
void registerSceneClass(const std::string& name, SceneClass make);
bool hasScene(const std::string& name);
// Defines a scene class by its global name ("SceneLoading", "SceneSelectRole"...); the
// selection scene also becomes the game's re-selection target.
void setSceneClass(const std::string& name, SceneClass make);
// Null when no scene of that name is registered.
SceneClass findSceneClass(const std::string& name);
// Makes a scene of that class without entering it, or null.
plat::ScenePtr newScene(const std::string& name, bool flag = false);
// Creates the scene and makes it the running one (replacing any); null when unknown.
plat::ScenePtr enterScene(const std::string& name);
void clearSceneRegistry();

// The module reload the update scene runs when it ends; start-up installs it.
std::function<bool()>& requireAllEntry();

}  // namespace app
