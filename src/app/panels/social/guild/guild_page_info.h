// The guild information page: the guild's figures from the guild cache and the
// "guildAssets" reply (the later arrival stays), the gold donation with its clamp, the
// notice and its editor for vice-leaders and the leader, dismissal for the leader, the
// way to the applications page and the help while held.
#pragma once

#include <string>
#include <vector>

#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/ui/screen_registry.h"

namespace app::guild_info {

inline constexpr double kDonateUnit = 10000;  // gold per unit
inline constexpr double MAX_DONATE_NUM = 21000;
inline constexpr size_t kMaxNoticeBytes = 900;  // what the notice shows of a longer text
inline constexpr uint32_t kNoticeColour = 0xB2A58B;

PanelGuild::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageInfo(PanelGuild& shell);
void openPageInfo(PanelGuild& shell);

// The donation amount for a typed text and the gold held.
double clampDonation(const std::string& typed, double gold);
// Reads the box, clamps, stores and writes the amount back (updateGuildDonate).
void updateGuildDonate(PanelGuild& shell);

}  // namespace app::guild_info
