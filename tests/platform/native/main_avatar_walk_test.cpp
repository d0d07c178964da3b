#include <gtest/gtest.h>

#include "platform/native/ghost_manager.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/net_cc.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

using plat::CCGhostManager;
using plat::NetCC;
using plat::Value;
using plat::test::FakeWorld;
namespace w = plat::world;
namespace wmsg = plat::wmsg;
namespace ev = plat::native_event;

namespace {

// 400 ms a walking step, 200 ms a running one: 16 and 8 frames of 25 ms.
constexpr int kWalkFrames = 16;

class MainAvatarWalk : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        world = std::make_unique<FakeWorld>();
        world->enterMap("v001", FakeWorld::grid({
                                    "............",
                                    "............",
                                    "............",
                                    "......#.....",
                                    "............",
                                }));
        world->enterSelf(1, 2, 2, {{w::net_speed, 400}});
        avatar = CCGhostManager::instance().getMainAvatar();
        ASSERT_NE(avatar, nullptr);
        world->clearRecords();
    }
    void TearDown() override {
        world.reset();
        HeadlessApp::TearDown();
    }
    std::vector<plat::test::RaisedEvent> walkEvents() const {
        std::vector<plat::test::RaisedEvent> out;
        for (const auto& e : world->events())
            if (e.code == ev::LUAEVENT_AUTOMOVE_START || e.code == ev::LUAEVENT_AUTOMOVE_END ||
                e.code == ev::LUAEVENT_MAINROLE_AUTOMOVE)
                out.push_back(e);
        return out;
    }
    std::unique_ptr<FakeWorld> world;
    plat::PixesMainAvatar* avatar = nullptr;
};

TEST_F(MainAvatarWalk, AWalkRaisesStartStateAndEndInOrderAtTheStepPace) {
    ASSERT_TRUE(avatar->startAutoMoveToPos(6, 2, 1));
    EXPECT_EQ(plat::NetCC::instance().getMainGhost()->x(), 2);  // nothing moves inside the call
    world->run(2);
    ASSERT_EQ(world->walkSteps().size(), 1u);
    world->run(kWalkFrames);
    EXPECT_EQ(world->walkSteps().size(), 2u);
    world->run(kWalkFrames * 3);

    auto walk = walkEvents();
    ASSERT_EQ(walk.size(), 4u);
    const struct { int code; plat::ValueList args; } want[] = {
        {ev::LUAEVENT_AUTOMOVE_START, {6, 2, 1}},
        {ev::LUAEVENT_MAINROLE_AUTOMOVE, {1, 6, 2}},
        {ev::LUAEVENT_AUTOMOVE_END, {6, 2, 1}},
        {ev::LUAEVENT_MAINROLE_AUTOMOVE, {0, 6, 2}},
    };
    for (size_t i = 0; i < walk.size(); ++i) {
        EXPECT_EQ(walk[i].code, want[i].code) << i;
        EXPECT_EQ(walk[i].args, want[i].args) << i;
    }
    auto steps = world->walkSteps();
    ASSERT_EQ(steps.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(steps[i].mode, 1);
        EXPECT_EQ(steps[i].dir, w::DIR_RIGHT);
        EXPECT_EQ(steps[i].fromX, 2 + i);
        EXPECT_EQ(steps[i].fromY, 2);
    }
    EXPECT_EQ(avatar->tileX(), 6);
    EXPECT_EQ(avatar->state(), w::STATE_IDLE);
    EXPECT_EQ(avatar->getPosition(), NetCC::instance().logicPosToPixesPos(6, 2));
    EXPECT_EQ(NetCC::instance().getMainGhost()->x(), 6);
    EXPECT_TRUE(avatar->getAstarPath().getStepList().empty());
}

