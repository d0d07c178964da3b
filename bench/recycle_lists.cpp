// The recycling screen's two lists rebuilt from a bag of 150 equipment pieces, as every
// double tap does: the candidates walked, both grids reloaded and every cell in view
// filled on the next frame. Target: 3 ms.
// The boss pictures' recycle dialog the same way with 150 picture pieces listed: one move
// rebuilds both lists of 150 cells and draws the cells in view. Target: 2 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/bosspic/PanelBossPictrue.h"
#include "src/app/panels/companions/bosspic/bosspic_dialog_huishou.h"
#include "src/app/panels/crafting/recycle/PanelRecycle.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITableView.h"
#include "tests/support/platform/headless_app.h"

namespace {

void startClient() {
    plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
    app::createNetClient();
    plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    app::registerAllScreens();
}

struct FullBag {
    plat::test::HeadlessEnv env;
    app::PanelRecycle screen;

    FullBag() {
        startClient();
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

struct PiecesBag {
    plat::test::HeadlessEnv env;
    app::PanelBossPictrue screen;

    PiecesBag() {
        startClient();
        app::ItemDef d;
        d.mTypeID = 33000001;
        d.mIconID = 1;
        d.SubType = app::Const::ITEM_TYPE_OTHER;
        app::NetClient->mItemDesp[d.mTypeID] = d;
        for (int pos = 0; pos < app::Const::ITEM_BAG_MAX; ++pos) {
            app::NetItem n;
            n.position = pos;
            n.mTypeID = d.mTypeID;
            n.mNumber = 1;
            app::NetClient->mItems[pos] = n;
        }
        env.scene->addChild(screen.initView({}));
        app::bosspic_huishou::open(screen);
        env.step(2);
    }
    ~PiecesBag() { app::destroyNetClient(); }
};

void BM_PictureRecycleMove(benchmark::State& state) {
    PiecesBag full;
    auto& v = full.screen.view();
    for (auto _ : state) {
        // Half the pieces go right, then come back left, one move a round.
        if (v.huiShouData.size() < 75) app::bosspic_huishou::moveFromBag(full.screen, v.bagData.front());
        else app::bosspic_huishou::moveFromShou(full.screen, v.huiShouData.front());
        full.env.step(1);  // the cells in view are drawn on the next frame
    }
}
BENCHMARK(BM_PictureRecycleMove)->Unit(benchmark::kMillisecond);

}  // namespace
