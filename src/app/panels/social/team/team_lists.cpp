/*
 * Turns the network client's records into the entries of four team screen lists. The two nearby
 * lists start from the ids of drawn players, use the nearby team records to keep leaders or drop
 * team members, and read the rest through nearbyEntry. The own team and the friends are copied
 * straight from the client's own lists. Each call builds a new list, and without a network client
 * that list is empty.
 */
#include "src/app/panels/social/team/team_lists.h"

#include <algorithm>
#include <cmath>

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/net_ghost.h"
#include "platform/native/world_constants.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"

namespace app::team_lists {

namespace {

// A value that is no number and NaN give 0, so 12.9 gives 12, -5 gives 0 and 3000000000 gives
// 2147483647. The clamp comes before the cast because converting a double outside the int range is
// undefined.
int saturated(const plat::Value& v) {
    const double d = v.toNumber().value_or(0);
    if (!std::isfinite(d)) return d > 0 ? 2147483647 : 0;
    return int(std::clamp(std::trunc(d), 0.0, 2147483647.0));
}

// Nearby players whose avatar is drawn, in the world layer's order.
std::vector<int> drawnNearby() {
    std::vector<int> out;
    for (int id : plat::NetCC::instance().getNearGhost(plat::world::GHOST_PLAYER))
        if (plat::CCGhostManager::instance().getPixesAvatarByID(id)) out.push_back(id);
    return out;
}

}  // namespace

std::string jobText(int job) {
    auto it = Const::job_name.find(job);
    return it == Const::job_name.end() ? "" : it->second;
}

std::optional<Entry> nearbyEntry(int ghostId) {
    const plat::NetGhost* g = plat::NetCC::instance().getGhostByID(ghostId);
    if (!g) return std::nullopt;
    const plat::Value name = g->NetAttr(Const::net_name);
    // The name is checked before the other attributes, since nearGroups matches leaders by it.
    if (!name.isString() || name.asString().empty()) return std::nullopt;
    Entry e;
    e.name = name.asString();
    e.job = saturated(g->NetAttr(Const::net_job));
    e.level = saturated(g->NetAttr(Const::net_level));
    e.power = saturated(g->NetAttr(Const::net_fight_point));
    e.gender = saturated(g->NetAttr(Const::net_gender));
    e.state = saturated(g->NetAttr(Const::net_state));
    const plat::Value guild = g->NetAttr(Const::net_guild_name);
    // A missing, non-text or empty guild name all end as the same placeholder.
    e.guild = guild.isString() && !guild.asString().empty() ? guild.asString() : kNoGuild;
    return e;
}

std::vector<Entry> nearGroups() {
    std::vector<Entry> out;
    if (!NetClient) return out;
    for (int id : drawnNearby()) {
        auto team = NetClient->nearByGroupInfo.find(id);
        if (team == NetClient->nearByGroupInfo.end()) continue;
        auto e = nearbyEntry(id);
        // Several members in view can carry the same team record. Only the one whose name is the
        // leader's passes, which gives a team one card; the last test leaves out the own team.
        if (!e || team->second.group_leader != e->name || e->name == NetClient->mGroupLeader) continue;
        e->groupId = team->second.group_id;
        out.push_back(std::move(*e));
    }
    return out;
}

std::vector<Entry> nearPlayers() {
    std::vector<Entry> out;
    if (!NetClient) return out;
    for (int id : drawnNearby()) {
        // Any team record excludes the player, leader or not, so nobody stands in both nearby
        // lists.
        if (NetClient->nearByGroupInfo.count(id)) continue;
        if (auto e = nearbyEntry(id)) out.push_back(std::move(*e));
    }
    return out;
}

std::vector<Entry> myGroup() {
    std::vector<Entry> out;
    if (!NetClient) return out;
    for (const GroupMember& m : NetClient->mGroupMembers) {
        // The fields follow Entry's declaration order: state 0, no guild, no nearby team id, then
        // the whole member record.
        Entry e{m.name, m.job, m.level, std::max(0, m.power), m.gender, 0, {}, std::nullopt, m};
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<Entry> myFriends() {
    std::vector<Entry> out;
    if (!NetClient) return out;
    for (const auto& [name, f] : NetClient->mFriends) {
        if (!f) continue;
        Entry e;
        e.name = f->name;
        e.job = f->job;
        e.level = f->level;
        e.gender = f->gender;
        e.guild = f->guild.empty() ? kNoGuild : f->guild;
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace app::team_lists
