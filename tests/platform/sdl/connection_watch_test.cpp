// When a headless run gives up on its game server.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/connection_watch.h"

using plat::sdl::ConnectionWatch;
using Verdict = ConnectionWatch::Verdict;

TEST(ConnectionWatch, GivesUpOnAServerNeverReachedOrGoneForTheReconnectionsTime) {
    constexpr double kReconnect = 12;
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
        {"lost for a while, twice", {{true, 1}, {false, 1}, {false, 11}, {true, 0.1}, {false, 1}, {false, 11}},
         Verdict::Running},
        // The reconnection's time counts from the frame after the one that saw the loss.
        {"lost, the frame that saw it left out", {{true, 1}, {false, 1}, {false, 11.9}}, Verdict::Running},
        {"lost for the reconnection's time", {{true, 1}, {false, 1}, {false, 11.9}, {false, 0.1}}, Verdict::Gone},
        // A connection once had is judged by the reconnection's time, not the first wait.
        {"lost after a late connect", {{false, 25}, {true, 1}, {false, 0.1}, {false, 12}}, Verdict::Gone},
        {"lost, before the first wait would end", {{true, 1}, {false, 0.1}, {false, 20}}, Verdict::Gone},
    };
    for (const auto& c : cases) {
        ConnectionWatch watch(kReconnect);
        Verdict v = Verdict::Running;
        for (const auto& s : c.steps) v = watch.update(s.connected, s.seconds);
        EXPECT_EQ(v, c.last) << c.what;
    }
}
