// The main role's frame cost with 500 monsters and 100 ground items near the player:
// the worst frame (a hang-up decision with its pick step and the potion check) and an
// ordinary frame. Budget: 0.25 ms, 1 % of a 25 ms frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/world/main_role.h"
#include "tests/support/fake_main_role_port.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace {

namespace w = plat::world;

struct Scene {
    plat::test::HeadlessEnv env;
    plat::test::FakeWorld world;
    test::FakeMainRolePort* port = nullptr;
    app::MainRoleImpl* role = nullptr;

    Scene() {
        plat::log::setDebugLevel(0);
        world.enterMap("field", plat::test::FakeWorld::openGrid(128, 128));
        world.enterSelf(1, 64, 64, {{w::net_job, app::Const::JOB_ZS}, {w::net_hp, 50}, {w::net_maxhp, 100},
                                    {w::net_mp, 50}, {w::net_maxmp, 100}});
        for (int i = 0; i < 500; ++i)
            world.enterGhost(100 + i, w::GHOST_MONSTER, "m", 49 + i % 30, 49 + (i / 30) % 30, {{w::net_hp, 50 + i % 7}});
        for (int i = 0; i < 100; ++i) world.enterItem(1000 + i, 7, "drop", 50 + i % 28, 50 + i / 28, 5);
        auto p = std::make_unique<test::FakeMainRolePort>();
        port = p.get();
        p->bag = {{20001001, 3}};
        role = app::createMainRole(std::move(p));
        role->updateAttr();
    }
    ~Scene() { app::destroyMainRole(); }
};

// Every iteration: hang-up on with nothing decided yet, the potion check due, and the
// pick step walking the 100 drops (all another player's, so none qualifies) before the
// 500 monsters are ranked.
void BM_WorstFrameHangUpDecision(benchmark::State& state) {
    Scene s;
    s.role->startAutoFight();
    for (auto _ : state) {
        s.role->_aiKeepAttack = false;
        s.role->_readyKeepAttack = false;
        s.role->setAimGhostID(0);
        s.role->_autoItemTime = -1e9;
        s.role->update();
        s.port->sent.clear();
        s.port->events.clear();
    }
}
BENCHMARK(BM_WorstFrameHangUpDecision)->Unit(benchmark::kMicrosecond);

// An ordinary frame: hang-up waiting on its cast, no potion check due.
void BM_AverageFrameWaiting(benchmark::State& state) {
    Scene s;
    s.role->startAutoFight();
    s.role->_readyKeepAttack = true;
    s.role->_aiKeepAttack = false;
    s.role->setAimGhostID(100);
    s.role->_readyKeepAttack = true;
    for (auto _ : state) {
        s.role->_autoItemTime = app::Game::getTime();
        s.role->update();
    }
}
BENCHMARK(BM_AverageFrameWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace
