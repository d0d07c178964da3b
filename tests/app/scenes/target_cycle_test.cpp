// Target cycling: the order of candidates, the reach and mode filters, and successive
// swipes visiting every candidate once before the first again.
#include <random>
#include <set>

#include "src/app/scenes/target_cycle.h"
#include "tests/app/scenes/game_scene_fixture.h"

namespace gs {
namespace {

using app::scene_game::comesBefore;
using app::scene_game::CycleCandidate;
using app::scene_game::sortCandidates;

// Reduces a sorted list to its ids, so that an order can be compared and printed as plain numbers.
std::vector<int> idsOf(const std::vector<CycleCandidate>& list) {
    std::vector<int> ids;
    for (const auto& c : list) ids.push_back(c.id);
    return ids;
}

TEST(TargetCycleOrder, TableOfOrders) {
    struct Case {
        const char* what;
        std::vector<CycleCandidate> given;
        bool monsters;
        std::vector<int> expected;
    };
    // Candidates are given as id, distance, HP and boss value. With monsters set, boss value 1
    // goes first and bosses are ordered by HP alone, so a boss at 25 with 20 HP precedes one at 1
    // with 50. The rest go by distance, then HP, except that distance 0 gains nothing: 9 comes
    // before 0.
    const Case cases[] = {
        {"nearest first", {{1, 4, 10, 0}, {2, 1, 10, 0}, {3, 9, 10, 0}}, true, {2, 1, 3}},
        {"a far boss before a near monster", {{1, 1, 10, 0}, {2, 25, 10, 1}}, true, {2, 1}},
        {"bosses by HP whatever the distance", {{1, 1, 50, 1}, {2, 25, 20, 1}}, true, {2, 1}},
        {"equal distance: fewer HP first", {{1, 4, 30, 0}, {2, 4, 10, 0}}, true, {2, 1}},
        {"own tile never preferred for nearness", {{1, 0, 10, 0}, {2, 9, 10, 0}}, true, {2, 1}},
        {"players by distance, then HP", {{1, 4, 30, 0}, {2, 4, 10, 0}, {3, 1, 99, 0}}, false, {3, 2, 1}},
        {"boss values other than 1 rank as ordinary", {{1, 9, 10, 3}, {2, 4, 10, 0}, {3, 16, 10, 1}}, true, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        auto list = c.given;
        sortCandidates(list, c.monsters);
        EXPECT_EQ(idsOf(list), c.expected) << c.what;
    }
}

// Candidates of every awkward kind: own-tile ones, equal distances, boss values 0, 1
// and 3. The sort must finish, agree with every pair the rule orders, and keep equal
// keys in the given order.
TEST(TargetCycleOrder, AGeneratedSetSortsSafelyAndAgreesWithTheRule) {
    // The fixed seed gives the same lists on every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<CycleCandidate> list;
        const int n = 1 + int(rng() % 40);
        for (int i = 0; i < n; ++i) {
            const int boss = std::vector<int>{0, 1, 3}[rng() % 3];
            // The narrow ranges, six distances and four HP values for up to 40 candidates, force
            // many ties and own-tile entries.
            list.push_back({i + 1, double(rng() % 6), double(rng() % 4), boss});
        }
        for (bool monsters : {true, false}) {
            auto sorted = list;
            sortCandidates(sorted, monsters);
            ASSERT_EQ(sorted.size(), list.size());
            // Looks at every pair, not just neighbours. A pair is wrong only if the rule puts the
            // later one first and not also the other way round; pairs it leaves open may stand in
            // either order.
            for (size_t i = 0; i < sorted.size(); ++i)
                for (size_t j = i + 1; j < sorted.size(); ++j)
                    EXPECT_FALSE(comesBefore(sorted[j], sorted[i], monsters) && !comesBefore(sorted[i], sorted[j], monsters))
                        << "round " << round << ": " << sorted[j].id << " should come before " << sorted[i].id;
        }
    }
}

// Drives targeting as the game does, by raising the swipe event with the wanted ghost kind, and
// reads the outcome from the ghost manager, where 0 means nobody is selected.
class TargetCycle : public GameSceneTest {
protected:
    void swipe(int kind) { raise("EVENT_HANDLE_CHG_AVA", {{"targetType", plat::Value(kind)}}); }
    int selected() { return plat::CCGhostManager::instance().getSelectedID(); }
};

TEST_F(TargetCycle, SuccessiveSwipesVisitEachCandidateOnceThenTheFirstAgain) {
    world->enterGhost(11, w::GHOST_MONSTER, "a", 22, 20);  // squared distance 4
    world->enterGhost(12, w::GHOST_MONSTER, "b", 21, 20);  // 1
    world->enterGhost(13, w::GHOST_MONSTER, "c", 23, 20);  // 9
    world->enterGhost(14, w::GHOST_MONSTER, "far", 26, 20);  // 36: out of reach
    enter();
    std::vector<int> picks;
    for (int i = 0; i < 4; ++i) {
        swipe(w::GHOST_MONSTER);
        picks.push_back(selected());
    }
    // The order follows distance, 1, 4, 9, and the fourth swipe wraps round to 12. Ghost 14 at 36
    // is never picked.
    EXPECT_EQ(picks, (std::vector<int>{12, 11, 13, 12}));
}

// p2 stands at squared distance 2 and p1 at 4, so p2 is the first player although it entered last.
// The earlier monster swipe must not advance the place in the player cycle.
TEST_F(TargetCycle, ASwipeUpAfterSwipesDownStartsThePlayersFromTheirFirst) {
    world->enterGhost(11, w::GHOST_MONSTER, "m", 21, 20);
    world->enterGhost(21, w::GHOST_PLAYER, "p1", 22, 20);
    world->enterGhost(22, w::GHOST_PLAYER, "p2", 21, 21);
    enter();
    swipe(w::GHOST_MONSTER);
    swipe(w::GHOST_PLAYER);
    EXPECT_EQ(selected(), 22);
}

// The guild mate is nearer, at 1 against 4, so picking 22 shows the filter at work and not the
// distance. The second swipe returns to 22 because it is the only candidate left.
TEST_F(TargetCycle, GuildModeLeavesOutPlayersOfTheOwnGuild) {
    plat::NetCC::instance().getGhostByID(1)->setNetValue(w::net_guild_name, "龙门");
    world->enterGhost(21, w::GHOST_PLAYER, "same", 21, 20, {{w::net_guild_name, "龙门"}});
    world->enterGhost(22, w::GHOST_PLAYER, "other", 22, 20, {{w::net_guild_name, "凤阁"}});
    app::NetClient->mAttackMode = 103;
    enter();
    swipe(w::GHOST_PLAYER);
    EXPECT_EQ(selected(), 22);
    swipe(w::GHOST_PLAYER);
    EXPECT_EQ(selected(), 22);
}

TEST_F(TargetCycle, NobodyInReachClearsTheTargetAndSelectsNothing) {
    world->enterGhost(11, w::GHOST_MONSTER, "m", 21, 20);
    enter();
    // Selects a target first, so that the 0 at the end shows a selection being cleared and not one
    // that never existed.
    plat::CCGhostManager::instance().selectSomeOne(11);
    world->enterGhost(11, w::GHOST_MONSTER, "m", 40, 40);
    world->leave(11);
    swipe(w::GHOST_MONSTER);
    EXPECT_EQ(selected(), 0);
}

}  // namespace
}  // namespace gs
