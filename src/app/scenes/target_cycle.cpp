/*
 * Moves the player's selection to the next target each time the change-target event arrives. The
 * handler clears the current selection, gathers the reachable ghosts of the wanted kind in order
 * of preference, and selects the first one not visited yet. The visited ids and the last kind live
 * in the shared View, so the cycle carries over from one event to the next. Candidates are
 * gathered afresh every time, so ghosts that move, die or appear change the order between two
 * presses.
 */
#include "src/app/scenes/target_cycle.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

#include "platform/core/actions.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/scenes/scene_game_view.h"
#include "src/app/world/main_role.h"

namespace app::scene_game {

namespace world = plat::world;

namespace {

bool nearer(const CycleCandidate& a, const CycleCandidate& b) { return a.distSq > 0 && a.distSq < b.distSq; }

// The sort key: (rank, first, second), compared in that order.
//   rank   0 for a boss (value 1), 1 for everyone else;
//   bosses: first = HP, second = distance; others: first = distance, second = HP;
//   distance is the squared distance, with 0 (the player's own tile) counting as the
//   farthest, since such a candidate is never nearer than another.
// Every pair the rule orders gets the same order from the key; pairs it leaves
// unordered (own-tile candidates, non-bosses of different values) get a fixed one.
std::tuple<int, double, double> keyOf(const CycleCandidate& c, bool monsters) {
    const double distance = c.distSq > 0 ? c.distSq : std::numeric_limits<double>::infinity();
    const bool boss = monsters && c.boss == 1;
    // A boss with 500 HP at squared distance 9 gets (0, 500, 9) and a plain monster with 80 HP at
    // 4 gets (1, 4, 80), so the boss comes first although it is farther and stronger.
    if (boss) return {0, c.hp, distance};
    return {1, distance, c.hp};
}

void flashRange(int kind) {
    auto* avatar = plat::CCGhostManager::instance().getMainAvatar();
    if (!avatar) return;
    auto image = plat::ImageView::create(kind == world::GHOST_PLAYER ? "needload/img_attack_range_player.png"
                                                                     : "needload/img_attack_range_monster.png");
    image->setPosition(33, -22);
    // Starting fully transparent lets the image fade in; after half a second it removes itself, so
    // repeated presses leave no images piled up on the avatar.
    image->setOpacity(0);
    avatar->getSprite()->addChild(image);
    image->runAction(plat::Sequence::create(plat::FadeIn::create(0.25f), plat::FadeOut::create(0.25f),
                                            plat::RemoveSelf::create()));
}

// Decides whether a player may be a target under the current attack mode: 102 drops group members,
// 103 drops players with the same guild name, 105 drops those with the same team id. Other modes
// keep everyone.
bool keptByMode(const plat::NetGhost& g, const std::string& ownGuild, const plat::Value& ownTeam) {
    switch (NetClient->mAttackMode) {
        case 102: return !NetClient->isGroupMember(g.NetAttr(world::net_name).toString());
        case 103: return g.NetAttr(world::net_guild_name).toString() != ownGuild;
        case 105: return !plat::looseEquals(g.NetAttr(world::net_teamid), ownTeam);
        default: return true;
    }
}

void onChangeAva(const plat::Value& event) {
    UISceneGame.hideUIPlayer();
    // The old selection is cleared before the search, so when no candidate is found nothing stays
    // selected.
    plat::CCGhostManager::instance().selectSomeOne(0);
    const plat::Value& type = event.get("targetType");
    // A type that is missing, not a number or not the player kind falls back to monsters.
    const int kind = type.isNumber() && type.asInt() == world::GHOST_PLAYER ? world::GHOST_PLAYER : world::GHOST_MONSTER;
    flashRange(kind);
    View& v = view();
    // Ids visited for one kind say nothing about the other, so a change of kind starts a new
    // round.
    if (kind != v.cycledKind) {
        v.cycledKind = kind;
        v.visited.clear();
    }
    const auto candidates = gatherCandidates(kind);
    if (candidates.empty()) return;
    const int pick = pickNext(candidates, v.visited);
    plat::CCGhostManager::instance().selectSomeOne(pick);
}

}  // namespace

// States the preference between two candidates, but it is no valid order for a sort: one at
// distance 0 is unordered against both 4 and 9, while 4 comes before 9. That is why sortCandidates
// compares keys instead.
bool comesBefore(const CycleCandidate& a, const CycleCandidate& b, bool monsters) {
    if (monsters && a.boss != b.boss) return a.boss == 1;
    if (monsters && a.boss == 1) return a.hp != b.hp ? a.hp < b.hp : nearer(a, b);
    if (a.distSq == b.distSq) return a.hp < b.hp;
    return nearer(a, b);
}

void sortCandidates(std::vector<CycleCandidate>& list, bool monsters) {
    // The stable sort keeps candidates with equal keys in the order in which they were gathered.
    std::stable_sort(list.begin(), list.end(), [monsters](const CycleCandidate& a, const CycleCandidate& b) {
        return keyOf(a, monsters) < keyOf(b, monsters);
    });
}

// Expects a sorted list and returns 0 when it is empty. With ids 7, 4, 9 and the visited limit not
// reached, successive calls give 7, 4, 9; the next finds no fresh one, clears the list and starts
// again at 7.
int pickNext(const std::vector<CycleCandidate>& sorted, std::vector<int>& visited) {
    if (sorted.empty()) return 0;
    int pick = sorted.front().id;
    if (!visited.empty()) {
        auto fresh = std::find_if(sorted.begin(), sorted.end(), [&](const CycleCandidate& c) {
            return std::find(visited.begin(), visited.end(), c.id) == visited.end();
        });
        if (fresh != sorted.end()) pick = fresh->id;
        else visited.clear();
    }
    // The limit is checked before adding, so the new pick is kept as the first entry of the next
    // round and is not offered again at once.
    if (visited.size() >= kMaxVisited) visited.clear();
    visited.push_back(pick);
    return pick;
}

std::vector<CycleCandidate> gatherCandidates(int kind) {
    auto* avatar = plat::CCGhostManager::instance().getMainAvatar();
    std::optional<std::pair<int, int>> own;
    // The role's own coordinates are preferred; the main ghost's serve when there is no role or
    // its update fails. With neither, or with no avatar, the result is empty.
    if (MainRole && MainRole->updateAttr()) own = std::make_pair(MainRole->mX, MainRole->mY);
    else if (plat::NetGhost* me = plat::NetCC::instance().getMainGhost()) own = std::make_pair(me->x(), me->y());
    if (!avatar || !own) return {};
    const std::string ownGuild = avatar->NetAttr(world::net_guild_name).toString();
    const plat::Value ownTeam = avatar->NetAttr(world::net_teamid);
    auto& netcc = plat::NetCC::instance();
    std::vector<CycleCandidate> out;
    for (int id : netcc.getNearGhost(kind)) {
        plat::NetGhost* g = netcc.getGhostByID(id);
        // An id from the near list may no longer have a ghost, and the player's own id must not
        // become a target.
        if (!g || id == netcc.getMainID()) continue;
        const double dx = g->x() - own->first, dy = g->y() - own->second;
        CycleCandidate c{id, dx * dx + dy * dy, g->NetAttr(world::net_hp).asNumber(), 0};
        // Both sides are squared, which avoids a root: offsets of 3 and 4 give 25. A ghost exactly
        // at the limit is left out.
        if (c.distSq >= kReachSq) continue;
        if (kind == world::GHOST_PLAYER && !keptByMode(*g, ownGuild, ownTeam)) continue;
        const plat::Value boss = g->NetAttr(world::net_isboss);
        c.boss = boss.isNumber() ? boss.asInt() : 0;
        out.push_back(c);
    }
    // Boss ranking applies to monsters only, so a boss value on a player has no effect on the
    // order.
    sortCandidates(out, kind == world::GHOST_MONSTER);
    return out;
}

// The handler captures no scene; it looks up the view and the managers each time it runs.
void subscribeCycleEvents(EventProxy& proxy) { proxy.addEventListener(EVENT_HANDLE_CHG_AVA, onChangeAva); }

}  // namespace app::scene_game
