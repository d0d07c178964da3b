// The screen rows of the tracker cards and the better-item prompt that this part builds
// on first use (no factory), so the layout sweep checks their widgets.
#pragma once

namespace app {

class ScreenRegistry;
void registerTrackerScreens(ScreenRegistry& screens);

}  // namespace app
