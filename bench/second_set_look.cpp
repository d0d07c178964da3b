// The open second-set page while the town's entities change their looks: one frame's
// EVENT_AVATAR_CHANGE for 500 entities with the own look unchanged. The page evaluates
// its look at every one and loads nothing. Target: under 0.1 ms for the 500.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/avatar_common.h"
#include "src/app/panels/crafting/second_set/PanelWjie.h"
#include "src/app/panels/crafting/second_set/second_set_slots.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct Page {
    plat::test::HeadlessEnv env;
    app::PanelWjie module{app::PanelWjie::secondSet()};
    plat::NodePtr root;

    Page() {
        plat::log::setDebugLevel(0);  // the missing art of a run without resources is no news
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::createNetClient();
        app::registerAllScreens();
        app::avatar::attrSource() = [](int index) {
            if (index == app::Const::net_wing) return plat::Value(50003);
            if (index == app::Const::net_cloth) return plat::Value(1);
            return plat::Value();
        };
        int type = 15150;
        for (const auto& slot : app::crafting::secondSetSlots()) {
            app::NetItem item;
            item.position = slot.pos;
            item.mTypeID = ++type;
            app::NetClient->mItems[slot.pos] = item;
            app::ItemDef def;
            def.mTypeID = type;
            def.mIconID = type;
            app::NetClient->mItemDesp[type] = def;
        }
        root = module.initView({});
        env.scene->addChild(root);
        module.onPanelOpen({});
    }
    ~Page() {
        app::avatar::attrSource() = nullptr;
        app::destroyNetClient();
    }
};

void BM_AvatarChangesWithTheOwnLookUnchanged(benchmark::State& state) {
    Page page;
    if (!page.module.rolePage()) {
        state.SkipWithError("the role page was not built");
        return;
    }
    for (auto _ : state)
        for (int entity = 0; entity < 500; ++entity)
            app::NetClient->dispatchEvent(app::EVENT_AVATAR_CHANGE, plat::ValueMap{{"srcId", 900000 + entity}});
    state.counters["loads"] = page.module.layer("img_wing")->generation + page.module.layer("img_role")->generation +
                              page.module.layer("img_weapon")->generation;
}
BENCHMARK(BM_AvatarChangesWithTheOwnLookUnchanged)->Unit(benchmark::kMicrosecond);

// The same frame's events with the page closed: what the bus costs without it.
void BM_AvatarChangesWithoutThePage(benchmark::State& state) {
    Page page;
    page.root->removeFromParent();
    page.root.reset();
    for (auto _ : state)
        for (int entity = 0; entity < 500; ++entity)
            app::NetClient->dispatchEvent(app::EVENT_AVATAR_CHANGE, plat::ValueMap{{"srcId", 900000 + entity}});
}
BENCHMARK(BM_AvatarChangesWithoutThePage)->Unit(benchmark::kMicrosecond);

}  // namespace
