// The companion screens' part of the local test server, per role: the war-soul track
// and its points, the dice day (rolls, free re-rolls, faces from the server's random
// source, a result waiting to be claimed), the white-tiger track with its material and
// four offers, and the guardian (stage, level, experience, pills, the ten-try guarantee,
// out or not, its look, the skill of each stage) with its two purchase lists and their
// limits. It answers every request of the war-soul, dice, white-tiger and guardian
// scripts. The account "scenario_companions" starts with a pending result 6, 2, 6, 3,
// 1, 6 and a guardian one advance before a new skill.
#pragma once

#include <memory>

#include "tools/devserver/feature.h"

namespace devserver {

std::unique_ptr<Feature> makeCompanionsFeature();

}  // namespace devserver
