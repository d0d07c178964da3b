// The celebration hall: built with its eleven tabs and every page built and chosen once
// within 10 ms (the tab list decoded and routed, the cells filled, each page's layout
// loaded and bound, its first requests sent); twenty running page countdowns over one
// second of frames within 0.2 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/activities/celebration/PanelCelebrationAct.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITableView.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct Screens {
    plat::test::HeadlessEnv env;
    Screens() {
        plat::log::setDebugLevel(0);  // the missing art of a run without resources is no news
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::createNetClient();
        app::registerAllScreens();
    }
    ~Screens() { app::destroyNetClient(); }
};

std::string elevenTabs() {
    std::string list;
    for (int i = 1; i <= 11; ++i)
        list += std::string(i > 1 ? "," : "") + R"({"nameStr":"tabName)" + std::to_string(i) + R"(","name":"第)" +
                std::to_string(i) + R"(页"})";
    return R"({"cmd":"updateQinDianTabs","actType":1,"tabTable":[)" + list + "]}";
}

void BM_CelebrationHallAllPagesChosen(benchmark::State& state) {
    Screens s;
    const std::string tabs = elevenTabs();
    size_t pages = 0;
    for (auto _ : state) {
        app::PanelCelebrationAct hall;
        auto root = hall.initView({});
        s.env.scene->addChild(root);
        // A strip tall enough for every tab, so each one's button is filled at once.
        if (auto list = std::dynamic_pointer_cast<app::UITableView>(root->findByName("tabList")))
            list->setViewSize({196, 700});
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", "PanelCelebrationAct"}, {"data", tabs}});
        s.env.step(1);
        for (int i = 1; i <= 11; ++i)
            if (auto b = hall.tabButton(plat::Value("tabName" + std::to_string(i)))) hall.chooseTab(b);
        pages = root->findByName("tabBox")->getChildren().size();
        root->removeFromParent();
    }
    state.counters["pages_built"] = double(pages);
}
BENCHMARK(BM_CelebrationHallAllPagesChosen)->Unit(benchmark::kMillisecond);

void BM_TwentyCountdownsOverOneSecond(benchmark::State& state) {
    Screens s;
    std::vector<plat::WidgetPtr> pages;
    for (int i = 0; i < 20; ++i) {
        auto page = plat::Widget::create();
        auto label = plat::Text::create("", "", 20);
        label->setName("labCount");
        page->addChild(label);
        s.env.scene->addChild(page);
        pages.push_back(page);
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& p : pages) app::hall::updateCount(p, 100000.0, app::celebration::celebrationStyle().count);
        state.ResumeTiming();
        s.env.step(60);  // one second of frames: each count ticks once
    }
}
BENCHMARK(BM_TwentyCountdownsOverOneSecond)->Unit(benchmark::kMicrosecond);

// The same second of frames without the counts: what the frames cost alone.
void BM_OneSecondOfEmptyFrames(benchmark::State& state) {
    Screens s;
    for (auto _ : state) s.env.step(60);
}
BENCHMARK(BM_OneSecondOfEmptyFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
