// The extra equipment page (immortal stones and constellations): its functions are
// members of PanelAvatar; this header names its requests.
#pragma once

namespace app::avatar {

inline constexpr const char kSuperVipPath[] = "gui.PanelSuperVip.handlePanelData";
inline constexpr const char kFaBaoPath[] = "gui.Panelguafu3.handlePanelData";
// Rows of the worn-slot table that glow on this page (the immortal stones).
inline constexpr int kStoneFirstRow = 30, kStoneLastRow = 38;

}  // namespace app::avatar
