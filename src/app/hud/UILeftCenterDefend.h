// The defence, roast-pig and soul trackers of the left-centre part: cards the player plays
// from, with paid buttons and cooldowns, summons with counts, and a floor challenge whose
// one button follows the floor's state.
#pragma once

#include "platform/core/value.h"

namespace app::UILeftCenterDefend {

void updateDefendInfo(const plat::Value& data);
void updateShaozhuInfo(const plat::Value& data);
void handleShowYuanshen(const plat::Value& data);
// Every 10th frame: the statue's HP while the defence card is current.
void updateStatueBar();
// The difficulty name of a floor level (empty out of range) and the floor within it.
std::string difficultyOf(int level);
int floorOf(int level);

inline constexpr size_t kMaxDefendAwards = 3;

}  // namespace app::UILeftCenterDefend
