// Loading every shipped layout (res/uilayout/*.uif): our parse plus widget build, beside
// a lua5.4 interpreter evaluating the same files (loadfile and call), run as a separate
// process when it is installed. Both sides count processor time (the interpreter reports
// os.clock), so other processes on the machine do not tilt the comparison. Counters:
// x_lua, the interpreter's mean pass over ours; x_lua_best, its fastest batch of passes
// over our fastest pass. BM_LoadInTurnsWithLua times the two sides in turns instead, the
// ratio least disturbed by a host whose speed swings (x_lua_turns). Without lua5.4
// there is nothing to compare with: the label says so and no ratio is reported
// (tools/setup.sh installs it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/paired_turns.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/layout_records.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct LuaFigures {
    double meanMs = 0;
    double bestMs = 0;
};

std::string resRoot() { return std::string(SOURCE_ROOT) + "/res/"; }

std::vector<std::string> layoutNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(resRoot() + "uilayout"))
        if (e.path().extension() == ".uif") names.push_back("uilayout/" + e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The interpreter's table of the files' paths, as a script's first statement.
std::string luaFileTable(const std::vector<std::string>& names) {
    std::string table = "local files={";
    for (const auto& n : names) table += "[[" + resRoot() + n + "]],";
    return table + "} ";
}

// The first line lua5.4 prints running the script at `scriptPath`, or nullopt when it
// is not installed or fails.
std::optional<std::string> luaOutput(const std::string& scriptPath) {
    FILE* pipe = popen(("lua5.4 " + scriptPath + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    char line[128] = {};
    bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    int status = pclose(pipe);
    if (!read || status != 0) return std::nullopt;
    return std::string(line);
}

// Milliseconds per pass of lua5.4 over the files, or nullopt without the interpreter:
// 10 batches of 20 passes, the mean pass and that of the fastest batch.
std::optional<LuaFigures> luaMsPerPass(const std::vector<std::string>& names) {
    static std::optional<LuaFigures> cached;
    static bool measured = false;
    if (measured) return cached;
    measured = true;
    std::string script = luaFileTable(names) +
        "local total, best = 0, math.huge for b=1,10 do local t=os.clock() for p=1,20 do "
        "for _,f in ipairs(files) do assert(loadfile(f))() end end local d=(os.clock()-t)*1000/20 "
        "total=total+d if d<best then best=d end end print(total/10, best)";
    std::string scriptPath = std::filesystem::temp_directory_path() / "layout_load_bench.lua";
    std::ofstream(scriptPath) << script;
    auto line = luaOutput(scriptPath);
    std::filesystem::remove(scriptPath);
    if (line) {
        char* rest = nullptr;
        LuaFigures f;
        f.meanMs = std::strtod(line->c_str(), &rest);
        f.bestMs = std::strtod(rest, nullptr);
        if (f.meanMs > 0 && f.bestMs > 0) cached = f;
    }
    return cached;
}

// This thread's processor time in seconds.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void reportAgainstLua(benchmark::State& state, const std::vector<std::string>& names, double ourSeconds,
                      double ourBestSeconds) {
    auto lua = luaMsPerPass(names);
    if (!lua) {
        state.SetLabel("lua5.4 not installed: no ratio (tools/setup.sh installs it)");
        return;
    }
    double ourMs = ourSeconds * 1000 / double(state.iterations());
    state.counters["lua_ms"] = lua->meanMs;
    state.counters["x_lua"] = lua->meanMs / ourMs;
    state.counters["x_lua_best"] = lua->bestMs / (ourBestSeconds * 1000);
}

struct Env {
    Env() {
        plat::log::setDebugLevel(0);
        plat::FileUtils::instance().addSearchPath(resRoot());
    }
    plat::test::HeadlessEnv headless;
};

// Reading, parsing and building every layout, as a screen opening does.
void BM_LoadAllLayouts(benchmark::State& state) {
    Env env;
    auto names = layoutNames();
    double seconds = 0, best = 1e9;
    for (auto _ : state) {
        double start = cpuSeconds();
        for (const auto& n : names) benchmark::DoNotOptimize(app::UILuaLoader::load(n));
        double pass = cpuSeconds() - start;
        seconds += pass;
        best = std::min(best, pass);
    }
    reportAgainstLua(state, names, seconds, best);
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_LoadAllLayouts)->Unit(benchmark::kMillisecond);

// Both sides in turns within one run (a few of our passes, then a batch of the
// interpreter's), so that two neighbouring turns see the same speed of a host whose
// speed swings from minute to minute. Counters: x_lua_turns, the median of the
// neighbouring turns' ratios; x_lua_cheapest, the interpreter's cheapest turn over ours.
void BM_LoadInTurnsWithLua(benchmark::State& state) {
    constexpr int kOurPasses = 30, kLuaPasses = 10;
    Env env;
    auto names = layoutNames();
    std::string script = luaFileTable(names) + "local t=os.clock() for p=1," + std::to_string(kLuaPasses) +
                         " do for _,f in ipairs(files) do assert(loadfile(f))() end end print((os.clock()-t)*1000/" +
                         std::to_string(kLuaPasses) + ")";
    std::string scriptPath = std::filesystem::temp_directory_path() / "layout_load_turns.lua";
    std::ofstream(scriptPath) << script;
    bench::PairedTurns turns;  // the interpreter, then ours
    bool haveLua = true;
    for (auto _ : state) {
        double start = cpuSeconds();
        for (int p = 0; p < kOurPasses; ++p)
            for (const auto& n : names) benchmark::DoNotOptimize(app::UILuaLoader::load(n));
        double oursMs = (cpuSeconds() - start) * 1000 / kOurPasses;
        auto line = haveLua ? luaOutput(scriptPath) : std::nullopt;
        double luaMs = line ? std::strtod(line->c_str(), nullptr) : 0;
        haveLua = luaMs > 0;
        if (haveLua) turns.add(luaMs, oursMs);
    }
    std::filesystem::remove(scriptPath);
    if (!haveLua) {
        state.SetLabel("lua5.4 not installed: no ratio (tools/setup.sh installs it)");
        return;
    }
    state.counters["ours_ms"] = turns.cheapestSecond();
    state.counters["lua_ms"] = turns.cheapestFirst();
    state.counters["x_lua_turns"] = turns.medianRatio();
    state.counters["x_lua_cheapest"] = turns.cheapestRatio();
}
BENCHMARK(BM_LoadInTurnsWithLua)->Iterations(15)->Unit(benchmark::kMillisecond);

// The build alone, from records parsed once: the widget tree and the loader's own work.
void BM_BuildAllLayouts(benchmark::State& state) {
    Env env;
    std::vector<app::LayoutRecords> layouts;
    for (const auto& n : layoutNames()) {
        if (auto records = app::readLayoutFile(resRoot() + n)) layouts.push_back(std::move(*records));
    }
    for (auto _ : state)
        for (const auto& records : layouts) benchmark::DoNotOptimize(app::UILuaLoader::build(records));
    state.SetItemsProcessed(state.iterations() * layouts.size());
}
BENCHMARK(BM_BuildAllLayouts)->Unit(benchmark::kMillisecond);

// The parse alone, from text already in memory.
void BM_ParseAllLayouts(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const auto& n : layoutNames()) texts.push_back(readText(resRoot() + n));
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(app::parseLayoutText(t));
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ParseAllLayouts)->Unit(benchmark::kMillisecond);

}  // namespace
