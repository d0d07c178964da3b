// The gesture guide of the guide layer: teaches the two-finger gesture that switches the
// HUD mode. It dims the screen with two animated hands until the gesture is made, the
// server withdraws it, or 30 seconds pass, then tells the server the guide is done.
#pragma once

#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app::gesture_guide {

inline constexpr const char kOverlayName[] = "layer_gesture";
inline constexpr float kTimeoutSeconds = 30;

// Forgets the kind last shown (the guide layer's init).
void reset();
// EVENT_SHOW_GESTURE_GUIDE {slideIn}: the overlay on `layer` at z-order 30.
void showGestureGuide(plat::Node& layer, const plat::Value& event);
// EVENT_REMOVE_GESTURE_GUIDE {slideGuide}: removes the overlay and reports it once.
void removeGestureGuide(plat::Node& layer, const plat::Value& event);
// "slideIn" or "slideOut", none before the first show.
std::optional<std::string> keptKind();

}  // namespace app::gesture_guide
