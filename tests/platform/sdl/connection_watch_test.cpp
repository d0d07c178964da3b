// When a headless run gives up on its game server.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/connection_watch.h"

using plat::sdl::ConnectionWatch;
using Verdict = ConnectionWatch::Verdict;

TEST(ConnectionWatch, GivesUpOnAServerNeverReachedOrGone) {
    struct Step {
        bool connected;
        double seconds;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Verdict last;
    } cases[] = {
        {"never connected, just under the wait", {{false, 29.9}}, Verdict::Running},
        {"never connected", {{false, 20}, {false, 10}}, Verdict::NeverReached},
        {"connected late", {{false, 29}, {true, 0.1}, {true, 100}}, Verdict::Running},
        {"lost for a moment", {{true, 1}, {false, 4}, {true, 0.1}, {false, 4}}, Verdict::Running},
        {"lost", {{true, 1}, {false, 3}, {false, 2}}, Verdict::Gone},
        // A connection once had is judged by the short wait, not the first one.
        {"lost after a late connect", {{false, 25}, {true, 1}, {false, 5}}, Verdict::Gone},
    };
    for (const auto& c : cases) {
        ConnectionWatch watch;
        Verdict v = Verdict::Running;
        for (const auto& s : c.steps) v = watch.update(s.connected, s.seconds);
        EXPECT_EQ(v, c.last) << c.what;
    }
}
