// Target cycling: a swipe on the main attack button asks for the next monster or player
// in reach; candidates are filtered by the attack mode, put in a fixed order (bosses
// first) and visited in turn before the first comes again.
#pragma once

#include <vector>

#include "src/app/bus/event_bus.h"

namespace app::scene_game {

struct CycleCandidate {
    int id = 0;
    double distSq = 0;  // squared tile distance from the player
    double hp = 0;
    int boss = 0;       // net_isboss; 0 when not a number
};

// Candidates in cycling order (stable: equal keys keep the given order).
void sortCandidates(std::vector<CycleCandidate>& list, bool monsters);
// The ordering rule as stated: whether a comes before b (not a strict order; the sort
// uses a key that agrees with it on every pair it orders).
bool comesBefore(const CycleCandidate& a, const CycleCandidate& b, bool monsters);
// The pick among sorted candidates given the visited ids; updates the list.
int pickNext(const std::vector<CycleCandidate>& sorted, std::vector<int>& visited);

// Squared tile distance below which an entity is in reach.
inline constexpr double kReachSq = 36;
// Most ids remembered as visited; past it the list starts again.
inline constexpr size_t kMaxVisited = 256;

void subscribeCycleEvents(EventProxy& proxy);
// The candidates of a kind near the player, filtered and sorted.
std::vector<CycleCandidate> gatherCandidates(int kind);

}  // namespace app::scene_game
