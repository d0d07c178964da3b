// The guild list page: every guild ranked, applications and withdrawals for a player
// without a guild, war states with a live countdown and declarations for one with a
// guild, leaving or dismissing, and the creation popup with its checks.
#pragma once

#include <string>
#include <vector>

#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/ui/screen_registry.h"

namespace app::guild_list {

inline constexpr int kMinBrightLevel = 40;
inline constexpr int kCreateLevel = 70;
inline constexpr int kCreateCost = 1000;     // 元宝
inline constexpr int kCreateParam = 19;      // the server parameter that names the cost instead of a recharge
inline constexpr int kMaxNameWidth = 10;
inline constexpr int kCountdownTag = 0x6775;  // the per-frame war countdown on a row's label
inline constexpr uint32_t kWarRed = 0xff0000, kWarGreen = 0x00ff00;

PanelGuild::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageList(PanelGuild& shell);
void openPageList(PanelGuild& shell);
// The redraw on a list answer.
void redraw(PanelGuild& shell);

// What a row's war-state label reads at `now`.
struct WarState {
    std::string text;
    uint32_t rgb = 0;
    bool running = false;
};
WarState warState(long long start, long long now);

// The popup's button: the creation checks in order; the popup closes where they say.
void onCreateConfirm(PanelGuild& shell, const std::string& name);
// The name checks and the creation request.
void checkAndCreateGuild(PanelGuild& shell, const std::string& name);

}  // namespace app::guild_list
