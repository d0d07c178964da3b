// The HUD menus' side of the local test server: on entering, the next-function preview
// (the activity entries and menu unlocks come with the script feature's lists); the
// server-day answer and the fly request (accepted without a move).
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

inline constexpr int kServerDay = 3;

std::unique_ptr<Feature> makeHudMenuFeature();

}  // namespace devserver
