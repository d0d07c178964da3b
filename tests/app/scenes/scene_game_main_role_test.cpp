// The game scene's frame loop drives the main role: its update runs exactly once in
// each in-game frame and not while the player is out of the game.
#include "src/app/world/main_role.h"
#include "tests/app/scenes/game_scene_fixture.h"

namespace gs {
namespace {

using GameSceneMainRole = GameSceneTest;

TEST_F(GameSceneMainRole, UpdateRunsOncePerInGameFrame) {
    enter();
    auto* role = app::MainRole;
    ASSERT_TRUE(role);
    // The controller's own registrations must not bring a second driver back.
    app::registerMainRoleEvents();
    struct Case {
        bool inGame;
        int frames;
        long long runs;
    } cases[] = {{true, 1, 1}, {true, 7, 7}, {false, 5, 0}, {true, 3, 3}};
    for (const auto& c : cases) {
        app::MAIN_IS_IN_GAME = c.inGame;
        long long before = role->updateCount();
        step(c.frames);
        EXPECT_EQ(role->updateCount() - before, c.runs) << (c.inGame ? "in game, " : "out, ") << c.frames << " frames";
    }
}

}  // namespace
}  // namespace gs
