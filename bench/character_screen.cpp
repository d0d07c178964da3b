// Opening the character screen: the frame layout, the role page layout with its 81 cells
// bound to a fully worn set, the attributes and the paper doll. Target: under 10 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/PanelAvatar.h"
#include "src/app/panels/avatar/equip_slots.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct Screen {
    plat::test::HeadlessEnv env;

    Screen() {
        plat::log::setDebugLevel(0);  // the missing art of a run without resources is no news
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::createNetClient();
        app::registerAllScreens();
        int type = 1000;
        for (const auto& slot : app::avatar::equipInfo()) {
            app::NetItem item;
            item.position = slot.pos;
            item.mTypeID = ++type;
            app::NetClient->mItems[slot.pos] = item;
            app::ItemDef def;
            def.mTypeID = type;
            def.mIconID = type;
            def.mItemBg = 3 + type % 3;
            app::NetClient->mItemDesp[type] = def;
        }
    }
    ~Screen() { app::destroyNetClient(); }
};

void BM_OpenCharacterScreen(benchmark::State& state) {
    Screen screen;
    app::PanelAvatar module;
    for (auto _ : state) {
        auto root = module.initView({});
        screen.env.scene->addChild(root);
        module.onPanelOpen({});
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        root->removeFromParent();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCharacterScreen)->Unit(benchmark::kMillisecond);

}  // namespace
