// The boss and material dungeon trackers of the left-centre part: the personal-boss card
// and the CaiLiaoTip card shared by the boss dungeon, the material dungeon, the
// corpse-king hall, the divine prison and the arena.
#pragma once

#include "platform/core/value.h"

namespace app::UILeftCenterDungeon {

// "hidePersonBoss". A replay (the stored push at a new entry) counts down what is left
// of the live push's time and sends no host command.
void showPersonBoss(const plat::Value& data, bool replay = false);
// "setBossNum".
void updateBossState(const plat::Value& data);
// The preparation every CaiLiaoTip tracker starts with.
void UILeftCenter_setpos(const plat::Value& data);
void updateGrBoss(const plat::Value& data);
void updatecailiao(const plat::Value& data);
void updateshiwang(const plat::Value& data);
void updateshengwei(const plat::Value& data);
void updatetxdy(const plat::Value& data);

// Rewards read from one push.
inline constexpr size_t kMaxBossAwards = 8;

}  // namespace app::UILeftCenterDungeon
