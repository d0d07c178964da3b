// The guild red packets page: send a batch of diamond packets to the guild, grab one, the
// packets left with their validity countdown, and the guild's log of packets sent and got.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/ui/screen_registry.h"

namespace app::guild_hongbao {

inline constexpr double MIN_HONGBAO_NUM = 10, MAX_HONGBAO_NUM = 50;
inline constexpr double MIN_HONGBAO_VCOIN = 1000, MAX_HONGBAO_VCOIN = 2100000000;
inline constexpr char kVcoinBox[] = "edit_hongbao_vcoin", kNumBox[] = "edit_hongbao_num";
inline constexpr uint32_t kLineColour = 0xffdb00;
inline constexpr char kRichName[] = "rich_hongbao";
inline constexpr int kCountdownTag = 0x4842;
// The most log lines kept; the oldest go first.
inline constexpr size_t kMaxLogLines = 1000;

PanelGuild::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageHongbao(PanelGuild& shell);
void openPageHongbao(PanelGuild& shell);
// A box's text as a number brought into [lo, hi]; text that is no number counts as 0.
double clampBoxText(const std::string& text, double lo, double hi);
// The markup of one log line (the sender escaped).
std::string lineMarkup(const plat::Value& line);

}  // namespace app::guild_hongbao
