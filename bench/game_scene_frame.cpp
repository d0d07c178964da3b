// The game scene's frame with 500 entities in view: the frame hook over a 10-frame
// cycle (its poll of every built part and the target head on the tenth), one routed tap
// on an entity and one drag move. Reported per frame of the cycle. Goal: under 0.5 ms,
// 2 % of a 25 ms frame.
#include <benchmark/benchmark.h>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_game_scene.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace {

namespace w = plat::world;

void BM_GameSceneFrame(benchmark::State& state) {
    plat::log::setDebugLevel(0);
    plat::test::HeadlessEnv env;
    app::createNetClient();
    plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    app::installLayoutLoader();
    app::registerAllScreens();
    plat::test::FakeWorld world;
    world.enterMap("v001", plat::test::FakeWorld::openGrid(120, 120));
    world.enterSelf(1, 60, 60, {{w::net_hp, 100}, {w::net_maxhp, 100}});
    for (int i = 0; i < 500; ++i)
        world.enterGhost(100 + i, i % 5 ? w::GHOST_MONSTER : w::GHOST_PLAYER, "g" + std::to_string(i), 45 + i % 30,
                         45 + i / 30, {{w::net_hp, 50}, {w::net_maxhp, 100}, {w::net_isboss, i == 7 ? 1 : 0}});
    app::NetClient->mNetMap.mMapID = plat::Value("v001");
    app::loadSceneGameModule();
    auto scene = plat::test::FakeWorld::gameScene();
    const auto& living = plat::CCGhostManager::instance().getLivingLayer();
    env.director().runWithScene(scene);
    env.step(3);
    plat::CCGhostManager::instance().selectSomeOne(107);  // a boss in the head
    const plat::Rect box = plat::CCGhostManager::instance().getPixesGhostByID(300)->touchBox();
    const plat::Vec2 tap = living->convertToWorldSpace({box.origin.x + box.size.width / 2, box.origin.y + 2});
    for (auto _ : state) {
        for (int frame = 0; frame < 10; ++frame) app::game_scene_update(0.025f);
        benchmark::DoNotOptimize(app::UISceneGame.handleGhostsTouched(tap));
        app::UISceneGame.findingTouchMove({700, 600});
    }
    state.SetItemsProcessed(state.iterations() * 10);
    state.counters["per_frame_us"] =
        benchmark::Counter(double(state.iterations()) * 10, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    app::scene_game_exit(scene);
    app::MAIN_IS_IN_GAME = false;
    app::destroyNetClient();
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
