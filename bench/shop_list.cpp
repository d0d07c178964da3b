// The shop with a "fresh" of 300 goods: the reply decoded, sorted by position and the
// rows in view drawn (twelve cells of three a row, each with its item cell). Target:
// under 2 ms for the reply and the frame that fills the cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/rewards/PanelStore.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

std::string goods(int n) {
    std::string out = R"({"cmd":"fresh","storeData":[)";
    for (int i = 0; i < n; ++i) {
        const int position = (i * 7919) % n;  // out of order
        out += std::string(i ? "," : "") + R"({"id":)" + std::to_string(1000 + i) + R"(,"position":)" +
               std::to_string(position) + R"(,"name":"商品)" + std::to_string(i) + R"(","money":)" +
               std::to_string(10 + i) + R"(,"MoneyKind":)" + std::to_string(100 + i % 4) +
               R"(,"itemBaseId":)" + std::to_string(20001001 + i % 5) + R"(,"itemNum":)" + std::to_string(1 + i % 9) +
               R"(,"bind":)" + std::to_string(i % 3) + "}";
    }
    return out + "]}";
}

struct Shop {
    plat::test::HeadlessEnv env;
    app::PanelStore store;

    Shop() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        for (int t = 0; t < 5; ++t) {
            app::ItemDef d;
            d.mTypeID = 20001001 + t;
            d.mName = "药" + std::to_string(t);
            app::NetClient->mItemDesp[d.mTypeID] = d;
        }
        env.scene->addChild(store.initView({}));
        env.step(2);
    }
    ~Shop() { app::destroyNetClient(); }
};

void BM_ShopFreshOf300(benchmark::State& state) {
    Shop shop;
    const std::string body = goods(300);
    for (auto _ : state) {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", "PanelStore"}, {"data", body}});
        shop.env.step(1);  // the cells in view fill on the frame after the reload
    }
    state.counters["goods"] = double(shop.store.goods().size());
}
BENCHMARK(BM_ShopFreshOf300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
