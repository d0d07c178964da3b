// The decorations of a player's name plate: titles, kill count, ranks, the corpse-king
// countdown, the guild line, the name colour, the VIP mark and the kingdom marks. The
// world layer calls them by name whenever it redraws a plate; every call finds its
// children by name, so repeated calls update one set of widgets.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/core/node.h"

namespace app {

// Title frames, indexed from 1 (index 14 is "boss10", before "boss8" and "boss9").
extern const std::array<const char*, 18> titleRes;
struct BossTitle {
    const char* text;
    unsigned color;
};
extern const std::array<BossTitle, 7> bossTitle;
extern const std::array<const char*, 10> jueweiTitle;
extern const std::array<const char*, 10> jueweiTitle2;
inline constexpr const char kKingPrefix[] = "[王城]";
// The guild line's suffix of a guild rank; nothing below 102 (no line at all).
std::optional<std::string> guildRankSuffix(int rank);

// The frame of a 1-based title index, nothing outside the list.
std::optional<std::string> titleFrame(int index);

// What a player's title tokens say; unset fields were not in the text.
struct TitleTokens {
    std::optional<int> kingdom, killCount, rank, armyRank, frame;
    std::optional<long long> corpseKingTime;
};
// Reads the "|"-joined tokens; "highplay_" only counts when `frameTaken` is false.
TitleTokens readTitleTokens(const std::string& text, bool frameTaken);

// Seconds a corpse-king countdown starting at `t` has left at `now`.
long long corpseKingRemaining(long long t, long long now);

void show_player_title(int srcid, const plat::NodePtr& nameSprite);
void updateNameColor(int srcid);
void show_player_vip(int srcid);
// Family "wei", "shu" or "wu", grade 1 to 9.
void show_kingdom_mark(const std::string& family, int grade, int srcid);

}  // namespace app
