// The screens of the toolkit's own layers: the panel table's rows, the tips dialogs and
// the item cell's card layout.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerToolkitScreens(ScreenRegistry& screens);

}  // namespace app
