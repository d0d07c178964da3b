// The guild applications page: the players who applied to the own guild, accepted or
// refused one by one or with one key.
#pragma once

#include <vector>

#include "platform/core/value.h"
#include "src/app/panels/social/guild/PanelGuild.h"
#include "src/app/ui/screen_registry.h"

namespace app::guild_apply {

PanelGuild::Page page();
const std::vector<WidgetNeed>& widgets();

plat::WidgetPtr initPageApply(PanelGuild& shell);
void openPageApply(PanelGuild& shell);
// The applicant list answer (list type 100 only; the rows stay while the guild is not cached).
void updateApplicants(PanelGuild& shell, const plat::Value& event);

}  // namespace app::guild_apply
