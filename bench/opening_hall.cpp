// The server-opening hall: built with its ten tabs and its first page (the frame's layout,
// the tab-list reply, the frame that fills the tab rows and builds the page chosen at
// once), and a switch between two pages already built. Targets: under 5 ms for the
// build, under 0.5 ms for the switch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/activities/opening/PanelActivities.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

const char* const kTabs =
    R"({"cmd":"updateActTabs","tabTable":[{"name":"特惠礼包","nameStr":"tehui","index":1},)"
    R"({"name":"全民BOSS","nameStr":"qmboss","index":2},{"name":"连续充值","nameStr":"lxcz","index":3},)"
    R"({"name":"累计充值","nameStr":"leichong","index":4},{"name":"等级竞技","nameStr":"dengji","index":5},)"
    R"({"name":"神翼竞技","nameStr":"shenyi","index":6},{"name":"七日充值","nameStr":"sevenDay","index":10},)"
    R"({"name":"王城争霸","nameStr":"wangcheng","index":9},{"name":"龙心竞技","nameStr":"longxin","index":7},)"
    R"({"name":"狼牙竞技","nameStr":"langya","index":8}]})";

struct Hall {
    plat::test::HeadlessEnv env;

    Hall() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
    }
    ~Hall() { app::destroyNetClient(); }

    // A hall on the scene with its tab list drawn and its first page built.
    std::shared_ptr<app::PanelActivities> build() {
        auto hall = std::make_shared<app::PanelActivities>();
        env.scene->addChild(hall->initView({}));
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", "PanelRewardHall"}, {"data", kTabs}});
        env.step(1);  // the tab rows fill, and row 1 builds its page, on the frame after the reload
        return hall;
    }
};

void BM_OpeningHallBuiltWithItsFirstPage(benchmark::State& state) {
    Hall h;
    for (auto _ : state) {
        auto hall = h.build();
        state.PauseTiming();
        if (!hall->page("tehui")) state.SkipWithError("the first page was not built");
        hall->root()->removeFromParent();
        h.env.step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpeningHallBuiltWithItsFirstPage)->Unit(benchmark::kMicrosecond);

void BM_OpeningHallSwitchToABuiltPage(benchmark::State& state) {
    Hall h;
    auto hall = h.build();
    auto tehui = hall->tabButton(plat::Value(1));
    auto race = hall->tabButton(plat::Value(5));
    if (!tehui || !race) {
        state.SkipWithError("no tab buttons");
        return;
    }
    hall->chooseTab(race);  // both pages built before the timing
    bool toRace = false;
    for (auto _ : state) {
        hall->chooseTab(toRace ? race : tehui);
        toRace = !toRace;
    }
    state.counters["built"] = double(bool(hall->page("tehui")) + bool(hall->page("dengji")));
}
BENCHMARK(BM_OpeningHallSwitchToABuiltPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
