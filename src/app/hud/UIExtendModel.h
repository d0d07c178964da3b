// The activity entry buttons in the right-top part's "box_extend": a button shows only
// while the server's gui-button list allows its name, which is also the screen it opens.
// Rows grow leftwards from the box's origin; buttons with red-dot records get a halo that
// restarts every second.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/widget.h"

namespace app::UIExtendModel {

inline constexpr size_t kRowCount = 3;
inline constexpr size_t kSecondRowCap = 7;
inline constexpr float kRowTop = 35, kRowStep = 90, kFirstX = -80, kColumnStep = 80;
inline constexpr int kHaloEffect = 60040;
inline constexpr const char* kHaloName = "animaSprite";

using Rows = std::vector<std::vector<std::string>>;

// The client's candidates, by build and host (the review build and iOS differ).
Rows candidates();
void init(const plat::WidgetPtr& righttop);
// Re-reads the gui-button list and places the buttons (EVENT_GUI_BUTTON).
void handleExtendButtons();
// One pass of the halo loop.
void doExtendAnimation();

}  // namespace app::UIExtendModel
