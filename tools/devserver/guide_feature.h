// The guide and notices of the local test server: the shortcut-setup guide (level 8) the
// first time a role opens that screen, ended when it closes; the teleport countdown after
// the main task's tips; the function-open card at a role's first level-up; and, on
// entering, a notice of every placement the script feature leaves (the slide with a link).
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

inline constexpr size_t kMaxGuidedRoles = 256;

std::unique_ptr<Feature> makeGuideFeature();

}  // namespace devserver
