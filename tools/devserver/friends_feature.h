// The friends and team scripts of the local test server: player search over the roles
// and the bots, recommendations, the revenge declaration per role, enemy tracking and
// the trip to the enemy, and the dissolution of a team. The friends scenarios' roles
// (friends, enemies, team, inbox) hold the bots' relations and see the bots' team; the
// team role leads a team with a bot, and the inbox role gets a team invitation, a team
// application and a friend request.
#pragma once

#include <memory>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

// The scenario roles the friends feature prepares.
inline constexpr const char kFriendsRole[] = "好友侠";
inline constexpr const char kEnemiesRole[] = "复仇侠";
inline constexpr const char kTeamRole[] = "组队侠";
inline constexpr const char kInboxRole[] = "收件侠";
// The inbox role's requests come this long after it enters, once its client shows the
// players they come from.
inline constexpr double kInboxDelayMs = 1500;
inline constexpr int kMaxRecommended = 6;
inline constexpr int kMaxRevengeChars = 30;

std::unique_ptr<Feature> makeFriendsFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
