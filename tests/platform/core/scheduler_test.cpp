/*
 * Drives the director's scheduler on a virtual clock and counts callbacks, to pin down when
 * entries and next-frame calls run, pause, stop or vanish. The tests schedule lambdas that change
 * locals by reference, move time with advance (seconds) or step (frames), then compare the
 * results. An entry can be tied to a node, and then follows that node's pausing, removal and
 * destruction. Because the lambdas refer to locals, tests that loop over cases must end or reset
 * unlimited entries before the next pass.
 */
#include "platform/core/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {
class SchedulerTest : public test::HeadlessApp {
protected:
    // Fetched anew on each call, so no test holds a reference across director().reset().
    Scheduler& sched() { return director().getScheduler(); }
};
}  // namespace

TEST_F(SchedulerTest, GlobalFiveSecondEntryFiresOnTheVirtualClock) {
    int fired = 0;
    float passed = 0;
    sched().scheduleScriptFunc([&](float dt) { ++fired, passed = dt; }, 5);
    advance(4.9);
    EXPECT_EQ(fired, 0);
    advance(0.2);
    EXPECT_EQ(fired, 1);
    // The callback is handed the 5 second interval, not the length of the frame that triggered it.
    EXPECT_FLOAT_EQ(passed, 5);
    advance(5);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    struct Case {
        const char* name;
        float interval;
        // Zero means no limit: the "every frame" case keeps running, while 3 stops after three
        // calls.
        unsigned times;
        float delay;
        double runFor;
        // Follows from the clock and the schedule: 1 second gives 40 frames. A delay of 2 with
        // interval 1 fires at 2, 3 and 4 seconds, so the first call comes when the delay ends, not
        // one interval later.
        int expected;
    } cases[] = {
        {"every frame", 0, 0, 0, 1.0, 40},
        {"every 0.5 s", 0.5f, 0, 0, 2.0, 4},
        {"three times", 0.25f, 3, 0, 5.0, 3},
        {"after a delay, then every second", 1, 0, 2, 4.0, 3},
        {"once after a delay", 0, 1, 1, 3.0, 1},
    };
    for (auto& c : cases) {
        // An unlimited entry would outlive the fired it refers to, so each case starts from a
        // reset director.
        director().reset();
        int fired = 0;
        sched().schedule([&](float) { ++fired; }, c.interval, c.times, c.delay);
        director().advance(c.runFor);
        EXPECT_EQ(fired, c.expected) << c.name;
    }
}

TEST_F(SchedulerTest, UnscheduleByHandleAlsoFromInsideTheEntry) {
    int a = 0, b = 0;
    // Declared before the lambda, which reads it by reference only when it runs; by then the
    // assignment below has stored the real id.
    ScheduleId idA = 0;
    idA = sched().schedule([&](float) {
        if (++a == 2) sched().unschedule(idA);
    }, 0);
    ScheduleId idB = sched().schedule([&](float) { ++b; }, 0);
    step(5);
    sched().unschedule(idB);
    step(5);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(sched().isScheduled(idA));
    EXPECT_FALSE(sched().isScheduled(idB));
}

TEST_F(SchedulerTest, PauseAndResumeOfANodesEntries) {
    auto node = Node::create();
    scene()->addChild(node);
    int fired = 0;
    sched().schedule([&](float) { ++fired; }, 0, 0, 0, node.get());
    step(3);
    node->pause();
    step(3);
    EXPECT_EQ(fired, 3);
    node->resume();
    step(2);
    // Three calls before the pause and two after it: the three paused frames are not made up.
    EXPECT_EQ(fired, 5);
}

TEST_F(SchedulerTest, EntriesAreGuardedByTheirNode) {
    auto node = Node::create();
    scene()->addChild(node);
    int fired = 0;
    sched().schedule([&](float) { ++fired; }, 0, 0, 0, node.get());
    step(1);
    node->removeFromParent(false);  // off the scene: paused, kept
    step(3);
    EXPECT_EQ(fired, 1);
    scene()->addChild(node);
    step(1);
    EXPECT_EQ(fired, 2);
    node->removeFromParent();  // cleaned up: gone for good
    scene()->addChild(node);
    step(3);
    EXPECT_EQ(fired, 2);

    auto doomed = Node::create();
    scene()->addChild(doomed);
    sched().schedule([&](float) { ++fired; }, 0, 0, 0, doomed.get());
    scene()->removeChild(doomed, false);
    // Drops the last reference, as the scene let go of its own just before. The entry's node
    // pointer does not keep the node alive.
    doomed.reset();
    step(3);
    EXPECT_EQ(fired, 2);
    // Counts the whole scheduler, so it also shows that the first node's entry is gone.
    EXPECT_EQ(sched().entryCount(), 0u);
}

TEST_F(SchedulerTest, NextFrameCallsRunOnceAndRespectTheirGuard) {
    int plain = 0, guarded = 0, chained = 0;
    auto node = Node::create();
    sched().performInNextFrame([&] { ++plain; });
    sched().performInNextFrame([&] { ++guarded; }, node);
    sched().performInNextFrame([&] {
        sched().performInNextFrame([&] { ++chained; });
    });
    // Destroys the guard before the frame comes, so the guarded call is skipped rather than run
    // late.
    node.reset();
    step(1);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(guarded, 0);
    EXPECT_EQ(chained, 0);  // added during a frame: waits for the next one
    step(3);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(chained, 1);
}

