// The centre-bottom HUD part: the HP orb with its percentage, the experience bar, the
// menu buttons, the bag-full marks, the shortcut-setup button, and the switch between
// the fight layout and the menu layout that also drives the chat strip, the skill wheel
// and the next-function preview.
#pragma once

#include <functional>

#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::UICenterBottom {

inline constexpr float kSwitchSeconds = 0.2f;
inline constexpr float kMenuRowRise = 380;

void init_ui(const plat::WidgetPtr& root);
// The switch between the fight and the menu layouts; refused while a switch is moving.
void handleSetPKNoraml();
// Refreshes the orb from the main avatar's attributes (the event's fields are not read).
void handlefreshHPMP();
void handleExpChange();
// `vis`: true when three or fewer bag cells are free.
void showBagFull(const plat::Value& event);
// True while the menu layout is shown.
bool notPk();
// The root of the current scene's part, or null.
plat::WidgetPtr root();

// The right-bottom part's skill-wheel move (true: up, the menu layout). The right-bottom
// part installs it; empty moves nothing.
std::function<void(bool menuLayout)>& skillPosHook();

}  // namespace app::UICenterBottom
