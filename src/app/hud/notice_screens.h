// The screen rows of the notice layer, the guide layer and the left HUD layouts (the
// left-bottom and left-centre parts and the three dungeon cards of the left centre).
#pragma once

namespace app {

class ScreenRegistry;

// Completes the game scene's part rows and declares the cards; after the game screens.
void registerNoticeScreens(ScreenRegistry& screens);

}  // namespace app