TEST_F(MainAvatarWalk, TheActionCycleReportsEveryStepAndTheIdleAvatarOnce) {
    ASSERT_TRUE(avatar->startAutoMoveToPos(4, 2, 2));  // two running steps
    world->run(40);
    std::vector<int> starts;
    for (const auto& e : world->eventsOf(ev::LUAEVENT_MAINROLE_ACTIONSTART)) {
        starts.push_back(e.args.at(0).asInt());
        EXPECT_EQ(e.args.at(1).asNode().get(), avatar);
    }
    EXPECT_EQ(starts, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(world->eventsOf(ev::LUAEVENT_MAINROLE_ACTIONEND).size(), 2u);
    EXPECT_EQ(world->walkSteps().at(0).mode, 2);
    // The end of the walk comes before the idle report.
    auto codes = world->eventCodes();
    auto end = std::find(codes.begin(), codes.end(), ev::LUAEVENT_AUTOMOVE_END);
    auto idle = std::find(codes.rbegin(), codes.rend(), ev::LUAEVENT_MAINROLE_ACTIONSTART);
    EXPECT_LT(end - codes.begin(), codes.rend() - idle - 1);
}

TEST_F(MainAvatarWalk, AServerCorrectionMidWalkPlacesTheAvatarAndReplans) {
    ASSERT_TRUE(avatar->startAutoMoveToPos(10, 2));
    world->at(kWalkFrames, wmsg::write(wmsg::ForceMove{1, 5, 4, w::DIR_DOWN})).run(kWalkFrames);
    EXPECT_EQ(avatar->tileY(), 2);  // the correction is due at the next frame
    size_t before = world->walkSteps().size();
    world->run(1);
    // Placed on the server's tile, the walk goes on from there in the same frame.
    ASSERT_EQ(world->walkSteps().size(), before + 1);
    EXPECT_EQ(world->walkSteps()[before].fromX, 5);
    EXPECT_EQ(world->walkSteps()[before].fromY, 4);
    EXPECT_EQ(avatar->getPosition(), NetCC::instance().logicPosToPixesPos(5, 4));
    // A refused step is a correction too.
    world->refuseStep(6, 4);
    EXPECT_EQ(avatar->tileX(), 6);
    world->run(kWalkFrames * 12);
    EXPECT_EQ(avatar->tileX(), 10);
    EXPECT_EQ(avatar->tileY(), 2);
    EXPECT_EQ(world->eventsOf(ev::LUAEVENT_AUTOMOVE_END).size(), 1u);
    // A correction onto the target ends the walk there.
    ASSERT_TRUE(avatar->startAutoMoveToPos(11, 4));
    world->run(2);
    world->forceMove(1, 11, 4);
    EXPECT_FALSE(avatar->isAutoMoving());
    EXPECT_EQ(world->eventsOf(ev::LUAEVENT_AUTOMOVE_END).size(), 2u);
    // A map change during a walk reports the stop before the avatar goes.
    ASSERT_TRUE(avatar->startAutoMoveToPos(0, 0));
    world->deliver(wmsg::writeMapEnter("v002", "v002", "other"));
    EXPECT_EQ(CCGhostManager::instance().getMainAvatar(), nullptr);
    EXPECT_EQ(walkEvents().back().args, (plat::ValueList{0, 0, 0}));
}

TEST_F(MainAvatarWalk, NoPathStartsNothingAndClearingReportsOnlyTheStop) {
    EXPECT_FALSE(avatar->startAutoMoveToPos(60, 3));  // off the map
    EXPECT_FALSE(avatar->startAutoMoveToPos(2, 2));   // already there
    world->run(5);
    EXPECT_TRUE(world->events().empty());
    ASSERT_TRUE(avatar->startAutoMoveToPos(8, 2));
    world->run(3);
    avatar->clearAutoMove();
    avatar->clearAutoMove();
    auto walk = walkEvents();
    ASSERT_EQ(walk.size(), 3u);
    EXPECT_EQ(walk[2].code, ev::LUAEVENT_MAINROLE_AUTOMOVE);
    EXPECT_EQ(walk[2].args.at(0), Value(0));
    world->run(kWalkFrames * 2);
    EXPECT_EQ(world->walkSteps().size(), 1u);  // the step under way finishes, no more
    EXPECT_TRUE(world->eventsOf(ev::LUAEVENT_AUTOMOVE_END).empty());
}

// A target that cannot be reached is walked up to: the walk ends on the reachable tile
// nearest to it and reports the target it was given.
TEST_F(MainAvatarWalk, AnUnreachableTargetIsWalkedToTheNearestReachableTile) {
    ASSERT_TRUE(avatar->startAutoMoveToPos(6, 3));  // the rock
    world->run(kWalkFrames * 8);
    // (6, 2), (5, 3), (7, 3) and (6, 4) are as near; the first row wins.
    EXPECT_EQ(avatar->tileX(), 6);
    EXPECT_EQ(avatar->tileY(), 2);
    auto end = world->eventsOf(ev::LUAEVENT_AUTOMOVE_END);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].args, (plat::ValueList{6, 3, 0}));
    // Standing on the nearest tile already, there is nothing to walk.
    EXPECT_FALSE(avatar->startAutoMoveToPos(6, 3));
}

