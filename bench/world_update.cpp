// The world's frame cost: 500 entities stepping back and forth (the step messages
// read, the ghosts interpolated, culled to a camera that pans, the living layer put in
// painter's order), and the near-entity query with 50 to 1900 in view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/map_layer.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_messages.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

constexpr int kEntities = 500;

void fillWorld(test::FakeWorld& world, int kindEvery, int count = kEntities) {
    log::setDebugLevel(0);
    world.enterMap("bench", test::FakeWorld::openGrid(128, 128));
    world.enterSelf(1, 64, 64);
    for (int i = 0; i < count; ++i) {
        int kind = i % kindEvery == 0 ? world::GHOST_NPC : world::GHOST_MONSTER;
        world.enterGhost(100 + i, kind, "m", 48 + i % 32, 48 + (i / 32) % 32, {{world::net_speed, 400}});
    }
}

// Each frame (25 ms) every entity whose step ended gets its next step, so about one in
// eight starts a step per frame and all 500 are always moving.
void BM_FrameUpdate500Moving(benchmark::State& state) {
    test::HeadlessEnv env;
    test::FakeWorld world;
    fillWorld(world, 1000);
    auto& cc = NetCC::instance();
    auto& gm = CCGhostManager::instance();
    std::vector<int> phase(kEntities, 0);
    std::vector<ByteArray> there, back;
    for (int i = 0; i < kEntities; ++i) {
        auto* g = cc.getGhostByID(100 + i);
        there.push_back(wmsg::write(wmsg::GhostStep{static_cast<uint32_t>(100 + i), 1, g->x(), g->y(), g->x() + 1, g->y()}));
        back.push_back(wmsg::write(wmsg::GhostStep{static_cast<uint32_t>(100 + i), 1, g->x() + 1, g->y(), g->x(), g->y()}));
    }
    double now = 0;
    long frame = 0;
    size_t drawn = 0;
    for (auto _ : state) {
        now += 25;
        env.director().getClock().advance(0.025);
        // Staggered: entity i steps every 16 frames, starting at frame i % 16.
        for (int i = static_cast<int>(frame % 16); i < kEntities; i += 16) {
            cc.onMessage(phase[i] ? back[i] : there[i]);
            phase[i] ^= 1;
        }
        gm.update(env.director().getClock().millis());
        // The camera pans 4 pixels a frame across the crowd and back, so ghosts keep
        // leaving and entering the view; drawing then wants the rows in order.
        float pan = static_cast<float>(frame % 400 < 200 ? frame % 400 : 400 - frame % 400) * 4;
        gm.setViewRect(MapLayer::cameraView({2000 + pan, 3100}, {1500, 1200}, {128 * 48, 128 * 48}));
        benchmark::DoNotOptimize(gm.getLivingLayer()->getChildren().data());
        drawn += gm.drawnGhostCount();
        ++frame;
    }
    state.counters["moving"] = kEntities;
    state.counters["drawn"] = static_cast<double>(drawn) / static_cast<double>(std::max(1L, frame));
}
BENCHMARK(BM_FrameUpdate500Moving)->Unit(benchmark::kMicrosecond);

// 50, 500 and 1900 entities in the 32 x 32 tiles round the player (all in view).
void BM_GetNearGhost(benchmark::State& state) {
    test::HeadlessEnv env;
    test::FakeWorld world;
    fillWorld(world, 5, static_cast<int>(state.range(0)));
    auto& cc = NetCC::instance();
    size_t found = 0;
    for (auto _ : state) {
        auto ids = cc.getNearGhost(world::GHOST_MONSTER);
        found = ids.size();
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_GetNearGhost)->Arg(50)->Arg(500)->Arg(1900)->Unit(benchmark::kMicrosecond);

}  // namespace
