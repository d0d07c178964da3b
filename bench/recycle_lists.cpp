// The recycling screen's two lists rebuilt from a bag of 150 equipment pieces, as every
// double tap does: the candidates walked, both grids reloaded and every cell in view
// filled on the next frame. Target: 3 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/PanelRecycle.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITableView.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct FullBag {
    plat::test::HeadlessEnv env;
    app::PanelRecycle screen;

    FullBag() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        for (int pos = 0; pos < app::Const::ITEM_BAG_MAX; ++pos) {
            app::ItemDef d;
            d.mTypeID = 15000 + pos % 30;
            d.mIconID = pos % 30;
            d.SubType = app::Const::ITEM_TYPE_EQUIP;
            d.mEquipType = 1 + pos % 10;  // all on the first tab
            d.mEquipGroup = 1;
            app::NetClient->mItemDesp[d.mTypeID] = d;
            app::NetItem n;
            n.position = pos;
            n.mTypeID = d.mTypeID;
            n.mNumber = 1;
            n.mLevel = pos % 5;
            app::NetClient->mItems[pos] = n;
        }
        auto root = std::dynamic_pointer_cast<plat::Widget>(screen.initView({}));
        env.scene->addChild(root);
        // Every row of both lists in view, so every cell is filled.
        for (const char* name : {"list_zb", "list_huishou"}) {
            auto grid = std::dynamic_pointer_cast<app::UITableView>(root->findByName(name));
            grid->setViewSize({grid->getViewSize().width, 40 * 84.0f});
        }
        screen.onPanelOpen({});
        screen.toggleQiangHua();  // strengthened pieces go in too
        env.step(2);
    }
    ~FullBag() { app::destroyNetClient(); }
};

void BM_RecycleDoubleTapRebuild(benchmark::State& state) {
    FullBag full;
    int pos = 0;
    for (auto _ : state) {
        // Half the bag goes to the recycle list, then comes back: both lists are rebuilt
        // at each double tap, with up to 150 cells between them.
        if (full.screen.huishouTable().size() < 75) full.screen.updateEquipUpgrade(pos);
        else full.screen.takeBack(full.screen.huishouTable().front().pos);
        full.env.step(1);  // the cells fill on the frame after they are placed
        pos = (pos + 1) % app::Const::ITEM_BAG_MAX;
    }
}
BENCHMARK(BM_RecycleDoubleTapRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
