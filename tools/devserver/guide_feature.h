// The guide and notices of the local test server: the shortcut-setup guide (level 8) the
// first time a role opens that screen, ended when it closes; the teleport countdown after
// the main task's tips, whose teleport moves the role to the field and brings the gesture
// guide once; the function-open card at a role's first level-up; and, on entering, a
// notice of every placement the script feature leaves (the slide with a link).
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

inline constexpr size_t kMaxGuidedRoles = 256;
// The main task's states on a new character's road: the welcome waits at the first, the
// gesture guide comes once the task passes the second; the countdown's teleport to the
// field (its only fly id) leads to the third.
inline constexpr int kWelcomeState = 100014, kGestureAfterState = 100550, kArrivedState = 100551;
inline constexpr int kFieldFlyId = 1;

std::unique_ptr<Feature> makeGuideFeature();

}  // namespace devserver
