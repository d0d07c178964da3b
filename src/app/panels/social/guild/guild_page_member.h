// The guild member page: the members ranked by title and level, offline ones greyed, an
// online-only filter, the online counter, the red-packet halo and the member popup for
// every row but the player's own.
#pragma once

#include <vector>

#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/ui/screen_registry.h"

namespace app::guild_member {

inline constexpr uint32_t kOnlineColour = 0xc0ac8c, kOfflineColour = 0x707070;
inline constexpr char kHalo[] = "btn_normal_light3";

PanelGuild::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageMember(PanelGuild& shell);
void openPageMember(PanelGuild& shell);
// The member list answer (members only; nothing changes while the own guild is not cached).
void updateMembers(PanelGuild& shell, const plat::Value& event);

// The red-packet halo on a button: put on or taken off.
void setHalo(const plat::WidgetPtr& button, bool on);

}  // namespace app::guild_member
