// Frame cost of the scheduler and the action manager with many running entries.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/node.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

constexpr int kCount = 10000;

std::vector<NodePtr> makeNodes(const ScenePtr& scene, int count) {
    std::vector<NodePtr> nodes;
    nodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        nodes.push_back(n);
    }
    return nodes;
}

// One long-running action on each of 10 000 nodes, stepped frame by frame.
void BM_ActionUpdate(benchmark::State& state) {
    test::HeadlessEnv env;
    auto nodes = makeNodes(env.scene, kCount);
    for (auto& n : nodes)
        n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1, Vec2(10, 0)), FadeTo::create(1, 0))));
    auto& actions = env.director().getActionManager();
    for (auto _ : state) actions.update(1.0f / 40);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ActionUpdate)->Unit(benchmark::kMillisecond);

// 10 000 actions on one node (a busy effect layer).
void BM_ActionUpdateOneTarget(benchmark::State& state) {
    test::HeadlessEnv env;
    auto node = Node::create();
    env.scene->addChild(node);
    for (int i = 0; i < kCount; ++i) node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    auto& actions = env.director().getActionManager();
    for (auto _ : state) actions.update(1.0f / 40);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ActionUpdateOneTarget)->Unit(benchmark::kMillisecond);

// Starting 10 000 actions (the cost of building a large screen's effects).
void BM_ActionStart(benchmark::State& state) {
    test::HeadlessEnv env;
    auto nodes = makeNodes(env.scene, kCount);
    for (auto _ : state) {
        for (auto& n : nodes) n->runAction(DelayTime::create(1));
        state.PauseTiming();
        env.director().getActionManager().removeAllActions();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ActionStart)->Unit(benchmark::kMillisecond);

// 10 000 node entries of mixed intervals plus one global entry.
void BM_SchedulerUpdate(benchmark::State& state) {
    test::HeadlessEnv env;
    auto nodes = makeNodes(env.scene, kCount);
    auto& sched = env.director().getScheduler();
    int ticks = 0;
    for (int i = 0; i < kCount; ++i)
        sched.schedule([&ticks](float) { ++ticks; }, (i % 4) * 0.1f, 0, 0, nodes[i].get());
    sched.scheduleScriptFunc([&ticks](float) { ++ticks; }, 5);
    for (auto _ : state) sched.update(1.0f / 40);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SchedulerUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
