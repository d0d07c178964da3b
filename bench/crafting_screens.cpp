// The crafting screens' redraws from a server reply: a synthesis page of 200 recipes
// reloads its list within 2 ms, filling only the rows in view (reply decoded and routed,
// the rows built on the next frame); a furnace "fresh" reply (five tiers, both shops, the
// attribute blocks) redraws within 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/PanelCompose.h"
#include "src/app/panels/crafting/PanelFurnace.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITableView.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct Screens {
    plat::test::HeadlessEnv env;
    Screens() {
        plat::log::setDebugLevel(0);  // the missing art of a run without resources is no news
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::createNetClient();
        app::registerAllScreens();
        for (int type = 30000; type < 30200; ++type) {
            app::ItemDef def;
            def.mTypeID = type;
            def.mIconID = type;
            def.mName = "神龍战刃" + std::to_string(type);
            app::NetClient->mItemDesp[type] = def;
        }
    }
    ~Screens() { app::destroyNetClient(); }
};

void raise(const std::string& type, const std::string& data) {
    app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", type}, {"data", data}});
}

std::string recipePage(int rows) {
    std::string out = R"({"cmd":"getComposeData","rightData":[)";
    for (int i = 0; i < rows; ++i) {
        if (i) out += ',';
        out += R"({"id":)" + std::to_string(i + 1) + R"(,"info":"龍装X)" + std::to_string(i) +
               R"(","needNum":2,"num":)" + std::to_string(i % 4) + R"(,"typeId":)" + std::to_string(30000 + i) + "}";
    }
    return out + "]}";
}

// The rows the list built: a copy per row in view, not one per recipe.
int builtRows(const plat::NodePtr& n) {
    int count = 0;
    for (const auto& c : n->getChildren()) count += app::UITableView::itemIndexOf(*c) > 0 ? 1 : builtRows(c);
    return count;
}

void BM_SynthesisPageOf200Recipes(benchmark::State& state) {
    Screens s;
    app::PanelCompose module;
    auto root = module.initView({});
    s.env.scene->addChild(root);
    const std::string page = recipePage(200);
    for (auto _ : state) {
        raise("PanelCompose", page);
        s.env.step(1);
    }
    state.counters["rows_built"] = builtRows(root->findByName("listhecheng"));
}
BENCHMARK(BM_SynthesisPageOf200Recipes)->Unit(benchmark::kMicrosecond);

void BM_FurnaceFreshRedraw(benchmark::State& state) {
    Screens s;
    app::NetItem heart;
    heart.position = app::Const::ITEM_DRAGON_HEART_POSITION;
    heart.mTypeID = 30002;
    app::NetClient->mItems[heart.position] = heart;
    app::PanelFurnace module;
    auto root = module.initView({});
    s.env.scene->addChild(root);
    module.onPanelOpen(plat::ValueMap{{"tab", 3}});
    std::string fresh = R"({"cmd":"fresh","curId":30002,"nextId":30003,"needNum":20,"stonePool":45,"breath":true,"ids":[)";
    for (int k = 0; k < 5; ++k) fresh += std::string(k ? "," : "") + R"({"id":)" + std::to_string(30001 + k) + "}";
    fresh += R"(],"longxinShop":[{"id":30100,"name":"龙心碎片","money":20,"MoneyKind":102,"storeId":1},)"
             R"({"id":30101,"name":"龙心碎片绑定","money":20,"MoneyKind":103,"storeId":2}],)"
             R"("langyaShop":[{"id":30102,"name":"狼牙碎片","money":30,"MoneyKind":102,"storeId":3}]})";
    for (auto _ : state) {
        raise("PanelFurnace", fresh);
        s.env.step(1);
    }
}
BENCHMARK(BM_FurnaceFreshRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
