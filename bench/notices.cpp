// A burst of notices of mixed placements routed by the notice layer and laid out by its
// animators (10, 100 and 1000 notices), and one guide position update on a shown target.
// Goals: a burst of 100 under 2 ms; a position update under 10 µs.
#include <benchmark/benchmark.h>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/hud/LayerGuide.h"
#include "src/app/hud/UIInfoPart.h"
#include "src/app/net/net_client.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedDot.h"
#include "tests/support/platform/headless_app.h"

namespace {

// Order matters: the burst loop picks by i % 6 and treats index 2, "right", differently from the
// rest.
const char* const kPlacements[] = {"alert", "mid", "right", "post", "bottom", "map"};

void BM_NoticeBurst(benchmark::State& state) {
    plat::log::setDebugLevel(0);
    plat::test::HeadlessEnv env;
    app::createNetClient();
    plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    app::registerAllScreens();
    const int burst = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Loading the layout and binding the layer to it stay off the clock, so each pass times
        // only the notices sent into a newly loaded root.
        state.PauseTiming();
        auto root = std::dynamic_pointer_cast<plat::Widget>(app::UILuaLoader::load("uilayout/InfoPart.uif"));
        env.scene->addChild(root, 300);
        app::UIInfoPart::init_ui(root);
        state.ResumeTiming();
        for (int i = 0; i < burst; ++i) {
            const char* type = kPlacements[i % 6];
            // The "right" placement gets a list of text and colour pairs, the others a string with
            // font markup. For i = 8, 8 % 6 = 2, so the second pair carries "8" in 00FF00.
            if (i % 6 == 2) app::NetClient->alertLocalMsg("[[\"获得经验\",\"FF0000\"],[\"" + std::to_string(i) + "\",\"00FF00\"]]", type);
            else app::NetClient->alertLocalMsg("第" + std::to_string(i) + "条公告<font color=#ff0000>红</font>", type);
        }
        state.PauseTiming();
        root->removeFromParent();
        // The timer has to run again here, since the next pass begins by pausing it and the loop's
        // end stops it.
        state.ResumeTiming();
    }
    // The reported time is per burst; items per second counts single notices.
    state.SetItemsProcessed(state.iterations() * burst);
    app::destroyNetClient();
}
BENCHMARK(BM_NoticeBurst)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GuidePositionUpdate(benchmark::State& state) {
    plat::log::setDebugLevel(0);
    plat::test::HeadlessEnv env;
    app::createNetClient();
    auto target = plat::Widget::create();
    target->setName("taskItem1000");
    target->setContentSize({200, 60});
    target->setPosition(120, 700);
    auto part = plat::Node::create();
    part->addChild(target);
    env.scene->addChild(part);
    // Resolves only the name "taskItem1000"; any other name yields null. The capture by value
    // shares ownership of the target.
    app::UIRedDot::widgetLocator() = [target](const std::string&, const std::string&, const std::string& name) {
        return name == target->getName() ? plat::NodePtr(target) : nullptr;
    };
    env.scene->addChild(app::LayerGuide::init(), 200);
    // Raised once before the loop, so the timing covers repeated position updates alone.
    app::NetClient->dispatchEvent(app::EVENT_SHOW_GUIDE, {{"lv", 1}});
    for (auto _ : state) app::LayerGuide::updateGuidePosition();
    // Drops the lambda and its hold on the target, which would otherwise outlive this function.
    app::UIRedDot::widgetLocator() = nullptr;
    app::destroyNetClient();
}
BENCHMARK(BM_GuidePositionUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
