// The skill screen's rows: its two open names, its two pages' layouts and the new-skill
// announcement it teaches about.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerSkillScreens(ScreenRegistry& screens);

}  // namespace app