// Whatever an entry or a next-frame call throws, standard or not, is reported and the
// frame goes on: the other entries run, and entries scheduled afterwards join the run.
TEST_F(SchedulerTest, AnEntryThatThrowsIsReportedAndTheFrameGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool nextFrame;
        // The handler's first argument: the what() text of a standard exception, a fixed text for
        // anything else thrown.
        const char* reported;
    };
    const Case cases[] = {
        {"standard, from an entry", [] { throw std::runtime_error("boom"); }, false, "boom"},
        {"not standard, from an entry", [] { throw 7; }, false, "unknown exception"},
        {"standard, from a next-frame call", [] { throw std::runtime_error("late"); }, true, "late"},
        {"not standard, from a next-frame call", [] { throw "text"; }, true, "unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int after = 0, later = 0;
        std::string reported;
        log::setErrorHandler([&](std::string_view what, std::string_view) { reported = what; });
        if (c.nextFrame) sched().performInNextFrame(c.raise);
        else sched().schedule([&](float) { c.raise(); }, 0, 1);
        auto other = sched().schedule([&](float) { ++after; }, 0);
        step(2);
        sched().schedule([&](float) { ++later; }, 0, 1);
        step(2);
        log::setErrorHandler(nullptr);
        // This entry has no limit and refers to after, which ends with this pass.
        sched().unschedule(other);
        EXPECT_EQ(reported, c.reported);
        // One call in each of the four frames, including the one in which the exception was
        // thrown.
        EXPECT_EQ(after, 4);
        EXPECT_EQ(later, 1);
    }
}

TEST_F(SchedulerTest, EntriesRunInOrderAndThoseAddedDuringAnUpdateWaitAFrame) {
    auto node = Node::create();
    scene()->addChild(node);
    std::string order;
    ScheduleId late = 0;
    sched().schedule([&](float) { order += 'a'; }, 0, 0, 0, node.get());
    sched().schedule([&](float) {
        order += 'b';
        // The stored id doubles as a flag, so only the first run of this entry adds the late one.
        if (!late) late = sched().schedule([&](float) { order += 'c'; }, 0, 0, 0, node.get());
    }, 0);
    step(1);
    EXPECT_EQ(order, "ab");
    // The late entry is already known to the node: pausing it reaches the late one too.
    node->pause();
    step(1);
    // With the node paused, only the entry without a node adds its letter.
    EXPECT_EQ(order, "abb");
    node->resume();
    step(1);
    EXPECT_EQ(order, "abbabc");
    sched().unschedule(late);
    step(1);
    EXPECT_EQ(order, "abbabcab");
}

TEST_F(SchedulerTest, AFreedSlotKeepsTheRunOrderAndStaleIdsNameNothing) {
    std::string order;
    // The letter is captured by value because the parameter is gone once add returns; order is
    // shared by reference.
    auto add = [&](char c) { return sched().schedule([&order, c](float) { order += c; }, 0); };
    add('a');
    ScheduleId b = add('b');
    add('c');
    sched().unschedule(b);
    step(1);
    ScheduleId d = add('d');  // takes the slot b had
    sched().unschedule(b);    // a stale id: must not reach d
    order.clear();
    step(1);
    // Run order follows scheduling, not slots: d runs after c although it sits in the slot between
    // a and c.
    EXPECT_EQ(order, "acd");
    EXPECT_FALSE(sched().isScheduled(b));
    EXPECT_TRUE(sched().isScheduled(d));
    EXPECT_NE(b, d);
}

TEST_F(SchedulerTest, ANodeFreedWhileItsEntriesWaitLeavesNothingToItsSuccessor) {
    // Each case frees a node with entries at a different moment; the next node of the
    // same size usually reuses its memory, and must start without entries.
    struct Case {
        const char* name;
        bool onScene;
        bool scheduledDuringUpdate;
    } cases[] = {
        {"paused off the scene", false, false},
        {"running", true, false},
        {"entry added during an update, node freed in the same update", true, true},
    };
    for (auto& c : cases) {
        director().reset();
        director().runWithScene(Scene::create());
        int fired = 0;
        auto doomed = Node::create();
        if (c.onScene) director().getRunningScene()->addChild(doomed);
        if (c.scheduledDuringUpdate) {
            sched().schedule([&](float) {
                // The entry is still waiting to join the run when its node is freed two lines
                // further down.
                sched().schedule([&](float) { ++fired; }, 0, 0, 0, doomed.get());
                doomed->removeFromParent(false);
                doomed.reset();
            }, 0, 1);
        } else {
            sched().schedule([&](float) { ++fired; }, 0, 0, 0, doomed.get());
            // Without this the scene's reference would keep the node alive past the reset below.
            if (c.onScene) doomed->removeFromParent(false);
            doomed.reset();
        }
        step(1);
        auto successor = Node::create();
        director().getRunningScene()->addChild(successor);
        // Pausing and resuming would wake any entry still filed under the old node's address.
        successor->pause();
        successor->resume();
        step(3);
        EXPECT_EQ(fired, 0) << c.name;
        EXPECT_EQ(sched().entryCount(), 0u) << c.name;
    }
}
