// The geometry and the drag of the skill wheel: angles in wheel space, placing the eight
// boxes on the arc with box 1 kept between -30 and 90 degrees, the snap to 30-degree
// rests and the one-touch drag handler that turns the arc.
#pragma once

#include <array>
#include <optional>

#include "platform/core/node.h"
#include "platform/ui/widget.h"

namespace app::skill_wheel {

inline constexpr float originRadius = 215;
inline constexpr float touchRadius = 260;
inline constexpr double kSnapStep = 30, kBox1Min = -30, kBox1Max = 90;
inline constexpr double kTapTolerance = 15;
inline constexpr double kDragIntervalMs = 15;
inline constexpr int kBoxes = 8;
inline constexpr int kSnapActionTag = 0x5e1;

// Degrees counter-clockwise from +x, in [-90, 270).
double convertRadian(plat::Vec2 p);
// Where box 1 comes to rest from angle a (a itself when it already rests on a step).
double snapTarget(double a);
// The drag's speed factor for a start point: its distance over the arc radius, at most 1.
double speedFactorOf(plat::Vec2 start);

// Takes the wheel container and its boxes (box i at index i - 1).
void attach(const plat::WidgetPtr& boxSkills, const std::array<plat::NodeRef, kBoxes>& boxes);
// Stores every box's angle from where it stands.
void initSkillBoxRadian();
// Places the boxes turned by `rotation` from their stored angles, box 1 kept in range.
void updateSkillPosition(double rotation);
// Snaps box 1 to its nearest rest, one degree per 0.01 s.
void relocateSkillBox();
// The rotation of the current drag (unlimited: the wheel may stand still at a limit).
double skillRotation();
// The stored angle of box i (1-based).
double storedAngle(int box);

}  // namespace app::skill_wheel
