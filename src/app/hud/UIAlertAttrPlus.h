// Two animators of short floating texts drawn on a host widget the caller owns: stacked
// rich-text lines that fade after a while (the notice placements), and the attribute gain
// and loss flyers (sign, title picture and picture digits). State lives on the host, so
// it ends with the host; a caller may set the host's settings before each call.
#pragma once

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app::UIAlertAttrPlus {

// Action tags on the host.
inline constexpr int RUN_BOTTOM = 1;        // the flyers' clearing timer
inline constexpr int RUN_BOTTOM_STACK = 2;  // the flyers' scroll pump

// Host settings and their defaults.
inline constexpr int kDefaultMidMax = 3;
inline constexpr int kDefaultMargin = 40;
inline constexpr double kDefaultInterval = 3;

// Shows the newest text of param.msgTable as a new stacked line (only with richlabel).
void handleAttrPlus(plat::Node& parent, const plat::Value& param);
// Takes in one more flyer text of param.msgTable (NetClient->msgMid when absent).
void handleValueChange(plat::Node& parent, const plat::Value& param);
// Makes the alert layer's attribute events reach the flyers.
void install();

// The stacked lines on show, newest first.
std::vector<plat::NodePtr> movingHints(const plat::Node& parent);

}  // namespace app::UIAlertAttrPlus
