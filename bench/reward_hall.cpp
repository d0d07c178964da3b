// The reward hall: a fifteen-day "updateList" drawn on a page whose day cells exist, and
// on a fresh page that clones them first (cells, captions, pictures, halo, bar, scroll and
// the selected day's award box); and a switch between two built pages. Targets: under
// 2 ms for a list, under 0.5 ms for a switch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/rewards/PanelRewardHall.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITab.h"
#include "tests/support/platform/headless_app.h"

namespace {

std::string fifteenDays() {
    std::string out = R"({"cmd":"fifteen","childCmd":"updateList","jumpNum":6,"table":[)";
    for (int d = 1; d <= 15; ++d)
        out += std::string(d > 1 ? "," : "") + R"({"aType":)" + std::to_string(d) + R"(,"state":)" +
               std::to_string(d < 5 ? 1 : d == 5 ? -1 : 0) + R"(,"awards":[{"typeId":20001001,"num":)" +
               std::to_string(d) + R"(},{"typeId":20001002,"num":2},{"typeId":20001003}]})";
    return out + "]}";
}

struct Hall {
    plat::test::HeadlessEnv env;
    app::PanelRewardHall hall;
    std::shared_ptr<app::UITab> tabs;

    Hall() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        for (int t = 0; t < 3; ++t) {
            app::ItemDef d;
            d.mTypeID = 20001001 + t;
            d.mName = "药" + std::to_string(t);
            app::NetClient->mItemDesp[d.mTypeID] = d;
        }
        auto root = hall.initView({});
        env.scene->addChild(root);
        tabs = std::dynamic_pointer_cast<app::UITab>(root->findByName("box_tab"));
        tabs->setSelectedTab(app::PanelRewardHall::Fifteen);
        env.step(2);
    }
    ~Hall() { app::destroyNetClient(); }
    void list(const std::string& body) {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", "PanelRewardHall"}, {"data", body}});
    }
};

void BM_FifteenDayList(benchmark::State& state) {
    Hall hall;
    const std::string body = fifteenDays();
    hall.list(body);
    for (auto _ : state) hall.list(body);
}
BENCHMARK(BM_FifteenDayList)->Unit(benchmark::kMicrosecond);

void BM_FifteenDayListOnAFreshPage(benchmark::State& state) {
    const std::string body = fifteenDays();
    for (auto _ : state) {
        state.PauseTiming();
        auto hall = std::make_unique<Hall>();
        state.ResumeTiming();
        hall->list(body);
        state.PauseTiming();
        hall.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FifteenDayListOnAFreshPage)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_SwitchToABuiltPage(benchmark::State& state) {
    Hall hall;
    hall.tabs->setSelectedTab(app::PanelRewardHall::Online);
    int tab = app::PanelRewardHall::Fifteen;
    for (auto _ : state) {
        hall.tabs->setSelectedTab(tab);
        tab = tab == app::PanelRewardHall::Fifteen ? app::PanelRewardHall::Online : app::PanelRewardHall::Fifteen;
    }
    state.counters["shown"] = hall.hall.shownTab();  // the last choice took
}
BENCHMARK(BM_SwitchToABuiltPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
