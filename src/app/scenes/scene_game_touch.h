// Touch routing on the world and the entity callbacks of the native side: entity taps
// by priority, ground-skill taps, drag and tap walking with click marks, the selection
// with its rings, entities entering and leaving view, camp labels, the automatic walk's
// centre animation, the statues' touch rectangles and the own escort cart's halo.
#pragma once

#include <optional>

#include "platform/core/geometry.h"
#include "platform/native/pixes_ghost.h"
#include "src/app/bus/event_bus.h"

namespace app::scene_game {

void subscribeTouchEvents(EventProxy& proxy);

void select_some_one(int selected, plat::PixesGhost* entity);
void ghost_map_meet(int id);
void ghost_map_bye(int id);
void after_add_net_ghost(int id);
void mainrole_auto_move(int state, int tx, int ty);
bool check_touch_pos(int kind, int cloth);
bool handleTouchPixels(int cloth, float x, float y);

// Whether a tap may select the entity.
bool isSelectable(int id);
// The tile under a screen point, or nothing without the map layer.
std::optional<std::pair<int, int>> tileUnder(plat::Vec2 screenPoint);
// The ids of one kind (0: any) under a screen point, topmost first.
std::vector<int> touchedGhosts(plat::Vec2 screenPoint, int kind);

inline constexpr int kRingEffect = 50003;
inline constexpr int kWalkAnima = 50004;
inline constexpr int kHangUpAnima = 50005;

}  // namespace app::scene_game
