// How a bare walk over memory grows with its size on this machine: the yardstick for the
// sized benchmarks. Blocks come from the node pool, as nodes and widgets do; each walk
// reads and writes lines of every block in order, and does nothing else. At 1x the
// blocks sit in the core's own cache, at 100x in main memory, so the ratio of the two
// is what a walk pays for memory alone; work that computes more per byte grows less.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "platform/core/node_allocator.h"

namespace {

constexpr int kBlocksAtSize1 = 1000;
constexpr std::size_t kLine = 64;

struct Blocks {
    Blocks(int count, std::size_t bytes) : bytes(bytes) {
        for (int i = 0; i < count; ++i) {
            auto* b = static_cast<char*>(plat::nodemem::allocate(bytes));
            for (std::size_t off = 0; off < bytes; ++off) b[off] = 0;
            blocks.push_back(b);
        }
    }
    ~Blocks() {
        for (char* b : blocks) plat::nodemem::release(b, bytes);
    }
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    std::size_t bytes;
    std::vector<char*> blocks;
};

void walk(benchmark::State& state, std::size_t bytes, std::size_t linesTouched) {
    Blocks memory(kBlocksAtSize1 * int(state.range(0)), bytes);
    for (auto _ : state) {
        for (char* b : memory.blocks)
            for (std::size_t l = 0; l < linesTouched; ++l) ++b[l * kLine];
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(memory.blocks.size()));
}

// A plain node's block, one line of it: what entering or leaving the scene reads.
void BM_WalkNodeBlocksOneLine(benchmark::State& state) { walk(state, 192, 1); }
BENCHMARK(BM_WalkNodeBlocksOneLine)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A widget's share of a screen's memory (about 750 bytes), every line of it: what
// building, cloning or letting go of a widget touches.
void BM_WalkWidgetBlocksWhole(benchmark::State& state) { walk(state, 768, 12); }
BENCHMARK(BM_WalkWidgetBlocksWhole)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
