// The path finder on a 512 x 512 map with walls and rocks: a typical walk across the
// map, a short walk, and the worst case of a search that covers the whole reachable map
// and finds nothing (the region check turned off, so the search runs to the end). Then
// corner-to-corner walks on maps of 64 to 2048 tiles a side, whose cost per expanded
// tile should not grow with the map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "bench/paired_turns.h"
#include "platform/native/astar_path.h"
#include "platform/native/map_grid.h"

using plat::AstarPath;
using plat::MapGrid;

namespace {

constexpr int kSide = 512;

// Horizontal walls every 32 rows with a gap every 64 tiles, and scattered rocks.
MapGrid obstacleMap(int side = kSide) {
    MapGrid g(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) g.setFlags(x, y, MapGrid::kWalkable);
    for (int y = 32; y < side; y += 32)
        for (int x = 0; x < side; ++x)
            if (x % 64 > 3) g.setFlags(x, y, 0);
    unsigned seed = 7;
    for (int i = 0; i < side * side / 12; ++i) {
        seed = seed * 1103515245u + 12345u;
        int x = static_cast<int>((seed >> 8) % side);
        seed = seed * 1103515245u + 12345u;
        int y = static_cast<int>((seed >> 8) % side);
        if (y % 32 != 0) g.setFlags(x, y, 0);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) g.setFlags(x, y, MapGrid::kWalkable), g.setFlags(side - 1 - x, side - 1 - y, MapGrid::kWalkable);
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

// Sides 64 to 2048 with the same walls and rocks, searched from corner to corner.
const MapGrid& sizedMap(int side) {
    static std::map<int, MapGrid> maps;
    auto it = maps.find(side);
    if (it == maps.end()) it = maps.emplace(side, obstacleMap(side)).first;
    return it->second;
}

void BM_PathPerTileBySide(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    AstarPath path;
    path.setGrid(&sizedMap(side));
    bool found = path.findPath(1, 1, side - 2, side - 2);  // arrays and regions made once per map
    for (auto _ : state) found = path.findPath(1, 1, side - 2, side - 2);
    state.counters["found"] = found;
    state.counters["expanded"] = path.lastExpanded();
    state.counters["per_tile"] = benchmark::Counter(path.lastExpanded(),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_PathPerTileBySide)->RangeMultiplier(2)->Range(64, 2048)->Unit(benchmark::kMillisecond);

// The 64 and 2048 sides searched in turns within one run (one large search, then small
// ones for about as long): the host's speed swings within minutes, and neighbouring turns
// see the same speed. Reports the cheapest tile of each side, their ratio, and the median
// of the ratios of neighbouring turns.
void BM_PathPerTileRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kSmall = 64, kLarge = 2048, kSmallPerTurn = 1000;
    AstarPath small, large;
    small.setGrid(&sizedMap(kSmall));
    large.setGrid(&sizedMap(kLarge));
    bool found = small.findPath(1, 1, kSmall - 2, kSmall - 2) && large.findPath(1, 1, kLarge - 2, kLarge - 2);
    auto nsPerTile = [](Clock::time_point begin, double tiles) {
        return std::chrono::duration<double, std::nano>(Clock::now() - begin).count() / tiles;
    };
    bench::PairedTurns turns;  // large, then small
    for (auto _ : state) {
        auto begin = Clock::now();
        found = large.findPath(1, 1, kLarge - 2, kLarge - 2) && found;
        const double largeNs = nsPerTile(begin, double(large.lastExpanded()));
        begin = Clock::now();
        for (int i = 0; i < kSmallPerTurn; ++i) found = small.findPath(1, 1, kSmall - 2, kSmall - 2) && found;
        turns.add(largeNs, nsPerTile(begin, double(small.lastExpanded()) * kSmallPerTurn));
    }
    state.counters["found"] = found;
    state.counters["per_tile_64"] = turns.cheapestSecond();
    state.counters["per_tile_2048"] = turns.cheapestFirst();
    state.counters["ratio_cheapest"] = turns.cheapestRatio();
    state.counters["ratio_median_pair"] = turns.medianRatio();
}
BENCHMARK(BM_PathPerTileRatio)->Iterations(25)->Unit(benchmark::kMillisecond);

// Plans on a map just entered, spread over frames of a 2 ms budget as the avatar runs
// them: the first plan also makes the map's work arrays. Arg 1 aims at a tile walled
// off from the start, so the plan ends on the nearest reachable tile instead. Reports the
// longest frame and the number of frames.
void BM_PathPlanInFrames(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int side = static_cast<int>(state.range(0));
    MapGrid g = sizedMap(side);
    const bool walledOff = state.range(1) != 0;
    const int tx = side - 8, ty = side - 8;
    if (walledOff)
        for (int d = -2; d <= 2; ++d) {
            g.setFlags(tx + d, ty - 2, 0), g.setFlags(tx + d, ty + 2, 0);
            g.setFlags(tx - 2, ty + d, 0), g.setFlags(tx + 2, ty + d, 0);
        }
    double longestMs = 0;
    long frames = 0, plans = 0, over = 0, overByTenth = 0;
    for (auto _ : state) {
        AstarPath path;
        path.setGrid(&g);
        path.beginSearch(1, 1, tx, ty, true);
        AstarPath::Search result = AstarPath::Search::Running;
        while (result == AstarPath::Search::Running) {
            auto begin = Clock::now();
            result = path.resume(AstarPath::within(2.0, [] {
                return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
            }));
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            longestMs = std::max(longestMs, ms);
            over += ms > 2.0;
            overByTenth += ms > 2.2;
            ++frames;
        }
        ++plans;
        benchmark::DoNotOptimize(path.getStepList().data());
    }
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["frames_over_2ms"] = static_cast<double>(over);
    state.counters["frames_over_2.2ms"] = static_cast<double>(overByTenth);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(std::max(1L, plans));
}
BENCHMARK(BM_PathPlanInFrames)
    ->ArgsProduct({{64, 256, 1024, 2048}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
