// The rebirth page: its functions are members of PanelAvatar.
#pragma once

#include <cstddef>

namespace app::avatar {

inline constexpr const char kRebornPath[] = "gui.PanelZhuanSheng.handlePanelData";
// Shop rows beyond this are dropped.
inline constexpr size_t kMaxShopRows = 100;
inline constexpr int kMaxRunningEffects = 4;
inline constexpr unsigned kExpMet = 0xB2A58B, kShortRed = 0xEF2F00;

}  // namespace app::avatar
