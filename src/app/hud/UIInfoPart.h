// The notice layer: the HUD part that shows the local notices of the network client in
// their placements. Each placement has an anchor widget of the layout "InfoPart" and one
// of two animators: stacked fading lines, or the queued marquee and slide. The game scene
// builds it last of the HUD parts, at z-order 300.
#pragma once

#include <cstddef>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/bus/event_records.h"

namespace app::UIInfoPart {

// Newest entries a stacked placement's list keeps: nothing reads the older ones.
inline constexpr size_t kStackedListKeep = 10;
inline constexpr float kMapBannerSeconds = 2;

void init_ui(const plat::WidgetPtr& root);
// EVENT_ADD_ALERT {msg, type, param}: routes the type's oldest (or newest) entry.
void handleMsg(const AddAlertRecord& event);
// The root of the current scene's part, or null.
plat::WidgetPtr root();

// Trims a notice list to its newest `keep` entries.
void trimList(plat::Value& list, size_t keep = kStackedListKeep);

}  // namespace app::UIInfoPart
