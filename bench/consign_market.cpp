// The consignment buy page taking an answer of 500 listings (the reader's cap): the rows
// read, the choice followed and the table reloaded, with the frame that fills the rows in
// view. Target: under 2 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/consign/PanelConsign.h"
#include "src/app/panels/social/consign/consign_page_buy.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct Market {
    plat::test::HeadlessEnv env;
    app::PanelConsign shell;
    plat::Value answer;

    Market() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        for (int t = 0; t < 4; ++t) {
            app::ItemDef d;
            d.mTypeID = 1001 + t;
            d.mName = "物品" + std::to_string(t);
            app::NetClient->mItemDesp[d.mTypeID] = d;
        }
        auto root = std::dynamic_pointer_cast<plat::Widget>(shell.initView({}));
        env.scene->addChild(root);
        shell.showPanelPage("buy");
        plat::Value items = plat::Value::list();
        for (int i = 0; i < 500; ++i) {
            items.push(plat::Value(plat::ValueMap{{"mSeedId", i}, {"mTypeID", 1001 + i % 4}, {"mLevel", i % 10},
                                                  {"mZLevel", 0}, {"mNumber", 1 + i % 20}, {"mPrice", 100 + i},
                                                  {"mTimeLeft", 3600 * (i % 48)}}));
        }
        answer = plat::Value(plat::ValueMap{{"mType", 0}, {"job", 0}, {"condition", 0}, {"items", items}});
        shell.view().buyItemSeedId = 250;  // a chosen listing to follow
        env.step(2);
    }
    ~Market() { app::destroyNetClient(); }
};

void BM_ConsignAnswerOf500(benchmark::State& state) {
    Market m;
    for (auto _ : state) {
        app::consign_buy::onList(m.shell, m.answer);
        m.env.step(1);  // the rows in view fill on the frame after the reload
    }
}
BENCHMARK(BM_ConsignAnswerOf500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
