// One second of the offline idling screen's battle log with the list full: a line made,
// inserted at the top as a rich label, the eleventh dropped, and on a kill the tally
// cells and kill count redrawn (every monster falls to the first hit, so every line is
// a kill or a taunt). Target: under 0.25 ms (1 % of a 25 ms frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/offline/PanelOffline.h"
#include "src/app/startup/screen_list.h"
#include "src/app/world/main_role.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace {

void BM_OfflineLogSecond(benchmark::State& state) {
    plat::test::HeadlessEnv env;
    plat::log::setDebugLevel(0);
    app::createNetClient();
    plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    app::registerAllScreens();
    auto world = std::make_unique<plat::test::FakeWorld>();
    app::createMainRole();
    world->enterMap("v001", plat::test::FakeWorld::openGrid(8, 8));
    world->enterSelf(7, 2, 2, {});
    app::SkillDesp skill;
    skill.mName = "烈火剑法";
    skill.mDamageEffect = 2;
    app::NetClient->m_skillsDesp = {skill};
    plat::Random::instance().seed(1);
    {
        app::PanelOffline screen;
        auto root = screen.initView({});
        env.scene->addChild(root);
        screen.onPanelOpen({});
        const char* fresh = R"({"cmd":"fresh","state":1,"mapSelect":1,"mapData":[{"mapname":"m","monConf":[)"
                            R"({"monname":"鹿","hp":0,"exp":10,"prob":5000,"coinbind":3,"innerpowerExp":1,"itemid":1}]}]})";
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, plat::ValueMap{{"type", "PanelOffline"}, {"data", fresh}});
        for (int i = 0; i < 12; ++i) screen.logTick();  // the list full
        env.step(2);
        for (auto _ : state) {
            screen.logTick();
            benchmark::DoNotOptimize(screen.battle().kills());
        }
        if (screen.battle().kills() == 0) state.SkipWithError("no kill was made");
    }
    app::destroyMainRole();
    world.reset();
    app::destroyNetClient();
}
BENCHMARK(BM_OfflineLogSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
