// The HUD menus' side of the local test server: on entering, the next-function preview
// (the activity entries and menu unlocks come with the script feature's lists); the
// server-day answer; the mine's collection bar, started for its 3 s and broken when the
// role walks away; the field boss's refresh notice each time it comes back, and the fly
// to it; 25 mails for the `mailfull` scenario's role; and, at each level-up in the world,
// the attribute gains (for the flyers) and, at a role's first, a menu function unlock; and
// the scenes of two picture scenarios (a level-up's flyers; the top centre's bar and stars).
// It wraps the world's requests, so it comes after the world in the feature list.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

inline constexpr int kServerDay = 3;
// The field's first spawn stands in for its boss: the notice names it when it comes back.
inline constexpr size_t kFieldBossSpawn = 0;
inline constexpr const char* kFieldBossName = "稻草人王";
// The `mailfull` scenario's role and its mails: the mailbox's full mark needs 25.
inline constexpr const char* kMailFullRole = "满信侠";
inline constexpr int kMailFullCount = 25;
// The roles of the `flyers` and `topcentre` scenarios: their pictures' scenes come once
// the HUD is up.
inline constexpr const char* kFlyersRole = "飞字侠";
inline constexpr const char* kTopCentreRole = "观星者";
// What a level adds to the attributes the character feature enters with.
inline constexpr int kLevelHpGain = 50, kLevelDefenceGain = 2, kLevelAttackGain = 3;

std::unique_ptr<Feature> makeHudMenuFeature();

}  // namespace devserver
