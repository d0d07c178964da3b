// The guild screen's side of the local test server, over the social feature's guilds and
// the bots in them: the red-packet point, the guild's assets and gold donations,
// dismissal, the five member operations (with title rules of their own and a notice when
// refused), war declarations with their start time, guild creation for 1000 元宝 from
// level 70, and server parameter 19 per role (a VIP role is told the cost instead of the
// recharge prompt). Every change of the own guild reaches the role as its avatar's guild
// attributes followed by the own-guild notice. Script actions it does not know pass on.
#pragma once

#include <memory>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeGuildFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
