// The resource pack's counting and listing: the finished-file hook counting every file of a
// 5000-file pack (each counted once, by a lookup, not a walk of the list), and the file
// list read against a save folder of 5000 entries (sizes only, no digests).
// Targets: 5000 events in under 2 ms in all; a 5000-entry list in under 20 ms.
// Sizes 500, 5000 and 50000 (events) show the cost grows with the work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/sha256.h"
#include "platform/native/download_manager.h"
#include "src/app/file_list.h"
#include "src/app/game.h"
#include "src/app/net/native_net_events.h"
#include "src/app/net/net_client.h"
#include "tests/support/platform/headless_app.h"

namespace {

std::string pathOf(int i) { return "extra/d" + std::to_string(i % 50) + "/f" + std::to_string(i) + ".dat"; }

std::vector<plat::DownloadEntry> entries(int n) {
    std::vector<plat::DownloadEntry> out;
    const std::string digest = plat::sha256Hex("x");
    for (int i = 0; i < n; ++i) out.push_back({pathOf(i), 16, digest});
    return out;
}

void BM_FinishedFilesCounted(benchmark::State& state) {
    plat::test::HeadlessEnv env;
    plat::log::setDebugLevel(0);
    app::createNetClient();
    const int n = int(state.range(0));
    const auto list = entries(n);
    std::vector<plat::Value> names;
    for (const auto& e : list) names.emplace_back(e.path);
    for (auto _ : state) {
        state.PauseTiming();
        app::game.initVar();
        app::game.setNeedLoadRes(list);
        app::game.totalLoadNum = app::game.needLoadNum = n;
        app::game.isDownloadAllState = true;
        state.ResumeTiming();
        for (const auto& name : names) app::downFileSuccess(name);
        benchmark::DoNotOptimize(app::game.needLoadNum);
    }
    if (!app::game.downloadAll) state.SkipWithError("the pack was not counted whole");
    app::destroyNetClient();
}
BENCHMARK(BM_FinishedFilesCounted)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FileListAgainstTheSaveFolder(benchmark::State& state) {
    plat::test::HeadlessEnv env;
    plat::log::setDebugLevel(0);
    const int n = int(state.range(0));
    const std::string save = env.writablePath + "nds/";
    plat::DownloadManager::instance().setSavePath(save);
    const auto list = entries(n);
    // Half the files are there, a tenth of those of another size.
    for (int i = 0; i < n; i += 2) {
        std::filesystem::create_directories(save + "extra/d" + std::to_string(i % 50));
        std::ofstream(save + pathOf(i)) << (i % 20 == 0 ? "short" : "sixteen bytes!!!");
    }
    std::string text = R"({"files":[)";
    for (size_t i = 0; i < list.size(); ++i)
        text += std::string(i ? "," : "") + R"({"path":")" + list[i].path + R"(","size":16,"digest":")" +
                list[i].digest + R"("})";
    text += "]}";
    const std::string listDir = env.writablePath + "list/";
    std::filesystem::create_directories(listDir + "pack");
    std::ofstream(listDir + app::FileList::kListFile) << text;
    plat::FileUtils::instance().addSearchPath(listDir, true);
    for (auto _ : state) {
        auto got = app::FileList::getList();
        benchmark::DoNotOptimize(got);
        if (got.total != n) state.SkipWithError("the list was not read");
    }
}
BENCHMARK(BM_FileListAgainstTheSaveFolder)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
