// The reconnection overlay: when the game connection breaks, a dimmed cover that
// swallows every touch and spins a loader, while the scene tries the home game server
// six times, 5 s apart, before it returns to login; a connection made passes to the
// waiting scene, which logs in again.
#pragma once

#include "src/app/bus/event_bus.h"

namespace app::scene_game {

inline constexpr int kOverlayZ = 9999;
inline constexpr int kConnectAttempts = 6;
inline constexpr float kAttemptDelay = 5;
// From the loss to the return to login, which comes right after the last attempt.
inline constexpr double kReconnectSeconds = kConnectAttempts * kAttemptDelay;
inline constexpr float kRingTurn = 1.5f;

void subscribeReconnectEvents(EventProxy& proxy);
void onSocketError();
void onConnectOn();

}  // namespace app::scene_game
