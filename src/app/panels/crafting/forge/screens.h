// The crafting screens of the forge: the forge screen under its three open names, its two
// pages, the quick refine dialog; and the inheritance prompt's hook behind item use.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerForgeScreens(ScreenRegistry& screens);

}  // namespace app
