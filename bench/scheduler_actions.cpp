// Frame cost of the scheduler and the action manager with many running entries, and
// the cost of nodes leaving and entering the scene with entries of their own.
// The size argument multiplies the entry count; the time should grow with it. The
// walks that step or visit every node also run at 1000x, all in main memory, where
// ten times the work should cost ten times the time.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/node.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

constexpr int kActionsAtSize1 = 1000;
constexpr int kNodesAtSize1 = 1000;

std::vector<NodePtr> makeNodes(const NodePtr& parent, int count) {
    std::vector<NodePtr> nodes;
    nodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto n = Node::create();
        parent->addChild(n);
        nodes.push_back(n);
    }
    return nodes;
}

// One long-running action on each node, stepped frame by frame.
void BM_ActionUpdate(benchmark::State& state) {
    test::HeadlessEnv env;
    int count = kActionsAtSize1 * int(state.range(0));
    auto nodes = makeNodes(env.scene, count);
    for (auto& n : nodes)
        n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1, Vec2(10, 0)), FadeTo::create(1, 0))));
    auto& actions = env.director().getActionManager();
    for (auto _ : state) actions.update(1.0f / 40);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ActionUpdate)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Many actions on one node (a busy effect layer).
void BM_ActionUpdateOneTarget(benchmark::State& state) {
    test::HeadlessEnv env;
    int count = kActionsAtSize1 * int(state.range(0));
    auto node = Node::create();
    env.scene->addChild(node);
    for (int i = 0; i < count; ++i) node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    auto& actions = env.director().getActionManager();
    for (auto _ : state) actions.update(1.0f / 40);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ActionUpdateOneTarget)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Starting actions (the cost of building a large screen's effects).
void BM_ActionStart(benchmark::State& state) {
    test::HeadlessEnv env;
    int count = kActionsAtSize1 * int(state.range(0));
    auto nodes = makeNodes(env.scene, count);
    for (auto _ : state) {
        for (auto& n : nodes) n->runAction(DelayTime::create(1));
        state.PauseTiming();
        env.director().getActionManager().removeAllActions();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ActionStart)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Node entries of mixed intervals plus one global entry.
void BM_SchedulerUpdate(benchmark::State& state) {
    test::HeadlessEnv env;
    int count = kNodesAtSize1 * int(state.range(0));
    auto nodes = makeNodes(env.scene, count);
    auto& sched = env.director().getScheduler();
    int ticks = 0;
    for (int i = 0; i < count; ++i)
        sched.schedule([&ticks](float) { ++ticks; }, (i % 4) * 0.1f, 0, 0, nodes[i].get());
    sched.scheduleScriptFunc([&ticks](float) { ++ticks; }, 5);
    for (auto _ : state) sched.update(1.0f / 40);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SchedulerUpdate)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A panel of nodes, each with one scheduler entry and one action, leaves the scene and
// comes back: every node pauses and resumes its own entries.
void BM_DetachAttach(benchmark::State& state) {
    test::HeadlessEnv env;
    int count = kNodesAtSize1 * int(state.range(0));
    auto panel = Node::create();
    env.scene->addChild(panel);
    auto nodes = makeNodes(panel, count);
    auto& sched = env.director().getScheduler();
    for (auto& n : nodes) {
        sched.schedule([](float) {}, 1, 0, 0, n.get());
        n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    }
    for (auto _ : state) {
        panel->removeFromParent(false);
        env.scene->addChild(panel);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DetachAttach)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Removing (and cleaning up) every child of a panel whose children own entries.
void BM_RemoveAllChildren(benchmark::State& state) {
    test::HeadlessEnv env;
    int count = kNodesAtSize1 * int(state.range(0));
    auto& sched = env.director().getScheduler();
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = Node::create();
        env.scene->addChild(panel);
        auto nodes = makeNodes(panel, count);
        for (auto& n : nodes) sched.schedule([](float) {}, 1, 0, 0, n.get());
        nodes.clear();
        state.ResumeTiming();
        panel->removeAllChildren();
        state.PauseTiming();
        panel->removeFromParent();
        sched.update(0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RemoveAllChildren)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
