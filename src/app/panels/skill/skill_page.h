// The skill page of the skill screen: the learned skills with level and experience,
// the description box of the selected skill, level-up, auto-cast switch and the way to
// the shortcut setup.
#pragma once

#include "platform/ui/widget.h"

namespace app::skill_page {

inline constexpr const char kLayout[] = "PanelAvatar_skill";
inline constexpr const char kServerScript[] = "gui.PanelSkill.onPanelData";

// Builds the page; `defaultSkill` (0 for none) is the row selected by the first fill.
// Null when the layout is missing or lacks a widget.
plat::WidgetPtr initPageSkill(int defaultSkill);

// The selected skill id of a built page (0 for none).
int selectedSkill(const plat::Widget& page);

}  // namespace app::skill_page
