// The world map screen's tick: drawing the trail of a 500-step walk (once per new goal)
// and the tick while the player walks (the marker moves, the trail is trimmed), on a
// 600 by 600 map with a 1200 by 1200 minimap.
#include <benchmark/benchmark.h>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_main_avatar.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/menus/PanelMiniMap.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"
#include "tests/support/platform/widget_helpers.h"

namespace {

struct Fixture {
    plat::test::HeadlessEnv env;
    plat::test::FakeWorld world;
    std::shared_ptr<app::PanelMiniMap> screen = std::make_shared<app::PanelMiniMap>();
    plat::NodePtr root;

    explicit Fixture(int steps) {
        plat::log::setDebugLevel(0);
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        plat::testing::writePng(env.writablePath + "minimap/00101.jpg", 1200, 1200);
        if (!app::NetClient) app::createNetClient();
        app::installLayoutLoader();
        app::registerAllScreens();
        world.enterMap("v001", plat::test::FakeWorld::openGrid(600, 600));
        world.enterSelf(1, 10, 10, {{plat::world::net_speed, 5000}});
        app::NetClient->mNetMap.mMapID = plat::Value("v001");
        app::NetClient->mNetMap.mMiniMapID = 101;
        root = screen->initView({});
        env.scene->addChild(root);
        screen->onPanelOpen({});
        avatar()->startAutoMoveToPos(10 + steps, 10);
    }
    plat::PixesMainAvatar* avatar() { return plat::CCGhostManager::instance().getMainAvatar(); }
};

void BM_DrawRoute(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    auto& view = const_cast<app::PanelMiniMap::View&>(f.screen->view());
    for (auto _ : state) {
        view.touchEndPos = plat::Vec2{900, 600};
        view.changeRoad = true;
        f.screen->runSelfMark();
    }
    state.counters["dots"] = double(view.roadMarks.lock()->getChildrenCount());
}
BENCHMARK(BM_DrawRoute)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// A tick in which the marker has moved: the marker is put back each time, so every tick
// moves it and looks at the head of a 500-step trail.
void BM_TickWhileWalking(benchmark::State& state) {
    Fixture f(500);
    auto& view = const_cast<app::PanelMiniMap::View&>(f.screen->view());
    view.touchEndPos = plat::Vec2{900, 600};
    view.changeRoad = true;
    f.screen->runSelfMark();
    auto marker = view.selfImg.lock();
    for (auto _ : state) {
        marker->setPosition(0, 0);
        f.screen->runSelfMark();
    }
    state.counters["dots"] = double(view.roadMarks.lock()->getChildrenCount());
}
BENCHMARK(BM_TickWhileWalking)->Unit(benchmark::kNanosecond);

}  // namespace
