// Module reload: re-creates the game modules into their globals in one fixed order,
// after the hot update and whenever the update scene asks for it. The scenes of the
// pre-game flow find one another through the scene classes it registers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "src/app/scene_registry.h"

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

// Every scene the reload defines: the pre-game scenes of both halves and the update
// scene; start-up calls it before it enters the first scene.
void registerPregameScenes();

// The layout loader the scenes build their widgets with.
void installLayoutLoader();

}  // namespace app
