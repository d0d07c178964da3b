// The whole HUD built on entering the game (every part, layer and the preview, over 500
// entities in view) and the minimap's update with 500 entities nearby. Goals: the HUD
// under 20 ms, the minimap update under 20 us.
#include <benchmark/benchmark.h>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_game_scene.h"
#include "src/app/game.h"
#include "src/app/hud/UIMiniMap.h"
#include "src/app/hud/UIRightTop.h"
#include "src/app/net/net_client.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UILuaLoader.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace {

namespace w = plat::world;

struct World {
    World() {
        plat::log::setDebugLevel(0);
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::installLayoutLoader();
        app::registerAllScreens();
        world.enterMap("v001", plat::test::FakeWorld::openGrid(120, 120));
        world.enterSelf(1, 60, 60, {{w::net_hp, 100}, {w::net_maxhp, 100}});
        for (int i = 0; i < 500; ++i)
            world.enterGhost(100 + i, i % 3 ? w::GHOST_MONSTER : w::GHOST_NPC, "g", 50 + i % 20, 50 + i / 25);
        app::NetClient->mNetMap.mMapID = plat::Value("v001");
        app::NetClient->mNetMap.mMiniMapID = 1;
        app::NetClient->mExtendButtons = {"btn_main_boss", "extend_store", "extend_lottory", "extend_firstPay"};
    }
    ~World() { app::destroyNetClient(); }
    plat::test::HeadlessEnv env;
    plat::test::FakeWorld world;
};

std::shared_ptr<plat::NativeGameScene> gameScene() { return plat::test::FakeWorld::gameScene(); }

// From the enter hook to the end of the build chain (its steps run one a frame).
void BM_WholeHudBuild(benchmark::State& state) {
    World env;
    app::loadSceneGameModule();
    for (auto _ : state) {
        auto scene = gameScene();
        env.env.director().runWithScene(scene);
        env.env.step(30);
        state.PauseTiming();
        app::scene_game_exit(scene);
        app::MAIN_IS_IN_GAME = false;
        env.env.director().runWithScene(plat::Scene::create());
        env.env.step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeHudBuild)->Unit(benchmark::kMillisecond);

void BM_MiniMapUpdate500Near(benchmark::State& state) {
    World env;
    auto root = app::UILuaLoader::load("uilayout/RTPart.uif");
    env.env.scene->addChild(root);
    app::UIRightTop::init_ui(root);
    app::UIMiniMap::update();
    for (auto _ : state) app::UIMiniMap::update();
}
BENCHMARK(BM_MiniMapUpdate500Near)->Unit(benchmark::kMicrosecond);

}  // namespace
