// The guild depot log page: the depot's history as the server keeps it, one dated line per
// donation, conversion or destruction.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/ui/screen_registry.h"

namespace app::guild_log {

inline constexpr uint32_t kNameColour = 0xc0ac8c, kItemColour = 0xbc813a;
inline constexpr char kRichName[] = "rich_log";

PanelGuild::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageLog(PanelGuild& shell);
void openPageLog(PanelGuild& shell);
// The verb of an op code; an unknown one reads "操作了".
std::string verbOf(int opCode);
// The markup of one line (names escaped).
std::string lineMarkup(const plat::Value& line);

}  // namespace app::guild_log
