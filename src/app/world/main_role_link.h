// Hands the main-role controller to the network client's handlers, which sit in a lower
// layer and reach it only through the hooks installed here.
#pragma once

namespace app {

// Installs every main-role hook of the network client; each hook finds the current
// controller when it runs, so one installation outlives module reloads.
void installMainRoleNetHooks();

}  // namespace app
