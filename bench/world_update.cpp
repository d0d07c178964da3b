// The world's frame cost: 500 entities stepping back and forth (the step messages
// read, the ghosts interpolated, culled to a camera that pans, the living layer put in
// painter's order), and the near-entity query with 50 to 1900 in view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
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

// A frame's near-entity questions as the HUD, the mini-map, target choice, auto-pick and
// the ghost manager ask them, after a few ghosts stepped (so the answer changed). The
// per-call form builds and sorts a list on every question, as the query did before it kept
// its list; the kept form is the query itself. Entities: 50, 500 and 2000 (the table's
// cap), all in view.
constexpr int kFrameKinds[] = {0, world::GHOST_MONSTER, world::GHOST_ITEM, world::GHOST_NPC, world::GHOST_PLAYER,
                               world::GHOST_MONSTER, 0, world::GHOST_ITEM, world::GHOST_PLAYER, world::GHOST_SLAVE};

std::vector<int> nearSortedPerCall(const NetCC& cc, NetGhost& self, int kind) {
    std::vector<std::pair<uint64_t, int>> keyed;
    int cx = self.x(), cy = self.y(), r = NetCC::kViewRange;
    cc.index().visit(cx - r, cy - r, cx + r, cy + r, [&](const NetGhost* g) {
        if (g->id() != self.id() && (kind == 0 || g->kind() == kind) &&
            std::max(std::abs(g->x() - cx), std::abs(g->y() - cy)) <= r)
            keyed.emplace_back(g->enterSeq(), g->id());
    });
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> ids;
    ids.reserve(keyed.size());
    for (const auto& k : keyed) ids.push_back(k.second);
    return ids;
}

void BM_NearGhostFrame(benchmark::State& state) {
    test::HeadlessEnv env;
    test::FakeWorld world;
    const int count = static_cast<int>(state.range(0));
    fillWorld(world, 5, count);
    const int stored = static_cast<int>(NetCC::instance().ghostCount()) - 1;  // the own character takes a place
    auto& cc = NetCC::instance();
    NetGhost& self = *cc.getMainGhost();
    const bool perCall = state.range(1) != 0;
    long frame = 0;
    size_t found = 0;
    for (auto _ : state) {
        // Four ghosts step each frame, back and forth.
        for (int k = 0; k < 4; ++k) {
            NetGhost& g = *cc.getGhostByID(100 + static_cast<int>((frame * 4 + k) % stored));
            cc.moveGhost(g, g.x() + (frame & 1 ? -1 : 1), g.y());
        }
        found = 0;
        for (int kind : kFrameKinds) {
            auto ids = perCall ? nearSortedPerCall(cc, self, kind) : cc.getNearGhost(kind);
            found += ids.size();
            benchmark::DoNotOptimize(ids.data());
        }
        ++frame;
    }
    state.counters["found"] = static_cast<double>(found);
    // Seconds per frame × 4000 is the share of a 25 ms frame in per cent.
    state.counters["pct_of_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) / 4000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NearGhostFrame)
    ->ArgsProduct({{50, 500, 2000}, {1, 0}})
    ->ArgNames({"entities", "per_call"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
