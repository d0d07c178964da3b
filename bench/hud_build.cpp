// Building the whole HUD as the game scene's enter chain does (every registered part and
// layer from its layout, the panel manager, the target head), and one drag update of the
// skill wheel. Goals: a build under 20 ms, a drag update under 20 µs.
#include <benchmark/benchmark.h>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_game_scene.h"
#include "src/app/game.h"
#include "src/app/hud/UIRightBottom.h"
#include "src/app/hud/skill_wheel.h"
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
        world.enterMap("v001", plat::test::FakeWorld::openGrid(60, 60));
        world.enterSelf(1, 30, 30, {{w::net_hp, 100}, {w::net_maxhp, 100}, {w::net_level, 20}});
        app::NetClient->mNetMap.mMapID = plat::Value("v001");
        for (int slot = 1; slot <= 8; ++slot) app::NetClient->mShortCut[slot] = app::ShortCut{slot, 2, 400 + slot, 1};
        app::loadSceneGameModule();
    }
    ~World() {
        app::MAIN_IS_IN_GAME = false;
        app::destroyNetClient();
    }
    plat::test::HeadlessEnv env;
    plat::test::FakeWorld world;
};

std::shared_ptr<plat::NativeGameScene> gameScene() { return plat::test::FakeWorld::gameScene(); }

void BM_HudBuild(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        auto scene = gameScene();
        w.env.director().runWithScene(scene);
        w.env.step(2);  // the enter hook, then the queued chain of part and layer steps
        state.PauseTiming();
        if (!app::UISceneGame.m_LayerPanel || !app::UISceneGame.m_rbPartUI || !app::UISceneGame.m_ltPartUI) {
            state.SkipWithError("the HUD chain did not finish in two frames");
            break;
        }
        app::scene_game_exit(scene);
        app::MAIN_IS_IN_GAME = false;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HudBuild)->Unit(benchmark::kMillisecond);

void BM_WheelDragUpdate(benchmark::State& state) {
    World w;
    auto scene = plat::Scene::create();
    w.env.director().runWithScene(scene);
    auto root = app::UILuaLoader::load("uilayout/RBPart.uif");
    scene->addChild(root);
    app::UIRightBottom::init_ui(root);
    app::skill_wheel::initSkillBoxRadian();
    double rotation = 0;
    for (auto _ : state) {
        rotation = rotation < -100 ? 0 : rotation - 0.7;
        app::skill_wheel::updateSkillPosition(rotation);
    }
}
BENCHMARK(BM_WheelDragUpdate);

}  // namespace
