// The row of main-menu function buttons inside the right-bottom part's "box_basic_func":
// a control button opens and closes it (closing by itself 5 s after the last opening or
// sub-menu tap), ten buttons open screens or one of two sub-menus built in code, and the
// social sub-menu's mail button carries the full-mailbox mark.
#pragma once

#include "platform/core/node.h"

namespace app::UIBasicFunc {

inline constexpr int kMailFullCount = 25;
inline constexpr float kAutoCloseSeconds = 5;

// Called once by the right-bottom part with its "box_basic_func"; nothing without one.
void init(const plat::NodePtr& box);
// Opens (true) or closes the row.
void setRowVisible(bool visible);
bool isRowOpen();
// The sub-menu of "equip" or "social" above the tapped button's x.
void showSubMenu(const std::string& type, float x);
// Shows or hides the mail-full mark on the sub-menu's mail button, when it exists.
void setMailFull(bool full);

}  // namespace app::UIBasicFunc
