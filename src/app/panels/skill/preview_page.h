// The preview page of the skill screen: the server's preview list and the stage that
// plays the selected skill's scene on the start button.
#pragma once

#include "platform/ui/widget.h"

namespace app::skill_preview {

inline constexpr const char kLayout[] = "PanelSkill_show";
// Entries of one reply kept at most.
inline constexpr size_t kMaxEntries = 64;

// Builds the page; null when the layout is missing or lacks a widget.
plat::WidgetPtr initPageShow();
// Asks the server for the list (every show of the page).
void openPageShow();

}  // namespace app::skill_preview
