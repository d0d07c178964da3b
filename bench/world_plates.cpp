// The player plates redrawn when nothing changed: the world layer may call the plate
// hooks every frame, so a redraw of 20 to 200 players in view must stay far below a
// frame (2 ms for 200 players).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/world_constants.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/world/player_plates.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

namespace {

// Sets up one ghost, plate and first draw per player outside the timed loop, then times only
// repeat calls with the same ids and plates.
void BM_ShowPlayerTitleUnchanged(benchmark::State& state) {
    plat::test::HeadlessEnv env;
    plat::test::FakeWorld world;
    plat::log::setDebugLevel(0);
    app::createNetClient();
    app::NetClient->mKingGuild = "Kings";
    world.enterMap("bench", plat::test::FakeWorld::openGrid(128, 128));
    const int players = int(state.range(0));
    std::vector<std::pair<int, plat::NodePtr>> plates;
    for (int i = 0; i < players; ++i) {
        int id = 100 + i;
        // The time token is built once from the current clock second, and the timed loop never
        // advances that clock itself.
        std::string tokens = "ggggggg_6|ganjie_4|guanwei_12|highplay_3|shiwangTime_" +
                             std::to_string(env.director().getClock().wallSeconds());
        // Players fill rows of 64 tiles from (20, 20), so i = 199 stands at (27, 23), well inside
        // the 128 x 128 grid. Odd i joins the guild set as mKingGuild, so both cases are measured.
        world.enterGhost(id, plat::world::GHOST_PLAYER, "p" + std::to_string(i), 20 + i % 64, 20 + i / 64,
                         {{plat::world::net_name_pre, plat::Value(tokens)},
                          {plat::world::net_guild_name, plat::Value(i % 2 ? "Kings" : "Other")},
                          {plat::world::net_guild_title, 1000}});
        plat::NodePtr plate = plat::CCGhostManager::instance().getPixesGhostByID(id)->getNameSprite();
        for (const char* name : {"mNameLabel", "mGuildLabel"}) {
            auto label = plat::Text::create("p", "", 18);
            label->setName(name);
            plate->addChild(label);
        }
        // This untimed call takes the cost of the first draw; without it the first iteration would
        // not be an unchanged redraw.
        app::show_player_title(id, plate);
        plates.emplace_back(id, plate);
    }
    for (auto _ : state)
        for (const auto& [id, plate] : plates) app::show_player_title(id, plate);
    // One iteration redraws every plate, so the item rate is per plate while the reported time is
    // per pass: the 2 ms limit reads as 2000 at Arg(200).
    state.SetItemsProcessed(state.iterations() * players);
    app::destroyNetClient();
}
BENCHMARK(BM_ShowPlayerTitleUnchanged)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
