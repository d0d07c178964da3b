// Item cells of a full bag: building 150, rebinding 150, and one item change seen by
// 190 bound cells (a bag and its paper doll). Targets: 3 ms, 1 ms, 0.25 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/widget.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "tests/support/fake_items.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace {

struct Bag {
    plat::test::HeadlessEnv env;
    test::FakeItems items;
    std::vector<plat::WidgetPtr> boxes;

    explicit Bag(int cells) {
        plat::log::setDebugLevel(0);  // the missing icons of a run without art are no news
        app::createNetClient();
        // The icons exist, as they do with the game's art: a run measures cells, not misses.
        for (int t = 1000; t < 1020; ++t) plat::testing::writePng(env.writablePath + "picicon/" + std::to_string(t) + ".png", 8, 8);
        plat::FileUtils::instance().addSearchPath(env.writablePath);
        for (int i = 0; i < cells; ++i) {
            items.items[i] = {1000 + i % 20, i % 5, 0, 1 + i % 3, 0};
            items.defs[1000 + i % 20] = test::FakeItems::def(std::to_string(1000 + i % 20));
        }
        items.install();
        for (int i = 0; i < cells; ++i) {
            auto box = plat::Widget::create();
            box->setContentSize({76, 76});
            env.scene->addChild(box);
            boxes.push_back(box);
        }
    }
    ~Bag() {
        app::item_seams::seams() = {};
        app::destroyNetClient();
    }
    void bindAll() {
        for (size_t i = 0; i < boxes.size(); ++i) {
            app::UIItem::ItemCellParam p;
            p.parent = boxes[i];
            p.pos = static_cast<int>(i);
            p.iconType = app::Const::ICONTYPE::BAG;
            app::UIItem::getItem(p);
        }
    }
};

void BM_Build150Cells(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto bag = std::make_unique<Bag>(150);
        state.ResumeTiming();
        bag->bindAll();
        state.PauseTiming();
        bag.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Build150Cells)->Unit(benchmark::kMillisecond);

void BM_Rebind150Cells(benchmark::State& state) {
    Bag bag(150);
    bag.bindAll();
    for (auto _ : state) bag.bindAll();
}
BENCHMARK(BM_Rebind150Cells)->Unit(benchmark::kMillisecond);

void BM_ItemChangeWith190Cells(benchmark::State& state) {
    Bag bag(190);
    bag.bindAll();
    for (auto _ : state) app::NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE, {{"pos", 7}});
}
BENCHMARK(BM_ItemChangeWith190Cells)->Unit(benchmark::kMicrosecond);

}  // namespace