// With a plan budget far below the plan's cost, the plan runs over several frames: the
// walk and its events start only when it is found, and it takes the path one go finds.
TEST_F(MainAvatarWalk, APlanSpreadOverFramesStartsTheWalkWhenFound) {
    std::vector<std::string> rows(64, std::string(64, '.'));
    for (int y = 4; y < 64; y += 6)
        for (int x = 0; x < 64; ++x)
            if ((y / 6) % 2 ? x > 1 : x < 62) rows[y][x] = '#';
    world->enterMap("v003", FakeWorld::grid(rows));
    world->enterSelf(1, 0, 0, {{w::net_speed, 400}});
    avatar = CCGhostManager::instance().getMainAvatar();
    ASSERT_NE(avatar, nullptr);
    plat::AstarPath oneGo;
    oneGo.setGrid(&NetCC::instance().getMap()->grid);
    ASSERT_TRUE(oneGo.findPath(0, 0, 63, 63));

    // Each look at the work clock costs half the budget.
    double workMs = 0;
    auto& settings = plat::PixesMainAvatar::planSettings();
    settings.workClockMs = [&] { return workMs += 1.0; };
    world->clearRecords();
    ASSERT_TRUE(avatar->startAutoMoveToPos(63, 63));
    EXPECT_TRUE(avatar->isPlanning());
    EXPECT_TRUE(avatar->isAutoMoving());
    int frames = 0;
    while (avatar->isPlanning() && frames < 1000) {
        EXPECT_TRUE(walkEvents().empty()) << "no walk event while planning";
        EXPECT_TRUE(world->walkSteps().empty());
        world->run(1);
        ++frames;
    }
    settings = plat::PixesMainAvatar::PlanSettings{};
    EXPECT_GT(frames, 5);
    ASSERT_FALSE(avatar->isPlanning());
    ASSERT_EQ(walkEvents().size(), 2u);
    EXPECT_EQ(walkEvents()[0].args, (plat::ValueList{63, 63, 0}));
    // The steps the walk has before its first one goes are the plan made in one go.
    auto planned = avatar->getAstarPath().getStepList();
    if (!world->walkSteps().empty()) planned.push_back(world->walkSteps().front().dir);
    EXPECT_EQ(planned, oneGo.getStepList());
}

TEST_F(MainAvatarWalk, AWalkUpToAnNpcStopsBesideIt) {
    world->enterGhost(50, w::GHOST_NPC, "smith", 9, 2);
    ASSERT_TRUE(avatar->startAutoMoveToPos(9, 2, 3));
    world->run(kWalkFrames * 8);
    EXPECT_EQ(avatar->tileX(), 8);
    auto end = world->eventsOf(ev::LUAEVENT_AUTOMOVE_END);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].args, (plat::ValueList{9, 2, 3}));
}

