// The native layer's avatar callbacks (action start and end, walk start and end, a
// death), their registration, and the small entry points other modules call: the
// fly-ups, the waist halo, the transformed-kill report, the collect end and two queries.
#pragma once

#include <string>

namespace app {

// The auto-walk indicator's effect id.
inline constexpr int kAutoWalkAnima = 50004;
// Reach of the talk offer (squared tiles), of the nearby-player list, and how many of
// the native list it looks at.
inline constexpr long long kNpcOfferReach2 = 8, kPlayerListReach2 = 50;
inline constexpr int kPlayerListLook = 7;
// The attack mode in which only players of other guilds are listed.
inline constexpr int kGuildMode = 103;


}  // namespace app
