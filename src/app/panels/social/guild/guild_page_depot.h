// The guild depot page: the donation bag (unbound high-level equipment that earns
// contribution), the guild depot filtered by price and job and sorted by level, job,
// equipment type and gender, the own contribution, and donate, convert and destroy.
#pragma once

#include <vector>

#include "platform/core/value.h"
#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/ui/screen_registry.h"

namespace app::guild_depot {

inline constexpr int GUILD_DEPOT_LENGTH = 375;
inline constexpr int kMinDonateLevel = 70;
inline constexpr char kDestroyFallbackName[] = "物品";

using guild::GuildDepotEntry;

PanelGuild::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageDepot(PanelGuild& shell);
void openPageDepot(PanelGuild& shell);
// The bag positions that may be donated, ascending.
std::vector<int> donatablePositions();
void updateGuildBag(PanelGuild& shell);
// The entries of a depot answer that pass the filters, sorted; all of them, the cells
// show the first GUILD_DEPOT_LENGTH.
std::vector<GuildDepotEntry> filterAndSort(const plat::Value& data, bool convertibleOnly, long long point,
                                           bool ownJobOnly, int ownJob);
void updateGuildDepot(PanelGuild& shell, const plat::Value& data);
// The destroy question for an item type.
std::string destroyQuestion(int typeID);

}  // namespace app::guild_depot
