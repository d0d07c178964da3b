// Task and server-parameter helpers of the game that read the network client's state,
// and the wiring of the script pushes that drive the main role.
#pragma once

#include "platform/core/value.h"

namespace app {

// The own character's server parameter `index`: the stored text, or the number 0 while
// there is none (or no character parameters at all).
plat::Value getServerParam(int index);

// Lets the "startAutoFight" and "stopAutoFight" pushes reach the main role of the
// moment (none while the main-role module is not loaded). Idempotent.
void installScriptPushHooks();

}  // namespace app
