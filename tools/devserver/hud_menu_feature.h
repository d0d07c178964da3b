// The HUD menus' side of the local test server: on entering, the activity entries and
// the boss shortcut the server allows, the menu functions opened (skills and guild) and
// the next-function preview; the server-day answer, the fly request (accepted without a
// move), and a boss-refresh notice some seconds after entering.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

inline constexpr int kServerDay = 3;
inline constexpr double kBossRefreshAfterMs = 8000;

std::unique_ptr<Feature> makeHudMenuFeature();

}  // namespace devserver
