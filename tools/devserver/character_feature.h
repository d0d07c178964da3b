// The own character on the local test server: attributes, experience, level, money and
// HP/MP per role, sent on enter-game and on the HP/MP refresh.
#pragma once

#include <array>

#include "tools/devserver/feature.h"

namespace devserver {

// The attribute block a role enters with, in wire order: max HP, max MP, then burden ..
// holy damage. Other features send it again with gains added.
inline constexpr std::array<int, 31> kEnterAttributes = {800, 300, 100, 10, 100, 10, 100, 10, 30, 20, 25,
                                                         15,  60,  40,  0,  0,   0,  0,  12,  8,  5,  0,
                                                         0,   1500, 1, 0,  0,   100, 200, 0,  0};

// Where the fight power stands in the attribute block.
inline constexpr size_t kFightPointField = 23;

std::unique_ptr<Feature> makeCharacterFeature();

}  // namespace devserver
