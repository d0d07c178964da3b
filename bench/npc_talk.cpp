// Drawing the NPC talk dialog from one server record: 100 content items (texts, buttons,
// item cells, images) plus the embedded ranking layout filled from a 100-row ranking.
// Target: under 5 ms; the ranking fills only the rows in view.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/npc/PanelTalkNpc.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

// A record as the server sends it: one title, `count` items of the four drawn kinds in
// turn, and the ranking layout last.
plat::Value talkRecord(int count) {
    static const char* const kinds[] = {"text", "button", "itemicon", "image"};
    plat::ValueList items;
    for (int i = 0; i < count; ++i) {
        plat::ValueMap item{{"mtype", kinds[i % 4]}, {"posX", 20 + (i % 5) * 150}, {"posY", 40 * (i / 5)}};
        item["str"] = "第" + std::to_string(i) + "条";
        item["name"] = "按钮" + std::to_string(i);
        item["funcIndex"] = i;
        item["id"] = 10000 + i;
        item["color"] = "0xFFD700";
        items.emplace_back(std::move(item));
    }
    items.emplace_back(plat::ValueMap{{"mtype", "uif"}, {"res", app::PanelTalkNpc::kChartLayout}, {"posY", 0}});
    return plat::ValueMap{{"title", plat::ValueMap{{"str", "说书人"}}}, {"con_tab", std::move(items)}, {"func", "npc.bench"}};
}

struct Dialog {
    plat::test::HeadlessEnv env;

    Dialog() {
        plat::log::setDebugLevel(0);  // the missing art of a run without resources is no news
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::createNetClient();
        app::registerAllScreens();
        auto& chart = app::NetClient->mChartData[app::PanelTalkNpc::kChartType];
        for (int i = 0; i < 100; ++i) {
            app::ChartItem row;
            row.name = "玩家" + std::to_string(i);
            row.job = 100 + i % 3;
            row.lv = 80 - i / 2;
            row.param = 100000 - i;
            chart.rows.push_back(row);
        }
    }
    ~Dialog() { app::destroyNetClient(); }
};

void BM_DrawTalkRecordWithRanking(benchmark::State& state) {
    Dialog dialog;
    app::PanelTalkNpc module;
    const plat::Value record = talkRecord(int(state.range(0)));
    auto root = module.initView({});
    dialog.env.scene->addChild(root);
    for (auto _ : state) {
        module.updateNpc(record);
        benchmark::DoNotOptimize(root);
    }
    root->removeFromParent();
}
BENCHMARK(BM_DrawTalkRecordWithRanking)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
