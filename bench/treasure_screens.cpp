// The treasure screens' two lists: the depot grid's 150 cells reloaded and filled from a
// full depot (target 3 ms), and a batch of 30 record lines appended to a full list of 30,
// each pushing out the oldest, then laid out (target 2 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/record_list.h"
#include "src/app/panels/treasure/PanelLottery.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct FullDepot {
    plat::test::HeadlessEnv env;
    app::PanelLottery hunt;
    std::shared_ptr<app::UITableView> grid;

    FullDepot() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        for (int k = 0; k < app::Const::ITEM_LOTTERYSIZE; ++k) {
            app::ItemDef d;
            d.mTypeID = 20000 + k % 14;
            d.mIconID = k % 14;
            d.mItemBg = k % 5;
            app::NetClient->mItemDesp[d.mTypeID] = d;
            app::NetItem n;
            n.position = app::Const::ITEM_LOTTERYDEPOT_BEGIN + k;
            n.mTypeID = d.mTypeID;
            app::NetClient->mItems[n.position] = n;
        }
        auto root = std::dynamic_pointer_cast<plat::Widget>(hunt.initView({}));
        env.scene->addChild(root);
        std::dynamic_pointer_cast<app::UITab>(root->findByName("box_tab"))->setSelectedTab(2);
        grid = std::dynamic_pointer_cast<app::UITableView>(root->findByName("listBag"));
        // Every row in view, so every cell is built and filled.
        grid->setViewSize({grid->getViewSize().width, 12 * 63.0f});
        env.step(2);
    }
    ~FullDepot() { app::destroyNetClient(); }
};

void BM_DepotGridReload(benchmark::State& state) {
    FullDepot full;
    for (auto _ : state) {
        full.hunt.reloadDepot();
        full.env.step(1);  // the cells fill on the frame after they are placed
    }
}
BENCHMARK(BM_DepotGridReload)->Unit(benchmark::kMillisecond);

void BM_RecordBatchAppendedAndTrimmed(benchmark::State& state) {
    plat::test::HeadlessEnv env;
    plat::log::setDebugLevel(0);
    auto view = plat::ListView::create();
    view->setContentSize({236, 245});
    env.scene->addChild(view);
    app::RecordList records(view, {.width = 236, .height = 30, .fontSize = 18, .cap = 30, .untrusted = true});
    std::vector<std::string> batch;
    for (int i = 0; i < 30; ++i)
        batch.push_back("<font color='#1debde'>玩家" + std::to_string(i) + "</font>转出了<font color='#ff9c00'>强化石x" +
                        std::to_string(i % 5 + 1) + "</font>");
    records.appendAll(batch, app::RecordList::Settle::None);
    for (auto _ : state) {
        records.appendAll(batch, app::RecordList::Settle::Scroll);
        view->doLayout();
    }
}
BENCHMARK(BM_RecordBatchAppendedAndTrimmed)->Unit(benchmark::kMillisecond);

}  // namespace
