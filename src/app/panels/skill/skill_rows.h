// The rules of the skill page that read only the network client: which skills are
// listed and in what order, what a row shows, and the state of the auto-cast switch.
#pragma once

#include <string>
#include <vector>

#include "src/app/net/skills.h"

namespace app::skill_page {

struct SkillRow {
    int id = 0, level = 0;
    std::string icon, name, lev, barText;
    double percent = 0;  // 0 to 1
    bool red = false;
};

// Level cap of a skill: 9 for 101 and 502, 10 for the others.
int levelCap(int skillId);
// 101 and 502 end at their cap: no next level to offer, no level-up. The others go on
// past their cap into the angry form.
bool atFinalLevel(int skillId, int level);
// Above level 10 a skill is in its angry form.
bool isAngry(int level);
std::string skillIcon(int skillId, bool angry);

// Learned skills except the plain attack, those with a description, by mOrderID then id.
std::vector<SkillRow> buildRows();
// The switch shows "on": the switch flag for 103 and 104, else auto-cast membership.
bool switchOn(int skillId);
bool inAutoSkills(int skillId);

}  // namespace app::skill_page
