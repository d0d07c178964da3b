// What the team screen lists: its cards and rows, gathered from the network client and
// from the players the world layer reports near the character. Names from outside go
// into plain labels only; a nearby player without a name gives no entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/app/net/social_records.h"

namespace app::team_lists {

inline constexpr char kNoGuild[] = "暂无公会";

// One card of tab 1 or 2, or one row of tab 3 or 4.
struct Entry {
    std::string name;
    int job = 0, level = 0, power = 0, gender = 0, state = 0;
    std::string guild;
    std::optional<int> groupId;   // a nearby team's id
    std::optional<GroupMember> member;  // tab 1: the member's record
};

// setParam: the entry of a nearby player from its attributes (power saturated, below 0
// as 0); nothing without a name.
std::optional<Entry> nearbyEntry(int ghostId);
// getNearGroups: one card per nearby team, by its leader in view; never the own team.
std::vector<Entry> nearGroups();
// getNearPlayers: nearby players known to be in no team.
std::vector<Entry> nearPlayers();
// The own team's members, in order.
std::vector<Entry> myGroup();
// Every relation entry, in the list's own order.
std::vector<Entry> myFriends();

// The job text of a job code; "" for an unknown one.
std::string jobText(int job);

}  // namespace app::team_lists
