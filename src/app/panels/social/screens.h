// The social screens' rows: the chat screen with its composer, the guild screen with its
// pages, and the member popup's way to the guild script.
#pragma once

#include "src/app/ui/screen_registry.h"

namespace app {

void registerSocialScreens(ScreenRegistry& screens);

}  // namespace app
