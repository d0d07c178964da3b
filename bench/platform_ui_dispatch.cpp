// Costs of the toolkit that grow with the number of items: filling a list view, inserting
// table rows one at a time, and a touch beginning over many widgets and listeners.
// The size argument multiplies the work; the time should grow with it.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/director.h"
#include "platform/ui/list_view.h"
#include "platform/ui/table_view.h"
#include "platform/ui/touch_dispatcher.h"
#include "platform/ui/widget.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

constexpr int kRowsAtSize1 = 100;
constexpr int kTableRowsAtSize1 = 1000;
constexpr int kWidgetsAtSize1 = 1000;
constexpr int kListenersAtSize1 = 100;

// Pushing rows one at a time, then one frame (which lays the list out).
void BM_ListViewPush(benchmark::State& state) {
    test::HeadlessEnv env;
    int rows = kRowsAtSize1 * int(state.range(0));
    for (auto _ : state) {
        auto list = ListView::create();
        list->setContentSize(Size(300, 400));
        env.scene->addChild(list);
        for (int i = 0; i < rows; ++i) {
            auto row = Widget::create();
            row->setContentSize(Size(300, 40));
            list->pushBackCustomItem(row);
        }
        env.step();
        benchmark::DoNotOptimize(list->getInnerContainerSize());
        state.PauseTiming();
        list->removeFromParent();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ListViewPush)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A table whose source grows by one row before each insert, then one frame.
void BM_TableViewInsertOneByOne(benchmark::State& state) {
    test::HeadlessEnv env;
    int rows = kTableRowsAtSize1 * int(state.range(0));
    for (auto _ : state) {
        size_t count = 0;
        TableViewDataSource src;
        src.numberOfCells = [&count](TableView&) { return count; };
        src.cellSizeForIndex = [](TableView&, size_t) { return Size(300, 40); };
        src.cellAtIndex = [](TableView& t, size_t) {
            auto c = t.dequeueCell();
            return c ? c : TableViewCell::create();
        };
        auto table = TableView::create(src, Size(300, 400));
        env.scene->addChild(table);
        for (int i = 0; i < rows; ++i) {
            ++count;
            table->insertCellAtIndex(0);
        }
        env.step();
        benchmark::DoNotOptimize(table->getCellCount());
        state.PauseTiming();
        table->removeFromParent();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_TableViewInsertOneByOne)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A touch that begins and ends over a screen of touchable widgets, none of which is
// hit, with plain nodes holding listeners that decline it.
void BM_TouchBegan(benchmark::State& state) {
    test::HeadlessEnv env;
    int widgets = kWidgetsAtSize1 * int(state.range(0));
    int listeners = kListenersAtSize1 * int(state.range(0));
    auto panel = Widget::create();
    panel->setContentSize(Size(1500, 1200));
    env.scene->addChild(panel);
    for (int i = 0; i < widgets; ++i) {
        auto w = Widget::create();
        w->setContentSize(Size(10, 10));
        w->setPosition(float(i % 100) * 12, float(i / 100 % 90) * 12);
        w->setTouchEnabled(true);
        panel->addChild(w);
    }
    auto& dispatcher = TouchDispatcher::instance();
    std::vector<TouchListenerPtr> held;
    for (int i = 0; i < listeners; ++i) {
        auto n = Node::create();
        env.scene->addChild(n);
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch&) { return false; };
        dispatcher.addListener(l, n.get());
        held.push_back(l);
    }
    for (auto _ : state) {
        dispatcher.dispatch(TouchPhase::Began, 1, Vec2(1490, 1190));
        dispatcher.dispatch(TouchPhase::Ended, 1, Vec2(1490, 1190));
    }
    state.SetItemsProcessed(state.iterations() * (widgets + listeners));
}
BENCHMARK(BM_TouchBegan)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