TEST_F(MainAvatarWalk, ATakenOverStartDropsTheLayersOwnStep) {
    world->onEvent(ev::LUAEVENT_MAINROLE_ACTIONSTART, [](const plat::ValueList& a) {
        return a.at(0).asInt() == 1 ? Value(1) : Value();
    });
    ASSERT_TRUE(avatar->startAutoMoveToPos(6, 2));
    world->run(10);
    EXPECT_TRUE(world->walkSteps().empty());
    EXPECT_FALSE(avatar->isAutoMoving());
    EXPECT_TRUE(world->eventsOf(ev::LUAEVENT_AUTOMOVE_END).empty());
    EXPECT_EQ(walkEvents().back().args.at(0), Value(0));
}

TEST_F(MainAvatarWalk, AnApproachFromTheIdleCallbackStepsOncePerCallWithoutRecursion) {
    world->enterGhost(60, w::GHOST_MONSTER, "deer", 7, 2);
    int depth = 0, maxDepth = 0, hits = 0;
    world->onEvent(ev::LUAEVENT_MAINROLE_ACTIONSTART, [&](const plat::ValueList& a) -> Value {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (a.at(0).asInt() == 2) {
            // The near-attack approach: one step, or a hit once in place.
            if (!avatar->autoMoveOneStep(avatar->findAttackPosition(60))) {
                ++hits;
                // The server answers the hit at once, from inside the callback.
                world->action(1, 1, 100, w::DIR_RIGHT, 60);
            }
            --depth;
            return Value(1);
        }
        --depth;
        return Value();
    });
    world->action(1, 1, 100, w::DIR_RIGHT, 60);  // an action starts the cycle
    world->run(kWalkFrames * 10);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(avatar->tileX(), 6);
    EXPECT_EQ(world->walkSteps().size(), 4u);
    EXPECT_GE(hits, 2);  // each hit ends as an action, and the idle report comes again
}

TEST_F(MainAvatarWalk, AttackPositionsAndSingleSteps) {
    world->enterGhost(60, w::GHOST_MONSTER, "deer", 7, 2);
    world->enterGhost(61, w::GHOST_MONSTER, "deer", 6, 2);  // takes the nearest free tile
    EXPECT_EQ(avatar->findAttackPosition(60), std::make_pair(6, 1));
    EXPECT_EQ(avatar->findAttackPosition(61), std::make_pair(5, 2));
    EXPECT_EQ(avatar->findAttackPosition(61, 4), std::make_pair(2, 2));  // already in reach
    EXPECT_EQ(avatar->findAttackPosition(999), std::make_pair(2, 2));
    EXPECT_FALSE(avatar->autoMoveOneStep({2, 2}));
    EXPECT_TRUE(avatar->autoMoveOneStep({5, 5}));
    world->run(kWalkFrames + 2);
    EXPECT_EQ(avatar->tileX(), 3);
    EXPECT_EQ(avatar->tileY(), 3);
}

TEST_F(MainAvatarWalk, DeathStopsTheWalkAndIsReportedWithTheAvatar) {
    ASSERT_TRUE(avatar->startAutoMoveToPos(8, 2));
    world->run(3);
    world->die(1);
    auto deaths = world->eventsOf(ev::LUAEVENT_GHOST_DIE);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].args.at(0), Value(1));
    EXPECT_EQ(deaths[0].args.at(1).asNode().get(), avatar);
    EXPECT_EQ(avatar->state(), w::STATE_DIE);
    EXPECT_FALSE(avatar->isAutoMoving());
    EXPECT_FALSE(avatar->startAutoMoveToPos(8, 2));
    world->die(1);  // twice: dropped
    EXPECT_EQ(world->eventsOf(ev::LUAEVENT_GHOST_DIE).size(), 1u);
}

}  // namespace
