// The skill screen's commands on the local test server's script channel
// ("gui.PanelSkill.onPanelData"): "levelUp" through the skills feature's ledger (the
// first level-up of a role also teaches its job's later skill), "autoCast" answered by
// the "switchAutoCast" push, and "skillPreview" answered by the job's preview list.
// The role of the newskill scenario is taught its later skill a few seconds after
// entering, so the announcement shows without playing up to it; the roles of the skill
// screen's screenshot scenarios get the screen opened once they are in the game.
#pragma once

#include <memory>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

inline constexpr const char kSkillScreenScript[] = "gui.PanelSkill.onPanelData";
// The newskill scenario's role, and how long after its enter it learns a skill.
inline constexpr const char kNewSkillRole[] = "新学徒";
inline constexpr double kNewSkillDelayMs = 3000;
inline constexpr const char* kScreenRoles[] = {"剑客甲", "剑客乙", "法师丙"};
inline constexpr double kOpenScreenDelayMs = 2000;

// Goes after the script feature, whose script requests it answers first; it finds the
// skills feature among `before`, the features made ahead of it (none: it answers nothing).
std::unique_ptr<Feature> makeSkillScreenFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
