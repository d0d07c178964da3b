// Target choice of the main role: the task-target test, the priority of two monster
// candidates, the best monster near the player, and collectable monsters.
#pragma once

namespace app {

// A boss is a monster whose boss attribute is exactly 1 (a boolean reads as 0).
inline constexpr long long kBossFlag = 1;

}  // namespace app
