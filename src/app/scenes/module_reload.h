// Module reload: re-creates the game modules into their globals in one fixed order,
// after the hot update and whenever the update scene asks for it. The scenes of the
// pre-game flow find one another through the scene classes it registers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace app {

// One row of the reload list: the module's path, the global it lands in, and how to
// make it afresh. A module that is not built yet keeps its row with no loader, so the
// order stays visible and a later module drops into its place.
struct ReloadRow {
    int row;
    const char* module;
    const char* global;
    std::function<void()> load;
};

// The list in its order (see module_reload.cpp for why the order matters).
const std::vector<ReloadRow>& reloadRows();

// Runs every row that has a loader, in order, then resets the main role. A loader that
// throws stops the list there (rows above keep their new values); the error is reported
// and false comes back.
bool reloadModules();
// The entry the update scene calls on a successful end.
bool requireAll();
// How many times the list has run to the end (tests and the log read it).
int reloadCount();

// Scene classes by global name ("SceneLoading", "SceneSelectRole"...). The argument is
// the scene's mode flag (re-login for the selection scene, ignored by the others).
using SceneClass = std::function<plat::ScenePtr(bool flag)>;
void setSceneClass(const std::string& name, SceneClass make);
// Null when the reload has not defined that scene.
SceneClass findSceneClass(const std::string& name);
// Makes a scene of that class, or null.
plat::ScenePtr newScene(const std::string& name, bool flag = false);

}  // namespace app
