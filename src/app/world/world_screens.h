// The screen rows of the world layer's layouts: the joystick and the world map.
#pragma once

namespace app {

class ScreenRegistry;

void registerWorldScreens(ScreenRegistry& screens);

}  // namespace app
