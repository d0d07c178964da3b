// The path finder on a 512 x 512 map with walls and rocks: a typical walk across the
// map, a short walk, and the worst case of a search that covers the whole reachable map
// and finds nothing (the region check turned off, so the search runs to the end).
#include <benchmark/benchmark.h>

#include "platform/native/astar_path.h"
#include "platform/native/map_grid.h"

using plat::AstarPath;
using plat::MapGrid;

namespace {

constexpr int kSide = 512;

// Horizontal walls every 32 rows with a gap every 64 tiles, and scattered rocks.
MapGrid obstacleMap() {
    MapGrid g(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) g.setFlags(x, y, MapGrid::kWalkable);
    for (int y = 32; y < kSide; y += 32)
        for (int x = 0; x < kSide; ++x)
            if (x % 64 > 3) g.setFlags(x, y, 0);
    unsigned seed = 7;
    for (int i = 0; i < kSide * kSide / 12; ++i) {
        seed = seed * 1103515245u + 12345u;
        int x = static_cast<int>((seed >> 8) % kSide);
        seed = seed * 1103515245u + 12345u;
        int y = static_cast<int>((seed >> 8) % kSide);
        if (y % 32 != 0) g.setFlags(x, y, 0);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) g.setFlags(x, y, MapGrid::kWalkable), g.setFlags(kSide - 1 - x, kSide - 1 - y, MapGrid::kWalkable);
    return g;
}

const MapGrid& sharedMap() {
    static const MapGrid map = obstacleMap();
    return map;
}

void BM_PathAcrossTheMap(benchmark::State& state) {
    AstarPath path;
    path.setGrid(&sharedMap());
    bool found = false;
    for (auto _ : state) found = path.findPath(20, 20, 300, 200);
    state.counters["found"] = found;
    state.counters["expanded"] = path.lastExpanded();
    state.counters["steps"] = static_cast<double>(path.getStepList().size());
}
BENCHMARK(BM_PathAcrossTheMap)->Unit(benchmark::kMicrosecond);

void BM_PathTypicalWalk(benchmark::State& state) {
    AstarPath path;
    path.setGrid(&sharedMap());
    bool found = false;
    for (auto _ : state) found = path.findPath(100, 100, 140, 150);
    state.counters["found"] = found;
    state.counters["expanded"] = path.lastExpanded();
}
BENCHMARK(BM_PathTypicalWalk)->Unit(benchmark::kMicrosecond);

// A target cut off by a ring of walls: with the region check refused at once, without
// it the search covers the whole map.
void BM_PathNoPath(benchmark::State& state) {
    MapGrid g = sharedMap();
    for (int d = -2; d <= 2; ++d) {
        g.setFlags(400 + d, 398, 0), g.setFlags(400 + d, 402, 0);
        g.setFlags(398, 400 + d, 0), g.setFlags(402, 400 + d, 0);
    }
    g.setFlags(400, 400, MapGrid::kWalkable);
    AstarPath path;
    path.setGrid(&g);
    path.setRegionCheck(state.range(0) != 0);
    bool found = true;
    for (auto _ : state) found = path.findPath(20, 20, 400, 400);
    state.counters["found"] = found;
    state.counters["expanded"] = path.lastExpanded();
}
BENCHMARK(BM_PathNoPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
