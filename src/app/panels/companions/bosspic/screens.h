// The rows of the boss picture collection (with its pages and dialogs) and of the
// official rank screen, whose script the collection's soul page buys through.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerPuzzleScreens(ScreenRegistry& screens);

}  // namespace app
