// The companion screens: each of the three built from its layout (the war soul with its
// stage page, the white tiger with its page, the guardian with its slots and bars), and
// one stage page refresh, the reply every upgrade brings. Targets: a build under 10 ms;
// a refresh under 0.25 ms (1 % of a 25 ms frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/PanelBaiHu.h"
#include "src/app/panels/companions/PanelHuWei.h"
#include "src/app/panels/companions/PanelWuHun.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct Host {
    plat::test::HeadlessEnv env;
    Host() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
    }
    ~Host() { app::destroyNetClient(); }
};

template <class Screen>
void build(benchmark::State& state, int tab) {
    Host host;
    for (auto _ : state) {
        auto screen = std::make_shared<Screen>();
        auto root = std::dynamic_pointer_cast<plat::Widget>(screen->initView({}));
        host.env.scene->addChild(root);
        if constexpr (std::is_same_v<Screen, app::PanelWuHun>) screen->selectTab(tab);
        benchmark::DoNotOptimize(root);
        root->removeFromParent();
    }
}

void BM_WarSoulBuild(benchmark::State& state) { build<app::PanelWuHun>(state, 2); }
void BM_WhiteTigerBuild(benchmark::State& state) { build<app::PanelBaiHu>(state, 2); }
void BM_GuardianBuild(benchmark::State& state) { build<app::PanelHuWei>(state, 0); }
BENCHMARK(BM_WarSoulBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhiteTigerBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardianBuild)->Unit(benchmark::kMillisecond);

void BM_StageRefresh(benchmark::State& state) {
    Host host;
    auto screen = std::make_shared<app::PanelWuHun>();
    auto root = std::dynamic_pointer_cast<plat::Widget>(screen->initView({}));
    host.env.scene->addChild(root);
    screen->selectTab(2);
    auto reply = plat::Value::fromJson(
        R"({"cmd":"freshwuhun","level":10,"jie":2,"ji":3,"nextji":4,"percentage":50,"needValue":280,"score":500,)"
        R"("attrTotal":[{"attrType":[1000,1004,1005],"attrData":[100,10,12]},{"attrType":[1010,1011],"attrData":[2,3]},)"
        R"({"attrType":[1019],"attrData":[4]},{"attrType":[1000],"attrData":[15]},{"attrType":[1000],"attrData":[16]},)"
        R"({"attrType":[1006,1007],"attrData":[5,6]},{"attrType":[1000],"attrData":[17]}],)"
        R"("attrTypeAll":[1000,1004,1005,1006,1007,1010,1011,1012,1013,1019],"attrDataAll":[600,30,35,30,35,20,23,20,23,10]})");
    for (auto _ : state) screen->stagePage()->refresh(*reply);
}
BENCHMARK(BM_StageRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
