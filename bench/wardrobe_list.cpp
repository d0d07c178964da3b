// The boss-look wardrobe's owned list, filled again as an item change makes it: the depot
// scan, the worn look and the rows in view. First with 100 depot looks among 150 bag
// items, then with the depot held and the rest of the cache grown, then with the depot
// grown: the cost follows the depot, not the cache. Target: 1 ms (4 % of a 25 ms frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/growth/PanelWboss.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct Wardrobe {
    plat::test::HeadlessEnv env;
    app::PanelWboss screen;

    Wardrobe(int depotLooks, int others) {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        auto put = [](int pos, int type, int equipType) {
            app::ItemDef d;
            d.mTypeID = type;
            d.mName = "look";
            d.mEquipType = equipType;
            d.SubType = app::Const::ITEM_TYPE_EQUIP;
            app::NetClient->mItemDesp[type] = d;
            app::NetItem n;
            n.position = pos;
            n.mTypeID = type;
            n.mNumber = 1;
            app::NetClient->mItems[pos] = n;
        };
        put(app::PanelWboss::kWornPos, 17000, 32);
        for (int i = 0; i < depotLooks; ++i) put(app::Const::ITEM_FASHIONDEPOT_BEGIN + i, 17001 + i, 32);
        // The bag first, then the other stores (outside the fashion depot).
        for (int i = 0; i < others; ++i) put(i < 150 ? i : 10000 + i, 20000 + i % 150, 0);
        auto root = screen.initView({});
        env.scene->addChild(root);
        screen.onPanelOpen({});
        env.step(2);
    }
    ~Wardrobe() { app::destroyNetClient(); }
};

void fill(benchmark::State& state, int depot, int others) {
    Wardrobe w(depot, others);
    for (auto _ : state) app::NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE, {{"pos", app::Const::ITEM_FASHIONDEPOT_BEGIN}});
}

void BM_WardrobeOwnedList100Depot150Bag(benchmark::State& state) { fill(state, 100, 150); }
BENCHMARK(BM_WardrobeOwnedList100Depot150Bag)->Unit(benchmark::kMicrosecond);

void BM_WardrobeOwnedListByCache(benchmark::State& state) { fill(state, 100, int(state.range(0))); }
BENCHMARK(BM_WardrobeOwnedListByCache)->Arg(150)->Arg(1500)->Arg(15000)->Unit(benchmark::kMicrosecond);

void BM_WardrobeOwnedListByDepot(benchmark::State& state) { fill(state, int(state.range(0)), 150); }
BENCHMARK(BM_WardrobeOwnedListByDepot)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
