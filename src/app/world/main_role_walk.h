// Cross-map walking along the server's map links, the walk-end action on a target name,
// and the hang-up search mode (spawn points, then entities the server lists).
#pragma once

#include <cstddef>

namespace app {

// The name that starts hang-up when a walk ends.
inline constexpr const char kAutoFightStart[] = "autofightstart";
// The walk flag of the final leg on the target map.
inline constexpr int kFinalLegFlag = 2;
// Squared tile reaches: NPC talk after a walk, a spawn point, a listed entity.
inline constexpr long long kTalkReach2 = 8, kSpawnReach2 = 9, kListedReach2 = 25;
// Entities asked for by one entity search.
inline constexpr int kFindMapGhostCount = 10;
// Most entities kept from one entity-search answer.
inline constexpr size_t kMaxListedGhosts = 256;
// Most spawn points kept from the map's spawn list.
inline constexpr size_t kMaxSpawnPoints = 1024;

}  // namespace app
