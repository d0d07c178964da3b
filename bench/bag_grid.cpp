// The bag screen's grid with every one of its 150 cells occupied and in view: the grid
// built (reload and the fill of every cell), and one live item change handled by the
// cells. Targets: 5 ms for the grid, 1 % of that (50 µs) for the change.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/items/PanelBag.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace {

struct FullBag {
    plat::test::HeadlessEnv env;
    app::PanelBag bag;
    std::shared_ptr<app::UITableView> grid;

    FullBag() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        for (int t = 1000; t < 1020; ++t) plat::testing::writePng(env.writablePath + "picicon/" + std::to_string(t % 1000) + ".png", 8, 8);
        plat::FileUtils::instance().addSearchPath(env.writablePath);
        app::registerAllScreens();
        for (int pos = 0; pos < app::Const::ITEM_BAG_MAX; ++pos) {
            app::ItemDef d;
            d.mTypeID = 1000 + pos % 20;
            d.mIconID = pos % 20;
            d.SubType = app::Const::ITEM_TYPE_OTHER;
            app::NetClient->mItemDesp[d.mTypeID] = d;
            app::NetItem n;
            n.position = pos;
            n.mTypeID = d.mTypeID;
            n.mNumber = 1 + pos % 3;
            app::NetClient->mItems[pos] = n;
        }
        auto root = std::dynamic_pointer_cast<plat::Widget>(bag.initView({}));
        env.scene->addChild(root);
        grid = std::dynamic_pointer_cast<app::UITableView>(root->findByName("listBag"));
        // Every row in view, so every cell is built.
        grid->setViewSize({grid->getViewSize().width, 15 * 80.0f});
        bag.onPanelOpen({});
        env.step(2);
    }
    ~FullBag() { app::destroyNetClient(); }
};

void BM_BagGridBuild150(benchmark::State& state) {
    FullBag full;
    for (auto _ : state) {
        full.bag.freshBagList();
        full.env.step(1);  // the cells fill on the frame after they are placed
    }
}
BENCHMARK(BM_BagGridBuild150)->Unit(benchmark::kMillisecond);

void BM_BagOneItemChange(benchmark::State& state) {
    FullBag full;
    int pos = 0;
    for (auto _ : state) {
        app::NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE, {{"pos", pos}});
        pos = (pos + 1) % app::Const::ITEM_BAG_MAX;
    }
}
BENCHMARK(BM_BagOneItemChange)->Unit(benchmark::kMicrosecond);

}  // namespace
