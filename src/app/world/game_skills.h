// The game helpers about skills, the guild member limit, main-menu buttons, the joystick
// flag and auto-fight: what the main role's combat logic, the network client's callers
// and the screens share. They read the network client's caches and keep no data of their
// own except the joystick flag.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "src/app/net/skills.h"

namespace app {

// --- Skills ---
const SkillDesp* getSkillDesp(int skillType);
bool checkMpEnough(int skillType);
// {mSKillCD, mPublicCD} of the description, or none.
std::optional<std::pair<int, int>> getSkillCDTime(int skillType);
// The cooldowns allow a cast now; `alert` shows the refusal at debug level 1.
bool checkSkillCD(int skillType, bool alert = false);
bool IsPassiveSkill(int skillType);
bool IsSwitchSkill(int skillType);
bool IsLieHuoTypeSkill(int skillType);
bool isWarriorSkill(int skillType);
// Switched on for auto-fight (in NetAutoSkills).
bool getSkillUseState(int skillId);

// --- Guild and screens ---
// Member limit of a guild level; 0 for a level without one.
int getGuildMemberMax(int level);
// 1-based position of a main-menu button name, or none.
std::optional<int> isMainButton(const std::string& name);
void setTouchingRocker(bool touching);
bool isTouchingRocker();

// --- Auto-fight ---
// Clears the avatar's automatic walk and the controller's walk-to-strike, then stops
// the controller's auto-fight.
void stopAutoFight();
// The main-line task 1000 exists and its state digit is above 1.
bool checkMainTaskUsable();
// A tutorial, announcement, tip, story, enhancement or recharge screen holds the task.
bool checkMainTaskPaused();

// Installs what the skill helpers own in the lower layers' hooks (the joystick reset).
void installGameSkillHooks();

}  // namespace app
