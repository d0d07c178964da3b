// The title and fashion page: its functions are members of PanelAvatar; this header
// holds the pure rules its tests check.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app::avatar {

inline constexpr const char kAvatarPath[] = "gui.PanelAvatar.handlePanelData";
inline constexpr const char kFashionPath[] = "gui.PanelFashion.onOpenPanel";
inline constexpr const char kFashionLookPath[] = "item.chufa.getfashionlook";
inline constexpr int kChipBarWidth = 302;
inline constexpr size_t kMaxBuyRows = 100, kMaxPreviewRows = 200;

// Tier 1 to 10 of a track level (0 to 100); none outside.
std::optional<int> chengTier(double level);
// The chip bar's value out of 302: full when the need is 0 or below.
int chipBarValue(double ownChip, double needChip);
// "%02d天%02d时%02d分" of a time left in seconds; 0 or below shows zeros.
std::string timeLeftText(long long seconds);

}  // namespace app::avatar
