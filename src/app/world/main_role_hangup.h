// Hang-up (auto-fight) of the main role, keep-attack, potions with the low-HP return,
// the job's automatic skills, fighting back and the escort cart's stop request.
#pragma once

#include <optional>
#include <string_view>

namespace app {

// The hang-up indicator's effect id.
inline constexpr int kHangUpAnima = 50005;
// Hang-up restart tags (they only name the caller).
inline constexpr int kTagTaskWalk = 1, kTagTaskMonster = 2, kTagFoundAtSpawn = 3, kTagFoundListed = 4,
                     kTagAfterPick = 6;

inline constexpr int hpDrug[] = {20001006, 20001005, 20001004, 20001003, 20001002, 20001001};
inline constexpr int mpDrug[] = {20001003, 20001002, 20001001};

// Defaults of the player settings the hang-up reads (mirror name, default).
struct HangUpSetting {
    const char* name;
    double value;
};
inline constexpr HangUpSetting kHangUpDefaults[] = {
    {"SmartEatHP", 1},  {"SmartEatHPPercent", 60}, {"SmartEatMP", 1},   {"SmartEatMPPercent", 60},
    {"SmartLowHP", 0},  {"SmartLowHPPercent", 10}, {"AutoShield", 1},   {"AutoFightBack", 1},
};
inline constexpr int kDefaultLowHPItem = 32010002;

// The map without potions; the maps where hang-up walks back to its start.
inline constexpr std::string_view kNoPotionMap = "diyi";
inline constexpr std::string_view kWalkBackMaps[] = {"xinshou", "wei", "shu", "wu"};
// Squared tiles from the start beyond which hang-up walks back.
inline constexpr long long kWalkBackDist2 = 225;

// Peace attack mode: no fight back against players.
inline constexpr int kPeaceMode = 101;

// The percentage (whole part) of a value of a maximum; nothing for a maximum of 0 or less.
std::optional<long long> wholePercent(long long value, long long max);

}  // namespace app
