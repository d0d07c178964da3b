// Skill choice and casting of the main role: the skill groups, the per-job choosers,
// the attack button, ground skills and the casting routine with its range walk and
// its approach for a plain hit.
#pragma once

#include <cstddef>

namespace app {

// Direction steps, clockwise from up, map y growing downward.
inline constexpr int m_tile_step[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

inline constexpr int toneUpSKills[] = {507, 508, 512, 509};
inline constexpr int noTargetSkills[] = {412, 402, 411, 105};
inline constexpr int selectGridSkills[] = {507, 512, 508};
inline constexpr int castGridSkills[] = {409};
inline constexpr int attackSkills[] = {405, 414, 504, 503};
// Switch-type strikes, treated like the plain attack.
inline constexpr int flagSkills[] = {106, 107, 109, 102, 104};
// Spells that walk into range before they are cast.
inline constexpr int rangeWalkSkills[] = {405, 414, 504, 417, 503};
// Spells that do nothing without a target.
inline constexpr int needTargetSkills[] = {405, 414, 504, 416, 417, 503};
// Casts after which hang-up waits for the next action.
inline constexpr int waitAfterSkills[] = {405, 504, 414, 503};

template <std::size_t N>
constexpr bool inGroup(const int (&group)[N], int skill) {
    for (int s : group)
        if (s == skill) return true;
    return false;
}

// The notice for a damage skill aimed at the player itself.
inline constexpr const char kNoSelfTarget[] = "不能以自己为目标";

}  // namespace app
