// The chapter challenge: one chapter page built from the templates (its background, the
// star bar with three boxes, six stages with stars and cost lines, three first-pass
// boxes), as the page view builds each page the first time it is near. Target: a page
// under 3 ms, since a swipe builds the next page in the frame it settles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/layout.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/events/challenge/PanelBreakUp.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

std::string chapter() {
    std::string conf = "[";
    for (int j = 1; j <= 6; ++j)
        conf += std::string(j > 1 ? "," : "") + R"({"name":")" + (j == 6 ? "boss" : "normal") +
                R"(","bossname":"守卫","ticket":2,"bosslv":40,"challengeTimes":3,"con":{"passtimes":1,"stars":2}})";
    return R"({"stars":12,"maxStar":18,"boxCon":"010","firstCon":"000100","conf":)" + conf + "]}";
}

void BM_ChapterPageBuild(benchmark::State& state) {
    plat::test::HeadlessEnv env;
    plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
    app::createNetClient();
    plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    app::registerAllScreens();
    auto screen = std::make_shared<app::PanelBreakUp>();
    auto root = std::dynamic_pointer_cast<plat::Widget>(screen->initView({}));
    env.scene->addChild(root);
    auto fresh = plat::Value::fromJson(R"({"cmd":"fresh","curChapter":2,"curSection":3,"ticket":5,"data":[)" + chapter() +
                                       "," + chapter() + "]}");
    screen->handleFresh(*fresh);
    for (auto _ : state) {
        auto page = plat::Layout::create();
        screen->buildPage(*page, 2);
        benchmark::DoNotOptimize(page);
    }
    root->removeFromParent();
    app::destroyNetClient();
}
BENCHMARK(BM_ChapterPageBuild)->Unit(benchmark::kMillisecond);

}  // namespace
