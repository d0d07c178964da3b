// The dark hall's boss timers on the right-bottom part: a panel built on the first boss
// list the server pushes, each row counting down to its boss's return from the moment of
// the push; a tap walks the player there.
#pragma once

#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::dark_hall_list {

// Rows kept of one push; the rest is dropped.
inline constexpr size_t kMaxBosses = 64;
inline constexpr uint32_t kReadyColor = 0x30ff00, kWaitColor = 0xE7BA52;

// Forgets the panel of a previous part.
void reset(const plat::WidgetPtr& root);
// Shows and fills the list from the decoded push (anything but an array counts as empty).
void updateAndianBoss(const plat::Value& data);
void hide();
// The row text of a boss due in `seconds` (0 or less: it can be killed now).
std::string countText(long long seconds);
// The seconds the panel has counted since the last push.
int counter();

}  // namespace app::dark_hall_list
