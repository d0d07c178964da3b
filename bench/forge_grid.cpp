// The forge screen's equipment grid built from a full bag of 150 equipment pieces: the
// list of candidates computed, the 76 cells reloaded and every cell filled. Target: 2 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/forge/PanelDuanZao.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITableView.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct FullBagForge {
    plat::test::HeadlessEnv env;
    app::PanelDuanZao forge;
    std::shared_ptr<app::UITableView> grid;

    FullBagForge() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        for (int pos = 0; pos < app::Const::ITEM_BAG_MAX; ++pos) {
            app::ItemDef d;
            d.mTypeID = 10000 + pos % 20;
            d.mIconID = pos % 20;
            d.SubType = app::Const::ITEM_TYPE_EQUIP;
            d.mEquipType = 1 + pos % 8;
            app::NetClient->mItemDesp[d.mTypeID] = d;
            app::NetItem n;
            n.position = pos;
            n.mTypeID = d.mTypeID;
            n.mLevel = pos % 25;
            app::NetClient->mItems[pos] = n;
        }
        auto root = std::dynamic_pointer_cast<plat::Widget>(forge.initView({}));
        env.scene->addChild(root);
        grid = std::dynamic_pointer_cast<app::UITableView>(root->findByName("equipList"));
        // Every row in view, so every cell is built and filled.
        grid->setViewSize({grid->getViewSize().width, 20 * 81.0f});
        forge.selectList(app::PanelDuanZao::BAG);
        env.step(2);
    }
    ~FullBagForge() { app::destroyNetClient(); }
};

void BM_ForgeGridFromFullBag(benchmark::State& state) {
    FullBagForge full;
    for (auto _ : state) {
        full.forge.buildGrid();
        full.env.step(1);  // the cells fill on the frame after they are placed
    }
}
BENCHMARK(BM_ForgeGridFromFullBag)->Unit(benchmark::kMillisecond);

}  // namespace
