// The achievement list rebuilt from an "updateList" of 500 rows: the rows sorted, the
// list reloaded and its visible rows drawn on the next frame (badge, fireworks, lock).
// Target: 2 ms (8 % of a 25 ms frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/growth/PanelAchieve.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct FullList {
    plat::test::HeadlessEnv env;
    app::PanelAchieve screen;
    plat::Value reply;

    FullList() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        env.scene->addChild(screen.initView({}));
        plat::ValueList rows;
        for (int i = 0; i < 500; ++i) {
            plat::ValueMap r{{"taskId", 1000 + (i * 7919) % 500}, {"name", "成就" + std::to_string(i)},
                             {"huizhang", "achieve_" + std::to_string(i % 20)}, {"curNum", i % 13},
                             {"num", 1 + i % 11}, {"activate", i % 5 == 0 ? 1 : 0}};
            if (i % 9 == 0) r["preShow"] = 1;
            rows.push_back(plat::Value(r));
        }
        reply = plat::Value(plat::ValueMap{{"cmd", "updateList"}, {"score", 120}, {"data", plat::Value(rows)}});
        env.step(2);
    }
    ~FullList() { app::destroyNetClient(); }
};

void BM_AchieveListUpdate(benchmark::State& state) {
    FullList full;
    for (auto _ : state) {
        full.screen.updateList(full.reply);
        full.env.step(1);  // the visible rows fill on the frame after the reload
    }
}
BENCHMARK(BM_AchieveListUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
