/*
 * Steps a headless director by hand and checks the order of scene replacement, of the phases
 * within a frame, and the clock. The first two tests let callbacks append to a list, run one
 * frame, then compare the whole list, so a missing or extra call fails as well as a swapped one.
 * The third compares the clock and the frame count instead.
 */
#include "platform/core/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {
class DirectorTest : public test::HeadlessApp {
protected:
    // Outlives the scenes' handlers, which still run when the fixture tears down.
    std::vector<std::string> seen;
};
}  // namespace

TEST_F(DirectorTest, ReplaceRunsTheOldScenesExitBeforeTheNewScenesEnter) {
    auto watch = [&](const ScenePtr& s, std::string name) {
        s->addEventHandler([this, name](NodeEvent e) {
            if (e == NodeEvent::Enter) seen.push_back(name + " enter");
            if (e == NodeEvent::Exit) seen.push_back(name + " exit");
            if (e == NodeEvent::Cleanup) seen.push_back(name + " cleanup");
        });
    };
    watch(scene(), "old");
    auto next = Scene::create();
    watch(next, "new");
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene());  // deferred to the next frame
    EXPECT_TRUE(seen.empty());
    step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"old exit", "old cleanup", "new enter"}));
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(DirectorTest, FramePhasesRunInOrder) {
    std::vector<std::string> seen;
    // The hooks are added in another order than their phases run, so order of registration alone
    // cannot give the expected list.
    for (auto [phase, name] : {std::pair{FramePhase::Draw, "draw"}, {FramePhase::SceneUpdate, "update"},
                               {FramePhase::Http, "http"}, {FramePhase::Socket, "socket"},
                               {FramePhase::Input, "input"}})
        director().addFrameHook(phase, [&seen, name = std::string(name)](float) { seen.push_back(name); });
    director().getScheduler().schedule([&](float) { seen.push_back("scheduler"); }, 0, 1);
    step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"input", "socket", "http", "scheduler", "update", "draw"}));
}

TEST_F(DirectorTest, ClockMovesOnlyWithFrames) {
    double start = director().getClock().millis();
    advance(2);
    EXPECT_NEAR(director().getClock().millis() - start, 2000, 1e-3);
    // 2 s in frames of 1/40 s make 80; a frame already run during set-up would make it 81.
    EXPECT_EQ(director().getTotalFrames(), 80u);
}
