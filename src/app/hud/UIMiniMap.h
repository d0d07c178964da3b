// The HUD minimap in the right-top part: a window onto the current map's 600 by 350
// minimap image centred on the player, with dots for the player and the nearby monsters
// and NPCs, the map's name and the player's tile. A tap opens the world map screen.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/node.h"

namespace app::UIMiniMap {

inline constexpr float kMiniWidth = 600, kMiniHeight = 350;
inline constexpr int kDotCount = 20;
inline constexpr float kDotScale = 0.4f;

void init(const plat::NodePtr& boxMiniMap);
// Follows the player; every tenth frame through the right-top part.
void update();
void handleMapEnter();
// A tile to minimap space (y still downwards) on the current map.
plat::Vec2 mapPosToMini(int x, int y);
// The minimap image, or null before a map with a minimap id.
plat::NodePtr mapImage();

}  // namespace app::UIMiniMap
