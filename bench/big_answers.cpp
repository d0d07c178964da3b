// Big answers of the login backend: a central login reply that carries a 5 MB
// announcement text (refused) and one at the longest text kept (64 KB), and server lists
// of ten thousand servers (a file past the bound, refused) and of fifteen hundred (kept,
// one screen of cells built). Each is handled and its scene entered and drawn frame by
// frame; the worst frame and the memory the process holds after it are reported
// (`worst_frame_ms`, `rss_growth_mb`).
// Budget: no frame over 25 ms (one frame at 40 a second), and no memory kept past what
// the scene shows (a few MB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/file_writer.h"
#include "platform/core/log.h"
#include "src/app/game.h"
#include "src/app/manager/login_manager.h"
#include "src/app/manager/platform_center.h"
#include "src/app/net/net_client.h"
#include "src/app/platform_tool.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/scenes/scene_notice.h"
#include "src/app/scenes/scene_select_server.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/user_config.h"
#include "src/config.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/recording_host.h"

namespace {

using Clock = std::chrono::steady_clock;

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

struct Client {
    plat::test::HeadlessEnv env;

    Client() {
        plat::log::setDebugLevel(0);
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        config::loadConfig(true);
        app::game = app::Game();
        app::PlatformTool = std::make_shared<app::HostBridge>(std::make_shared<app::RecordingHost>());
        app::UserConfig = std::make_unique<app::UserConfigStore>();
        app::UserConfig->loadConfig();
        app::createNetClient();
        app::registerAllScreens();
        app::scenes::layoutLoader() = [](const std::string& f) -> plat::NodePtr { return app::UILuaLoader::load(f); };
    }
    ~Client() {
        app::scenes::layoutLoader() = nullptr;
        app::destroyNetClient();
        app::PlatformTool.reset();
        app::UserConfig.reset();
        app::game = app::Game();
    }

    // Times `work` as one frame, then `frames` frames one by one; answers the worst, in ms.
    template <typename Work>
    double worstFrame(Work work, int frames) {
        auto start = Clock::now();
        work();
        double worst = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        for (int i = 0; i < frames; ++i) {
            start = Clock::now();
            env.step(1);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return worst;
    }
};

std::string loginReply(const std::string& annc) {
    return R"({"code":0,"data":{"anncInfo":{"annc":")" + annc + R"("},"player":{"loginKey":"k","accountId":"a"}}})";
}

void BM_AnnouncementReply(benchmark::State& state) {
    const std::string annc = "公告|||" + std::string(size_t(state.range(0)) - 9, 'x');
    const std::string body = loginReply(annc);
    double worst = 0, growth = 0;
    for (auto _ : state) {
        Client client;
        double before = residentMb();
        worst = client.worstFrame(
            [&] {
                app::PlatformCenter::handleLoginReply(200, body);
                plat::FileWriter::instance().waitForWrites();
                client.env.director().replaceScene(std::make_shared<app::SceneNotice>());
            },
            10);
        growth = residentMb() - before;
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["rss_growth_mb"] = growth;
}
BENCHMARK(BM_AnnouncementReply)
    ->ArgName("bytes")
    ->Arg(5 * 1024 * 1024)
    ->Arg(app::PlatformCenter::kMaxAnnouncementBytes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ServerList(benchmark::State& state) {
    plat::Value list = plat::Value::list();
    for (int id = 1; id <= state.range(0); ++id) {
        list.push(plat::Value(plat::ValueMap{{"id", id},
                                             {"serverId", id},
                                             {"name", "服务器" + std::to_string(id)},
                                             {"sequence", 1},
                                             {"socket", "127.0.0.1:7001"},
                                             {"status", 1 + id % 4},
                                             {"isNew", id % 2},
                                             {"role", id % 3},
                                             {"openDateTime", "2018-01-26 11:00:00"}}));
    }
    const std::string text = list.toJson();
    double enter = 0, open = 0, growth = 0;
    for (auto _ : state) {
        Client client;
        plat::FileUtils::instance().writeStringToFile(text, client.env.writablePath + "serverList.json");
        double before = residentMb();
        std::shared_ptr<app::SceneSelectServer> scene;
        enter = client.worstFrame(
            [&] {
                scene = app::SceneSelectServer::create();
                client.env.director().replaceScene(scene);
            },
            5);
        open = client.worstFrame([&] { scene->onSelectServer(); }, 5);
        growth = residentMb() - before;
        scene.reset();
    }
    state.counters["enter_worst_frame_ms"] = enter;
    state.counters["open_worst_frame_ms"] = open;
    state.counters["rss_growth_mb"] = growth;
    state.counters["file_kb"] = double(text.size()) / 1024;
}
BENCHMARK(BM_ServerList)->ArgName("servers")->Arg(10000)->Arg(1500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
