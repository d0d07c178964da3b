// An animation whose frames are all missing (the hang-up button's on a client without
// its art), its frame looked up on every frame of the game under the desktop's eight
// file search paths. Remembered misses beside the same look-up with the misses forgotten
// before each frame, which is what every look-up cost while misses were not remembered:
// a stat per search path.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/texture_cache.h"

namespace {

constexpr int kFrames = 8;

std::vector<std::string> frameNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kFrames; ++i) names.push_back("uipic/guaji/hangup_0" + std::to_string(i) + ".png");
    return names;
}

// Eight existing, empty folders, as many as the desktop searches.
void searchPaths() {
    static const std::filesystem::path base = std::filesystem::temp_directory_path() / "bench_texture_misses";
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i) {
        auto folder = base / ("path" + std::to_string(i));
        std::filesystem::create_directories(folder / "uipic" / "guaji");
        paths.push_back(folder.string() + "/");
    }
    plat::FileUtils::instance().setSearchPaths(paths);
}

void run(benchmark::State& state, bool forgetEachFrame) {
    plat::log::setDebugLevel(0);
    searchPaths();
    auto& cache = plat::TextureCache::instance();
    cache.reset();
    const auto names = frameNames();
    size_t frame = 0, found = 0;
    for (auto _ : state) {
        if (forgetEachFrame) cache.clearMisses();
        found += cache.addImage(names[frame++ % names.size()]) != nullptr;
    }
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(found);
}

void BM_MissingFrameRemembered(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_MissingFrameRemembered);

void BM_MissingFrameSearchedEveryFrame(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_MissingFrameSearchedEveryFrame);

}  // namespace
