// Building and laying out a tree of widgets (500 at size 1): panels holding list views
// of rows, each row an image, a text and a button, then a layout pass and a lookup.
// The size argument multiplies the widget count; the time should grow with it.
#include <benchmark/benchmark.h>

#include "platform/core/director.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace {

constexpr int kWidgetsAtSize1 = 500;

plat::LayoutPtr buildTree(int widgets) {
    auto root = plat::Layout::create();
    root->setContentSize(plat::Size(1500, 1200));
    int count = 1;
    for (int p = 0; p < 5 && count < widgets; ++p) {
        auto list = plat::ListView::create();
        list->setContentSize(plat::Size(280, 1000));
        list->setPosition(p * 300.0f, 100);
        list->setItemsMargin(4);
        root->addChild(list);
        ++count;
        while (count + 4 <= widgets * (p + 1) / 5) {
            auto row = plat::Layout::create();
            row->setContentSize(plat::Size(280, 60));
            auto icon = plat::ImageView::create();
            icon->setContentSize(plat::Size(50, 50));
            auto name = plat::Text::create("物品名称 x" + std::to_string(count), "", 20);
            name->setTextAreaSize(plat::Size(150, 50));
            auto button = plat::Button::create();
            button->setTitleText("使用");
            row->addChild(icon);
            row->addChild(name);
            row->addChild(button);
            list->pushBackCustomItem(row);
            count += 4;
        }
    }
    return root;
}

void BM_BuildAndLayoutWidgetTree(benchmark::State& state) {
    int widgets = kWidgetsAtSize1 * int(state.range(0));
    for (auto _ : state) {
        auto root = buildTree(widgets);
        for (auto& c : root->getChildren())
            if (auto list = plat::widgetCast<plat::ListView>(c)) list->doLayout();
        benchmark::DoNotOptimize(root->getWidgetByName("missing"));
    }
    state.SetItemsProcessed(state.iterations() * widgets);
}
BENCHMARK(BM_BuildAndLayoutWidgetTree)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_CloneWidgetTree(benchmark::State& state) {
    int widgets = kWidgetsAtSize1 * int(state.range(0));
    auto root = buildTree(widgets);
    for (auto _ : state) benchmark::DoNotOptimize(root->clone());
    state.SetItemsProcessed(state.iterations() * widgets);
}
BENCHMARK(BM_CloneWidgetTree)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
