// The skill wheel in the bottom-right corner: eight skill boxes on a turning arc around
// the main attack button, each casting the skill of its shortcut slot, with radial
// cooldown sweeps (shared by skills of the same public cooldown), the switch-skill and
// armed-tile marks, new skills flying into the first free box, and the target-kind swipe.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/widget.h"
#include "src/app/net/combat.h"

namespace app::UISkillModel {

inline constexpr int kMarkZ = 100, kCoolAreaZ = 101;
inline constexpr float kMarkScale = 1.08f;
inline constexpr float kSwipeThreshold = 30;
inline constexpr float kFlightSeconds = 1;
inline constexpr float kFlightScale = 52.0f / 72.0f;
inline constexpr int kAngryLevel = 10;

// Builds the wheel inside the host widget; nothing without one.
void init(const plat::WidgetPtr& skillModel);

// A shortcut slot's record, or null for none or a record of an unknown kind.
const ShortCut* slotRecord(int slot);
// The icon file of a skill: "_angry" above level 10, else "_open" while it is the armed
// ground skill, else the plain image.
std::string skillIconFile(int skillId);
// Whether the box of a slot shows a learned skill.
bool isLive(int slot);
bool isCooling(int skillId);

// The handlers of the wheel's events, open for the frame-free tests.
void updateSkillShortCut(std::optional<int> skillType = std::nullopt);
void handleSkillCD(int skillId);
void updateSkillState(int skillId);
void updateGridSkillState();
void onSkillLevelUp(int skillId);
void handleNewSkillMaster(int skillId, plat::Vec2 worldPoint);
// The target-kind switch of a vertical travel (start y minus end y).
void changeAttackTarget(float travel);

}  // namespace app::UISkillModel
