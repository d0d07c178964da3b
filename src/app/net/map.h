// The map message group on the client's side: the current map record that the loading,
// reconnection and cross-server scenes wait for before they open the world.
#pragma once

#include <functional>

#include "src/app/net/handler_table.h"

namespace app {

const MessageGroup& mapGroup();

// The in-game map change (clears the per-map state, tells the HUD); installed by the
// world modules and run on a map enter while the player is in the game.
std::function<void()>& gameEnterMapEntry();

}  // namespace app
