// The NPC dialogs' rows: the talk dialog, the main-task dialog and the echo dialog (the
// last two share one layout), and the ranking layout the server may embed in a talk.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerNpcScreens(ScreenRegistry& screens);

}  // namespace app
