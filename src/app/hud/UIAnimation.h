// Queued notices shown one at a time in a clipped window laid over an anchor widget:
// a marquee crossing from right to left ("h") or a slide that comes in, holds and leaves
// ("v"). Each anchor keeps its own queue on itself; anchors do not wait for each other.
#pragma once

#include <cstddef>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app::UIAnimation {

// Notices an anchor keeps waiting; an older waiting one is dropped with a log line.
inline constexpr size_t kMaxQueued = 20;
inline constexpr float kMarqueeSpeed = 100;  // pixels per second

// param: parent (the anchor), msg, onClick (callback), dir ("h" or "v"), htmlcolor.
void onMessage(const plat::Value& param);

// The anchor's queue length (the notice on show counts) and the label on show, for tests.
size_t queued(const plat::Node& anchor);
plat::NodePtr shownLabel(const plat::Node& anchor);

}  // namespace app::UIAnimation
