// The map-enter message on the script side: the current map record that the loading,
// reconnection and cross-server scenes wait for before they open the world.
#pragma once

#include <functional>

namespace app {

class NetClientImpl;

// Adds the map-enter handler to the client's table; module reload calls it right after
// making the client.
void registerMapHandlers(NetClientImpl& client);

// The in-game map change (clears the per-map state, tells the HUD); installed by the
// world modules and run on a map enter while the player is in the game.
std::function<void()>& gameEnterMapEntry();

}  // namespace app
